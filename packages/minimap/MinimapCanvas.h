// The minimap's canvas: keeps its map camera above the player it follows. The game shows and hides
// the map by scaling the canvas's rectangle (0 hides it).
//   player            the transform the map follows; none leaves the camera where it is
//   mapCamera         the top-down camera object drawing the map, optional
//   height            how far above the player that camera hangs
//   rotateWithPlayer  true turns the map with the player's heading; false keeps north up
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace packages::minimap {

class MinimapCanvas : public engine::Component {
  IRON_COMPONENT(MinimapCanvas, engine::Component)

 public:
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> mapCamera;
  float height = 60;
  bool rotateWithPlayer = true;

  // The rectangle's scale (the object's own scale: a RectTransform scales through it).
  engine::Vector3 rectScale() const;
  void SetRectScale(engine::Vector3 scale);
  // Shown when the rectangle has any size at all.
  bool shown() const;

  void LateUpdate() override;
};

}  // namespace packages::minimap
