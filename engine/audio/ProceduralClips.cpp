#include "engine/audio/ProceduralClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::sounds {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Our own noise, so making sounds never moves the game's random sequence.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {  // -1 .. 1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

struct Builder {
  std::vector<float> s;
  explicit Builder(float seconds) : s(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}
  float T(size_t i) const { return static_cast<float>(i) / kSampleRate; }
  size_t At(float seconds) const { return std::min(s.size(), static_cast<size_t>(seconds * kSampleRate)); }
};

// A tone whose frequency and loudness follow functions of the time since it started.
void Tone(Builder& b, float start, float length, const std::function<float(float)>& freq,
          const std::function<float(float)>& env, float (*wave)(float)) {
  float phase = 0;
  for (size_t i = b.At(start), end = b.At(start + length); i < end; ++i) {
    const float t = b.T(i) - start;
    phase += freq(t) / kSampleRate;
    phase -= std::floor(phase);
    b.s[i] += wave(phase) * env(t);
  }
}

float Sine(float p) { return std::sin(kTwoPi * p); }
float Triangle(float p) { return 4 * std::fabs(p - 0.5f) - 1; }
float Saw(float p) { return 2 * p - 1; }

// Attack then exponential decay.
std::function<float(float)> Pluck(float attack, float decay) {
  return [=](float t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

void Normalise(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
  // Fade the last few milliseconds so no clip ends on a click.
  const size_t fade = std::min<size_t>(s.size(), kSampleRate / 200);
  for (size_t k = 0; k < fade; ++k) s[s.size() - 1 - k] *= static_cast<float>(k) / fade;
}

std::vector<float> Click() {
  Builder b(0.05f);
  Noise n(7);
  Tone(
      b, 0, 0.05f, [](float) { return 1800.0f; }, Pluck(0.001f, 0.008f), Sine);
  for (size_t i = 0; i < b.At(0.004f); ++i) b.s[i] += 0.5f * n.Next();
  return b.s;
}

void Thud(Builder& b, Noise& n, float start) {
  float low = 0;
  for (size_t i = b.At(start), end = b.At(start + 0.12f); i < end; ++i) {
    const float t = b.T(i) - start;
    low += 0.12f * (n.Next() - low);  // dull the noise to a scuff
    b.s[i] += (1.6f * low + 0.6f * std::sin(kTwoPi * 85.0f * t)) * std::exp(-t / 0.03f);
  }
}

std::vector<float> Footsteps() {
  Builder b(0.6f);
  Noise n(11);
  Thud(b, n, 0.0f);
  Thud(b, n, 0.3f);
  return b.s;
}

std::vector<float> Explosion() {
  Builder b(1.8f);
  Noise n(23);
  float low = 0, lower = 0;
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float t = b.T(i);
    // The blast starts bright and rolls off as it fades.
    const float cutoff = 0.05f + 0.5f * std::exp(-t / 0.15f);
    low += cutoff * (n.Next() - low);
    lower += 0.02f * (low - lower);
    const float env = (t < 0.01f ? t / 0.01f : 1.0f) * std::exp(-t / 0.45f);
    b.s[i] = (low + 2.5f * lower + 0.5f * std::sin(kTwoPi * 48.0f * t)) * env;
  }
  return b.s;
}

std::vector<float> Pickup() {
  Builder b(0.35f);
  // Exponential sweep from 600 to 1800 Hz, with a quiet octave on top for sparkle.
  const auto sweep = [](float t) { return 600.0f * std::pow(3.0f, t / 0.3f); };
  const auto env = [](float t) { return (t < 0.01f ? t / 0.01f : 1.0f) * std::exp(-t / 0.2f); };
  Tone(b, 0, 0.35f, sweep, env, Triangle);
  Tone(
      b, 0, 0.35f, [&](float t) { return 2 * sweep(t); }, [&](float t) { return 0.2f * env(t); }, Sine);
  return b.s;
}

std::vector<float> LevelComplete() {
  // C major, up: C5 E5 G5, then C6 held.
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  Builder b(1.1f);
  for (int k = 0; k < 4; ++k) {
    const float f = notes[k];
    const float start = 0.14f * k, length = k == 3 ? 0.6f : 0.3f;
    Tone(
        b, start, length, [f](float) { return f; }, Pluck(0.005f, k == 3 ? 0.25f : 0.1f), Triangle);
    Tone(
        b, start, length, [f](float) { return 2 * f; }, Pluck(0.005f, 0.06f), Sine);
  }
  return b.s;
}

std::vector<float> LevelFailed() {
  // Falling tones that sag as they sound: G4, E4, C4, G3.
  const float notes[] = {392.0f, 329.63f, 261.63f, 196.0f};
  Builder b(1.3f);
  for (int k = 0; k < 4; ++k) {
    const float f = notes[k];
    const float length = k == 3 ? 0.55f : 0.28f;
    Tone(
        b, 0.25f * k, length, [f](float t) { return f * (1 - 0.06f * t); },
        Pluck(0.01f, k == 3 ? 0.3f : 0.12f), Saw);
  }
  // Soften the saw's buzz.
  float low = 0;
  for (float& v : b.s) v = low += 0.25f * (v - low);
  return b.s;
}

std::vector<float> Transformation() {
  Builder b(1.2f);
  Noise n(31);
  float low = 0;
  float phase = 0;
  for (size_t i = 0; i < b.s.size(); ++i) {
    const float t = b.T(i);
    const float f = 80.0f + 260.0f * (t / 1.2f);  // a motor spinning up
    phase += f / kSampleRate;
    phase -= std::floor(phase);
    const float ratchet =
        0.55f + 0.45f * (std::fmod(t * 18.0f, 1.0f) < 0.3f ? 1.0f : 0.0f);  // gears catching
    low += 0.2f * (n.Next() - low);
    const float env = std::min(1.0f, t / 0.05f) * std::min(1.0f, (1.2f - t) / 0.2f);
    b.s[i] = (Saw(phase) * 0.6f + Sine(phase * 2) * 0.3f + low * 0.5f) * ratchet * env;
  }
  return b.s;
}
}  // namespace

std::shared_ptr<AudioClip> Make(std::string_view name) {
  std::vector<float> samples;
  if (name == kClick)
    samples = Click();
  else if (name == kFootsteps)
    samples = Footsteps();
  else if (name == kExplosion)
    samples = Explosion();
  else if (name == kPickup)
    samples = Pickup();
  else if (name == kLevelComplete)
    samples = LevelComplete();
  else if (name == kLevelFailed)
    samples = LevelFailed();
  else if (name == kTransformation)
    samples = Transformation();
  else
    return nullptr;
  Normalise(samples, name == kFootsteps ? 0.6f : 0.8f);
  // Quantised to the 16-bit steps the mixer plays.
  for (float& v : samples) v = std::round(v * 32767.0f) / 32767.0f;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->frequency = kSampleRate;
  clip->channels = 1;
  clip->length = static_cast<float>(samples.size()) / kSampleRate;
  clip->samples = std::move(samples);
  return clip;
}

AudioClipPtr Stock(std::string_view name) {
  static const std::vector<AudioClipPtr> stock = [] {
    std::vector<AudioClipPtr> all;
    for (const char* n : kAll) all.push_back(Make(n));
    return all;
  }();
  for (const AudioClipPtr& c : stock)
    if (c->name == name) return c;
  return nullptr;
}

}  // namespace engine::sounds
