/*
 * Takes a pickup out of play and brings it back later: PickIt hides it and schedules OnIt, and
 * both work through Show.
 */
#include "game/level/ForPowerUps.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"

IRON_CLASS(ForPowerUps) {
  c.Op("PickIt", &ForPowerUps::PickIt);
  c.Op("OnIt", &ForPowerUps::OnIt);
}

void ForPowerUps::Show(bool shown) {
  if (engine::Transform* first = transform().GetChild(0))
    first->gameObject().SetActive(shown);
  else
    engine::log::Warning("ForPowerUps on '", gameObject().name(), "': no child to show or hide");
  if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>())
    box->SetEnabled(shown);
  else
    engine::log::Warning("ForPowerUps on '", gameObject().name(), "': no box collider");
}

void ForPowerUps::PickIt() {
  Show(false);
  // OnIt is named by string, so renaming it means changing this text too. Show leaves this object
  // itself active.
  Invoke("OnIt", kRespawnSeconds);
}

void ForPowerUps::OnIt() { Show(true); }
