// The small behaviours that keep the engine demo moving.
//   DemoSpin           turns its object by `degreesPerSecond` about each axis
//   DemoMaterialWave   swings a float of its renderer's own material between `low` and `high`
//                      and back every `period` seconds, holding `hold` seconds at each end
//   DemoScroll         scrolls its material's main texture by `speed` per second ("_MainTex")
//   DemoFillWave       swings an Image's fill amount 0 .. 1 over `period` seconds
//   DemoStats          shows frames per second and the renderer's draw calls in its Text
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace content {

class DemoSpin : public engine::Component {
  IRON_COMPONENT(DemoSpin, engine::Component)

 public:
  engine::Vector3 degreesPerSecond{0, 30, 0};
  void Update() override;
};

class DemoMaterialWave : public engine::Component {
  IRON_COMPONENT(DemoMaterialWave, engine::Component)

 public:
  std::string property = "_BurnLevel";
  float low = 0;
  float high = 1;
  float period = 4;
  float hold = 1;
  // Where in the swing it starts, seconds.
  float phase = 0;
  // The value at `t` seconds into the swing.
  float ValueAt(float t) const;
  void Update() override;
};

class DemoScroll : public engine::Component {
  IRON_COMPONENT(DemoScroll, engine::Component)

 public:
  engine::Vector2 speed{0, 0.25f};
  void Update() override;
};

class DemoFillWave : public engine::Component {
  IRON_COMPONENT(DemoFillWave, engine::Component)

 public:
  float period = 6;
  float phase = 2;
  void Update() override;
};

class DemoStats : public engine::Component {
  IRON_COMPONENT(DemoStats, engine::Component)

 public:
  void Update() override;

 private:
  float elapsed_ = 0;
  int frames_ = 0;
};

}  // namespace content
