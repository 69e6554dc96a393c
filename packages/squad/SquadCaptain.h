// A squad: the captain leads, the members keep a formation behind it on the navigation mesh.
// Each member has a slot marker; the captain moves the markers to their places in the
// formation (two files behind it, spacing metres apart) a few times a second, snapped onto the
// navigation mesh. A member either walks to its slot on its own (follow) or leaves that to
// whatever drives it, which may use the slot as its patrol point.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace packages::squad {

class SquadFollower;

//   spacing         metres between neighbours and between ranks
//   updateInterval  seconds between slot updates
class SquadCaptain : public engine::Component {
  IRON_COMPONENT(SquadCaptain, engine::Component)

 public:
  float spacing = 2.5f;
  float updateInterval = 0.2f;

  void SetSquadMembers(std::vector<engine::Ref<SquadFollower>> members);
  const std::vector<engine::Ref<SquadFollower>>& squadMembers() const { return members_; }
  // Where member `index` stands, in world space, before snapping to the mesh.
  engine::Vector3 SlotPosition(size_t index) const;
  // Moves every member's slot marker now.
  void PlaceSlots();

  void Update() override;

 private:
  std::vector<engine::Ref<SquadFollower>> members_;
  float nextUpdate_ = 0;
};

//   marker  the slot marker the captain moves (authored; the follower makes one if none is given)
//   follow  walk to the slot with this object's navigation agent
class SquadFollower : public engine::Component {
  IRON_COMPONENT(SquadFollower, engine::Component)

 public:
  engine::Ref<engine::Transform> marker;
  bool follow = true;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool ownSlot_ = false;
};

}  // namespace packages::squad
