// Draws over the 3D view what a fight needs: a bracket on the enemy an attack would hit, and a
// health bar over every enemy once it has been hit. A flat overlay on its own canvas (not part of
// the HUD's layout), placed each frame where the enemies stand through the camera in play.
//   aim        the robot's soft lock-on, whose target carries the bracket
//   feedback   what has been hit, and each one's full hit points
//   marker     the bracket, a child of this canvas
//   bars       health bar frames, used in turn; each has a child "Fill" image, filled horizontally
//   height     metres above an enemy's pivot where the bracket and the bar sit
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/player/AttackAim.h"
#include "game/player/HitFeedback.h"

class CombatOverlay : public engine::Component {
  IRON_COMPONENT(CombatOverlay, engine::Component)

 public:
  engine::Ref<AttackAim> aim;
  engine::Ref<HitFeedback> feedback;
  engine::Ref<engine::RectTransform> marker;
  std::vector<engine::Ref<engine::RectTransform>> bars;
  float height = 1.6f;

  // Where a world point shows on this canvas (its units from the bottom left), if in front of
  // the camera.
  bool OnCanvas(const engine::Camera& camera, engine::Vector3 world, engine::Vector2& out) const;

  // The camera whose picture fills the screen in play (the form's own, over the overview).
  static engine::Camera* ViewCamera();

  void LateUpdate() override;

 private:
  void Put(engine::RectTransform& r, engine::Vector2 at);
};
