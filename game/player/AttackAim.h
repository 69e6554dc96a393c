// Soft lock-on for the robot's attacks. It keeps track of the enemy an attack would hit: the
// nearest one tagged "Enemy" (or marked LockOnTarget) within reach (or a short step beyond)
// inside a cone about the robot's facing or the camera's look. When an attack starts the robot
// turns to that enemy and, if it stands a short step away, steps into range; the special's burst
// turns to an enemy further off. With no enemy there the robot turns to where the camera looks.
// The attacks' own timings are untouched: only the facing at the start and the step are added.
//   view           the camera rig whose look counts as forward and a lone swing follows
//   coneHalfAngle  degrees either side of forward an enemy may stand
//   reach          metres from the robot to an enemy's centre that its blows meet
//   lunge          metres beyond reach that a short step still covers
//   lungeTime      seconds the step takes
//   gunReach       metres within which the special's burst turns to an enemy
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

class AttackAim : public engine::Component {
  IRON_COMPONENT(AttackAim, engine::Component)

 public:
  engine::Ref<engine::Transform> view;
  float coneHalfAngle = 60;
  float reach = 2.6f;
  float lunge = 2.5f;
  float lungeTime = 0.25f;
  float gunReach = 25;

  // Which of `enemies` an attack from `from` would go for: the nearest within `maxDistance`
  // (on the ground plane) inside `halfAngle` of `facing` or of `look`, or inside `halfAngle` of
  // `look` seen from the camera at `eye` (what the player sees ahead, though it stands beside or
  // behind the robot); -1 when none is.
  static int PickTarget(engine::Vector3 from, engine::Vector3 facing, engine::Vector3 look, float halfAngle,
                        float maxDistance, const std::vector<engine::Vector3>& enemies,
                        std::optional<engine::Vector3> eye = std::nullopt);

  // Called as attack `n` starts: turn, and step in for a blow.
  void OnAttackStart(int n);
  // The enemy a blow would hit now; none when there is none.
  engine::GameObject* target() const { return target_.Get(); }
  float lungeLeft() const { return lungeLeft_; }

  void Update() override;
  void FixedUpdate() override;

 private:
  engine::GameObject* Find(float maxDistance) const;
  engine::Vector3 Look() const;
  void Face(engine::Vector3 direction);

  engine::Ref<engine::GameObject> target_;
  engine::Vector3 lungeDir_{0, 0, 0};
  float lungeLeft_ = 0;
  float lungeSpeed_ = 0;
};
