// Keeps a rig's camera out of walls: every after-frame step it sweeps a sphere from the pivot
// towards where the camera wants to be, and if anything is in the way it pulls the camera in
// front of it at once, easing back out when the way is clear.
//   closestDistance   the nearest the camera comes to the pivot where that is clear
//   sphereCastRadius  the radius of the swept sphere (about the camera's near plane)
//   returnTime        seconds to ease back out
//   dontClipTag       objects with this tag never pull the camera in (the player's own body)
//   camera            the camera transform; none: the first camera below the rig
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace packages::freelook {

class ProtectCameraFromWallClip : public engine::Component {
  IRON_COMPONENT(ProtectCameraFromWallClip, engine::Component)

 public:
  float closestDistance = 0.5f;
  float sphereCastRadius = 0.2f;
  float returnTime = 0.4f;
  std::string dontClipTag = "Player";
  engine::Ref<engine::Transform> camera;

  // A new place for the camera when nothing is in the way (a change of view), local to the pivot.
  void SetCameraRest(engine::Vector3 localPosition);
  bool protecting() const { return protecting_; }
  float currentDistance() const { return current_; }

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Transform* Camera();
  // How far from `origin` along `dir` the camera may go, at most `want`.
  float Clear(engine::Vector3 origin, engine::Vector3 dir, float want);

  float original_ = 0;
  float current_ = 0;
  float velocity_ = 0;
  engine::Vector3 localDir_{0, 0, -1};
  bool protecting_ = false;
};

}  // namespace packages::freelook
