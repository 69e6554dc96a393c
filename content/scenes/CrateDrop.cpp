#include "content/scenes/CrateDrop.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "game/util/SceneUtilities.h"

namespace content {

IRON_CLASS(CrateDrop) {
  c.Field("interval", &CrateDrop::interval);
  c.Field("crateLife", &CrateDrop::crateLife);
  c.Field("dropped", &CrateDrop::dropped);
}

void CrateDrop::Update() {
  wait_ += engine::Time::deltaTime();
  // A bad interval drops one crate a frame at most, never a burst.
  if (wait_ < interval) return;
  // The overshoot is discarded rather than carried over: with an interval of 2 and frames of 0.3,
  // drops come every 2.1 seconds.
  wait_ = 0;
  Drop();
}

void CrateDrop::Drop() {
  for (ObjectSpawner* hopper : gameObject().GetComponentsInChildren<ObjectSpawner>()) {
    const GetNozzle* nozzle = hopper->GetComponent<GetNozzle>();
    const engine::Transform& from = nozzle && nozzle->nozzle ? *nozzle->nozzle.Get() : hopper->transform();
    engine::GameObject& crate =
        engine::Primitives::CreateObject(engine::PrimitiveType::Box, "Crate", look, &transform());
    crate.transform().SetPosition(from.position());
    crate.transform().SetRotation(from.rotation());
    crate.transform().SetLocalScale({crateSize, crateSize, crateSize});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>().mass = 15;
    crate.AddComponent<DestroyDelay>().delay = crateLife;
    // Settable from the console: a count near the limit stays there rather than wrapping.
    dropped = engine::SaturatingAdd(dropped, 1);
  }
}

}  // namespace content
