// Hands its squad to the squad captain when it is created.
//   captain       the captain to configure
//   squadMembers  the squad
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "packages/squad/SquadCaptain.h"

class SquadMemberSetter : public engine::Component {
  IRON_COMPONENT(SquadMemberSetter, engine::Component)

 public:
  engine::Ref<packages::squad::SquadCaptain> captain;
  std::vector<engine::Ref<packages::squad::SquadFollower>> squadMembers;

  void Awake() override;
};
