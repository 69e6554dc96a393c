/*
 * Drives the demo's motion from per-frame updates. The waves and the scroll compute their value
 * from absolute time, so they do not drift with the frame rate; the spin and the statistics
 * accumulate frame by frame. Those that need a sibling component look it up each frame and skip
 * the work if it is missing.
 */
#include "content/demo/DemoMotion.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

IRON_CLASS(DemoSpin) {}
IRON_CLASS(DemoMaterialWave) {
  c.Field("low", &DemoMaterialWave::low);
  c.Field("high", &DemoMaterialWave::high);
  c.Field("period", &DemoMaterialWave::period);
}
IRON_CLASS(DemoScroll) {}
IRON_CLASS(DemoFillWave) { c.Field("period", &DemoFillWave::period); }
IRON_CLASS(DemoStats) {}

void DemoSpin::Update() { transform().Rotate(degreesPerSecond * Time::deltaTime(), Space::Self); }

// With period 7 and hold 1.2 the ramp is 2.3 s, and t = 4.65 is halfway down the fall, which began
// at 3.5. A hold of half the period or more leaves a 0.01 s ramp, and the cycle grows longer than
// the period.
float DemoMaterialWave::ValueAt(float t) const {
  // rise, hold high, fall, hold low
  float ramp = std::max(period * 0.5f - hold, 0.01f);
  float cycle = 2 * (ramp + hold);
  float u = math::Repeat(t, cycle);
  float k = u < ramp              ? u / ramp
            : u < ramp + hold     ? 1
            : u < 2 * ramp + hold ? 1 - (u - ramp - hold) / ramp
                                  : 0;
  return math::LerpUnclamped(low, high, k);
}

void DemoMaterialWave::Update() {
  if (auto* r = GetComponent<Renderer>()) r->material()->SetFloat(property, ValueAt(Time::time() + phase));
}

void DemoScroll::Update() {
  if (auto* r = GetComponent<Renderer>()) r->material()->SetMainTextureOffset(speed * Time::time());
}

void DemoFillWave::Update() {
  if (auto* image = GetComponent<Image>())
    image->SetFillAmount(math::PingPong((Time::time() + phase) / std::max(period * 0.5f, 0.01f), 1));
}

void DemoStats::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  ++frames_;
  // Averages over half a second: 30 frames in 0.5 s show as 60 fps.
  if (elapsed_ < 0.5f) return;
  auto* text = GetComponent<Text>();
  auto* render = Engine::Current().FindSystem<RenderSystem>();
  if (text) {
    std::string line = std::to_string(static_cast<int>(std::lround(frames_ / elapsed_))) + " fps";
    if (render) {
      const RenderStats& s = render->stats();
      line += "   " + std::to_string(s.drawCalls) + " draw calls   " + std::to_string(s.instances) +
              " objects drawn   " + std::to_string(s.triangles / 1000) + "k triangles";
    }
    text->SetText(line);
  }
  elapsed_ = 0;
  frames_ = 0;
}

}  // namespace content
