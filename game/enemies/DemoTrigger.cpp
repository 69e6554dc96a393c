#include "game/enemies/DemoTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

IRON_CLASS(DemoTrigger) {
  c.Field("triggeredOnce", &DemoTrigger::triggeredOnce);
  c.Field("triggered", &DemoTrigger::triggered_);
}

namespace {
// The callbacks whose objects are still there. A zone's droids can be destroyed in a fight before
// the player ever walks in (level 8's run along the harbour front passes the harbour droids):
// a droid that is gone has nothing left to wake, so its binding is dropped, not reported.
engine::UiEvent<> StillBound(const engine::UiEvent<>& event) {
  engine::UiEvent<> live;
  for (const auto& handler : event.handlers()) {
    if (handler.code)
      live.AddListener(handler.code);
    else if (handler.target)
      live.AddBinding(handler.target, handler.operation, handler.arg);
  }
  return live;
}
}  // namespace

void DemoTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || triggered_) return;
  if (onEnter.size() > 0) StillBound(onEnter).Invoke(gameObject().name());
  triggered_ = true;
}

void DemoTrigger::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (onExit.size() > 0) StillBound(onExit).Invoke(gameObject().name());
  if (!triggeredOnce) triggered_ = false;
}
