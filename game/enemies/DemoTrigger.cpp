/*
 * Filters trigger contacts down to the player and uses triggered_ as a latch between entry and
 * exit.
 */
#include "game/enemies/DemoTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

IRON_CLASS(DemoTrigger) {
  c.Field("triggeredOnce", &DemoTrigger::triggeredOnce);
  c.Field("triggered", &DemoTrigger::triggered_);
}

void DemoTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || triggered_) return;
  if (onEnter.size() > 0) onEnter.Invoke(gameObject().name());
  triggered_ = true;
}

void DemoTrigger::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (onExit.size() > 0) onExit.Invoke(gameObject().name());
  // With triggeredOnce set the latch stays closed, so later entries return early while exits still
  // run onExit.
  if (!triggeredOnce) triggered_ = false;
}
