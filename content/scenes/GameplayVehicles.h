// The gameplay scene's vehicles: the car and the bike made drivable with their follow cameras
// and special weapons, the transformation object with its models, the form buttons of the
// control groups, the city's traffic, the minimap's markers on the enemies and the kill effects.
#pragma once

#include <vector>

#include "content/models/Materials.h"
#include "content/ui/Hud.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/level/GamePlayController.h"

namespace content {

struct VehicleForms {
  engine::Ref<engine::GameObject> car, carCam, bike, bikeCam;
};

void BuildVehicles(const VehicleForms& forms, const Hud& hud, GamePlayController& gc,
                   engine::GameObject& transformAnim, const Palette& palette);

// The traffic cars, built into the scene.
std::vector<engine::Ref<engine::GameObject>> BuildTraffic();

// Keeps its object over the level controller's current form, turned with it (the kill effects'
// anchors ride there).
class FollowCurrentPlayer : public engine::Component {
  IRON_COMPONENT(FollowCurrentPlayer, engine::Component)

 public:
  void LateUpdate() override;
};

// Puts its object back at the local pose it was built with each time it is shown (a camera that
// drifts while it plays starts each time from its place).
class KeepLocalPose : public engine::Component {
  IRON_COMPONENT(KeepLocalPose, engine::Component)

 public:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Vector3 position_{0};
  engine::Quaternion rotation_{1, 0, 0, 0};
};

}  // namespace content
