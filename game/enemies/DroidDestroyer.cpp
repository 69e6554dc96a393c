/*
 * Puts a wreck in a droid's place and then runs the wreck's end as one coroutine. SetTarget copies
 * pose and motion while the wreck is inactive, so it first shows already in position. Start
 * launches Burn, which moves phase_ forward and puts first one cloned material and then another on
 * all the mesh renderers. A missing material or effect ends Burn early through Fail, and the wreck
 * then stays until the player leaves its trigger.
 */
#include "game/enemies/DroidDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace {
constexpr const char* kBurn = "_BurnLevel";
constexpr const char* kVisibility = "_Visibility";
constexpr float kDissolvePerSecond = 0.25f;

// The root first, then every descendant depth-first, inactive ones too.
void Collect(engine::Transform& t, std::vector<engine::Transform*>& out) {
  // Parents are listed before their children because AlignToTransform places parts in this order;
  // a parent moved later would drag its placed children along.
  out.push_back(&t);
  for (engine::Transform* child : t.children()) Collect(*child, out);
}
}  // namespace

IRON_CLASS(DroidDestroyer) {
  c.Field("_rigidbody", &DroidDestroyer::_rigidbody);
  c.Field("effect", &DroidDestroyer::effect);
  c.Field("deactivateOnly", &DroidDestroyer::deactivateOnly);
  c.Field("destructionSpeed", &DroidDestroyer::destructionSpeed);
  c.Field("addTorque", &DroidDestroyer::addTorque);
  c.Field("torqueScale", &DroidDestroyer::torqueScale);
  c.Field("phase", &DroidDestroyer::phase_);
}

void DroidDestroyer::AlignToTransform(engine::Transform& target, engine::Transform& ragdoll) {
  std::vector<engine::Transform*> parts, targets;
  Collect(ragdoll, parts);
  Collect(target, targets);
  for (engine::Transform* part : parts) {
    for (engine::Transform* t : targets) {
      // The first namesake in depth-first order wins, so parts sharing a name all take the same
      // pose. A part without a namesake is not touched.
      if (t->gameObject().name() != part->gameObject().name()) continue;
      part->SetPosition(t->position());
      part->SetRotation(t->rotation());
      break;
    }
  }
}

void DroidDestroyer::SetTarget(engine::GameObject& target) {
  gameObject().SetActive(false);
  AlignToTransform(target.transform(), transform());
  // An assigned body is kept; without one on either side the motion is not copied, but the swap
  // still happens.
  if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
  engine::Rigidbody* wreck = _rigidbody.Get();
  engine::Rigidbody* droid = target.GetComponent<engine::Rigidbody>();
  if (wreck && droid) {
    wreck->SetVelocity(droid->velocity());
    if (addTorque)
      wreck->AddRelativeTorque(engine::Random::onUnitSphere() * torqueScale, mode);
    else
      wreck->SetAngularVelocity(droid->angularVelocity());
  }
  target.SetActive(false);
  gameObject().SetActive(true);
}

void DroidDestroyer::Start() { StartCoroutine(Burn()); }

void DroidDestroyer::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) {
    // This applies in whatever phase Burn has reached, and it destroys the wreck even when
    // deactivateOnly is set.
    phase_ = 4;
    engine::Destroy(gameObject());
  }
}

// Only logs; the caller has to end the coroutine itself.
bool DroidDestroyer::Fail(const char* what) {
  engine::log::Warning("DroidDestroyer on '", gameObject().name(), "': no ", what, "; the wreck stops here");
  return false;
}

engine::Sequence DroidDestroyer::Burn() {
  co_await engine::WaitSeconds(1);
  if (engine::Rigidbody* rb = _rigidbody.Get()) rb->isKinematic = false;

  // Held as Refs because the list is used again after the burn loop has yielded over many frames,
  // when a renderer may be gone.
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    renderers.emplace_back(r);
  // The first renderer's material is cloned for all parts, so differing materials on the others
  // are replaced.
  engine::MeshRenderer* first = renderers.empty() ? nullptr : renderers.front().Get();
  if (!first || !first->sharedMaterial()) {
    Fail("mesh renderer with a material");
    co_return;
  }
  // One material drives every part: one value to set per frame, not one per part.
  material = first->sharedMaterial()->Clone();
  for (auto& r : renderers)
    if (engine::MeshRenderer* mr = r.Get()) mr->SetSharedMaterial(material);
  engine::GameObject* fx = effect.Get();
  if (!fx) {
    Fail("effect");
    co_return;
  }
  fx->SetActive(true);

  phase_ = 1;
  // The burn starts from the level set in the material, or from 0 without that property. At a
  // destructionSpeed of 0.5 a start of 0 takes about 2 s. The speed must be positive for the loop
  // to end, and its default is 0.
  float b = material->HasProperty(kBurn) ? material->GetFloat(kBurn) : 0;
  while (b < 1) {
    b += engine::Time::deltaTime() * destructionSpeed;
    material->SetFloat(kBurn, b);
    co_await engine::NextFrame();
  }
  for (auto& part : partsToDestroy)
    if (engine::GameObject* g = part.Get()) g->SetActive(false);
  for (auto& burn : burnEffects)
    if (engine::GameObject* g = burn.Get()) g->SetActive(true);

  // Tested only after the burn, so a wreck without this material stops here burnt, with its
  // physics intact and phase_ still 1.
  if (!burnMaterial) {
    Fail("burnMaterial");
    co_return;
  }
  // Cloned because the loop below writes to it every frame, and burnMaterial may be shared with
  // other wrecks.
  dissolve_ = burnMaterial->Clone();
  for (auto& r : renderers)
    if (engine::MeshRenderer* mr = r.Get()) mr->SetSharedMaterial(dissolve_);

  // From here on the wreck neither moves nor collides.
  for (engine::Joint* j : gameObject().GetComponentsInChildren<engine::Joint>(true)) engine::Destroy(j);
  // The joints are destroyed first because they tie these bodies together.
  for (engine::Rigidbody* rb : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) engine::Destroy(rb);
  for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) engine::Destroy(c);

  phase_ = 2;
  // A material that starts at 0.5 dissolves in about 2 s; one without the property counts from 1.
  float v = dissolve_->HasProperty(kVisibility) ? dissolve_->GetFloat(kVisibility) : 1;
  while (v > 0) {
    v -= engine::Time::deltaTime() * kDissolvePerSecond;
    dissolve_->SetFloat(kVisibility, v);
    co_await engine::NextFrame();
  }
  phase_ = 3;
  co_await engine::WaitSeconds(1);
  phase_ = 4;
  // A wreck that is only deactivated stays stripped of its joints, bodies and colliders, so
  // showing it again does not give a fresh one.
  if (deactivateOnly)
    gameObject().SetActive(false);
  else
    engine::Destroy(gameObject());
}
