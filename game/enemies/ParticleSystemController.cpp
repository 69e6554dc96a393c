/*
 * Polls the particle system from a coroutine and removes the object at the first check that finds
 * nothing alive.
 */
#include "game/enemies/ParticleSystemController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"

IRON_CLASS(ParticleSystemController) {
  c.Op("CheckIfAlive", &ParticleSystemController::CheckIfAlive);
  c.Field("checkFrequency", &ParticleSystemController::checkFrequency);
  c.Field("OnlyDeactivate", &ParticleSystemController::OnlyDeactivate);
}

// Started on each enable, so an object that was only deactivated is watched again when it is
// reused.
void ParticleSystemController::OnEnable() { StartCoroutine("CheckIfAlive"); }

engine::Sequence ParticleSystemController::CheckIfAlive() {
  for (;;) {
    co_await engine::WaitSeconds(checkFrequency);
    const engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>();
    // An object without a ParticleSystem counts as finished.
    if (ps && ps->IsAlive(true)) continue;
    if (OnlyDeactivate)
      gameObject().SetActive(false);
    else
      engine::Destroy(gameObject());
    co_return;
  }
}
