// A light source.
//   type       Directional lights the whole scene along the object's forward axis; Point lights
//              around the object's position out to `range`; Spot within `spotAngle` of forward
//   color, intensity
//   range      metres, for point and spot lights
//   spotAngle  full cone angle in degrees
//   shadows    casts shadows
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Light : public Component {
  IRON_COMPONENT(Light, Component)

 public:
  enum class Type { Directional, Point, Spot };

  Type type = Type::Point;
  Color color = Color::White;
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;
  bool shadows = false;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
