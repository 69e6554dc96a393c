// What the vehicles' weapons spawn: three rocket variants for the car's pod, three tracer
// variants for the bike's guns, the rockets' blast, the wreck a rocket leaves of a traffic car,
// and the two pools of the camera effects shown on every kill.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace content {

// A pooled effect that ends itself: back to its pool `seconds` after each time it is shown.
class PooledEffect : public engine::Component {
  IRON_COMPONENT(PooledEffect, engine::Component)

 public:
  float seconds = 2;
  void OnEnable() override;
  void Back();
};

inline constexpr std::array<const char*, 3> kCarRockets{"CarRocket1", "CarRocket2", "CarRocket3"};
inline constexpr std::array<const char*, 3> kBikeBullets{"BikeBullet1", "BikeBullet2", "BikeBullet3"};
inline constexpr const char* kRocketBlast = "RocketBlast";
inline constexpr const char* kWreckedCar = "WreckedCar";
inline constexpr const char* kTracerSpark = "TracerSpark";
inline constexpr std::array<const char*, 2> kKillFlashes{"KillFlash", "KillRing"};
inline constexpr std::array<const char*, 2> kKillSparks{"KillSparks", "KillStars"};

void RegisterVehicleContent();

}  // namespace content
