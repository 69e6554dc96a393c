/*
 * Passes its list to the captain in Awake; without a captain it logs a warning and the list goes
 * nowhere.
 */
#include "game/enemies/SquadMemberSetter.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

IRON_CLASS(SquadMemberSetter) { c.Field("captain", &SquadMemberSetter::captain); }

void SquadMemberSetter::Awake() {
  packages::squad::SquadCaptain* c = captain.Get();
  if (!c) {
    engine::log::Warning("SquadMemberSetter on '", gameObject().name(), "': no squad captain");
    return;
  }
  c->SetSquadMembers(squadMembers);
}
