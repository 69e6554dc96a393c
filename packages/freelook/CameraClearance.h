// Keeps a camera that something else moves (a cut-scene shot, an orbiting camera) out of
// buildings, poles and the ground. Every after-frame step, with a focus it sweeps a sphere from
// the focus to the camera and pulls the camera in in front of whatever is in the way; without
// one, a camera that stands inside something is moved forward along its view ray until it is
// clear. Where the mover left the camera is remembered, so a shot that does not move is not
// pulled in further every frame.
//   focus      what the camera looks at; none: pull in along the view ray
//   radius     the swept sphere's radius (about the near plane)
//   maxPull    metres along the view ray it looks for a clear place
//   ignoreTag  objects with this tag never block (the player's own body)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace packages::freelook {

class CameraClearance : public engine::Component {
  IRON_COMPONENT(CameraClearance, engine::Component)

 public:
  engine::Ref<engine::Transform> focus;
  float radius = 0.3f;
  float maxPull = 12;
  std::string ignoreTag = "Player";

  // Where a camera that wants to be at `wanted` may stand: in front of what lies between
  // `from` and it (a sphere of `radius`), ignoring objects tagged `ignoreTag`.
  static engine::Vector3 ClearAlong(engine::Vector3 from, engine::Vector3 wanted, float radius,
                                    const std::string& ignoreTag);
  // True when a sphere at `at` overlaps something solid other than objects tagged `ignoreTag`.
  static bool Blocked(engine::Vector3 at, float radius, const std::string& ignoreTag);

  // Also as it is switched on: a shot's first frame is drawn before its first after-frame step.
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;

 private:
  engine::Vector3 lastSet_{0, 0, 0};
  engine::Vector3 lastWanted_{0, 0, 0};
  bool moved_ = false;
};

}  // namespace packages::freelook
