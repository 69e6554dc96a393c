// The minimap's canvas: keeps its map camera above the player it follows and draws, over the
// camera's picture, a dot for every enabled marker whose active flag is set (flashing while its
// shooting indicator is on), the player's arrow turning with the form's heading, and a round
// plate that masks the square picture into a dial. The game shows and hides the map by scaling
// the canvas's rectangle (0 hides it).
//   player            the transform the map follows; none leaves the camera where it is
//   mapCamera         the top-down camera object drawing the map, optional
//   height            how far above the player that camera hangs
//   rotateWithPlayer  true turns the map with the player's heading (the arrow points up); false
//                     keeps north up and turns the arrow
//   round             draw the round plate and keep dots inside the dial
//   markerColor, shootingColor  a dot's colour, and its flash colour while its indicator is on
//   dotSize           dot diameter in canvas units
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

namespace packages::minimap {

class MinimapCanvas : public engine::Component {
  IRON_COMPONENT(MinimapCanvas, engine::Component)

 public:
  static constexpr float kFlashPeriod = 0.5f;  // seconds of one red-and-back flash

  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> mapCamera;
  float height = 60;
  bool rotateWithPlayer = true;
  bool round = true;
  engine::Color markerColor{0.95f, 0.25f, 0.2f, 1};
  engine::Color shootingColor{1, 0.95f, 0.3f, 1};
  float dotSize = 12;

  // The rectangle's scale (the object's own scale: a RectTransform scales through it).
  engine::Vector3 rectScale() const;
  void SetRectScale(engine::Vector3 scale);
  // Shown when the rectangle has any size at all.
  bool shown() const;

  // Where a world point lands on the map, in canvas units from the map's centre.
  engine::Vector2 MapPoint(engine::Vector3 world) const;
  // The dots drawn last frame, one per shown marker in the markers' order, and the arrow.
  const std::vector<engine::Ref<engine::Image>>& dots() const { return dots_; }
  int dotsShown() const { return dotsShown_; }
  engine::Image* arrow() const { return arrow_.Get(); }

  void Awake() override;
  void LateUpdate() override;

 private:
  float Radius() const;
  engine::Image& Dot(size_t index);
  std::vector<engine::Ref<engine::Image>> dots_;
  engine::Ref<engine::Image> arrow_;
  int dotsShown_ = 0;
};

}  // namespace packages::minimap
