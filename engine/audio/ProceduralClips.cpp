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

void Normalise(std::vector<float>& s, float peak, bool loops) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
  if (loops) return;  // a loop's end runs on into its start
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
// Music: notes as semitones from A4 (440 Hz).
float Note(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

// A steady note that rises over `attack`, holds until `hold` and dies away by `decay` seconds
// per e-fold; a loop of plain arithmetic, since the music holds thousands of them.
void Ring(Builder& b, float start, float length, float freq, float attack, float hold, float decay, float gain,
          float (*wave)(float)) {
  const float step = freq / kSampleRate;
  const float fall = std::exp(-1.0f / (decay * kSampleRate));
  float phase = 0, env = gain;
  for (size_t i = b.At(start), end = b.At(start + length); i < end; ++i) {
    const float t = b.T(i) - start;
    phase += step;
    phase -= std::floor(phase);
    float level = gain;
    if (t < attack) {
      level = gain * t / attack;
    } else if (t > hold) {
      env *= fall;
      level = env;
    }
    b.s[i] += wave(phase) * level;
  }
}

// What rang on past the loop's end sounds again over its start, so the loop has no seam.
std::vector<float> Wrapped(Builder& b, size_t loopLength) {
  for (size_t i = loopLength; i < b.s.size(); ++i) b.s[i % loopLength] += b.s[i];
  b.s.resize(loopLength);
  return b.s;
}

// Four bars at 96 beats a minute: a soft pad on Am F C G, an arpeggio over it and a round bass.
std::vector<float> MenuMusic() {
  constexpr float kBeat = 60.0f / 96.0f, kBar = 4 * kBeat;
  const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}};  // Am, F, C, G around A4
  const int roots[4] = {-24, -28, -21, -26};
  Builder b(4 * kBar + 2.0f);
  for (int bar = 0; bar < 4; ++bar) {
    const float at = bar * kBar;
    for (int k = 0; k < 3; ++k) {
      const float f = Note(chords[bar][k] - 12);
      Ring(b, at, kBar + 1.2f, f, 0.4f, kBar, 0.3f, 0.16f, Triangle);
      Ring(b, at, kBar + 1.2f, f * 1.004f, 0.4f, kBar, 0.3f, 0.16f, Sine);  // a slow beat against it
    }
    // Up and down the chord an octave higher, eight notes a bar.
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int n = 0; n < 8; ++n) {
      const float f = Note(chords[bar][order[n]] + (n == 2 || n == 6 ? 12 : 0));
      Ring(b, at + n * kBeat / 2, 0.9f, f, 0.004f, 0.004f, 0.22f, 1.0f, Sine);
      Ring(b, at + n * kBeat / 2, 0.4f, 2 * f, 0.002f, 0.002f, 0.08f, 0.15f, Sine);
    }
    const float root = Note(roots[bar]);
    for (int beat : {0, 2}) Ring(b, at + beat * kBeat, 2 * kBeat, root, 0.01f, 0.01f, 0.5f, 0.7f, Sine);
  }
  return Wrapped(b, b.At(4 * kBar));
}

// Four bars at 128 beats a minute: kick on every beat, snare on two and four, hats between, an
// eighth-note bass on Em Em C D and a short chord stab each bar.
std::vector<float> PlayMusic() {
  constexpr float kBeat = 60.0f / 128.0f, kBar = 4 * kBeat;
  const int roots[4] = {-29, -29, -33, -31};                                    // E2, E2, C2, D2
  const int stabs[4][3] = {{-5, -2, 2}, {-5, -2, 2}, {-9, -5, -2}, {-7, -3, 0}};  // Em, Em, C, D
  Builder b(4 * kBar + 1.0f);
  Noise n(41);
  for (int bar = 0; bar < 4; ++bar) {
    const float at = bar * kBar;
    for (int beat = 0; beat < 4; ++beat) {
      const float t0 = at + beat * kBeat;
      // Kick: a sine falling from 130 to 45 Hz.
      Tone(
          b, t0, 0.3f, [](float t) { return 45.0f + 85.0f * std::exp(-t / 0.03f); },
          [](float t) { return 1.1f * std::exp(-t / 0.12f); }, Sine);
      // Hat on the off-beat, snare on two and four: bright and dull noise.
      float last = 0, low = 0;
      for (size_t i = b.At(t0 + kBeat / 2), end = b.At(t0 + kBeat / 2 + 0.06f); i < end; ++i) {
        const float v = n.Next(), t = b.T(i) - (t0 + kBeat / 2);
        b.s[i] += 0.22f * (v - last) * std::exp(-t / 0.02f);
        last = v;
      }
      if (beat % 2 == 1) {
        for (size_t i = b.At(t0), end = b.At(t0 + 0.25f); i < end; ++i) {
          const float t = b.T(i) - t0;
          low += 0.4f * (n.Next() - low);
          b.s[i] += (0.55f * low + 0.3f * std::sin(kTwoPi * 185.0f * t)) * std::exp(-t / 0.07f);
        }
      }
    }
    // Bass: eighth notes, the fourth and eighth an octave up.
    const float root = Note(roots[bar]);
    for (int e = 0; e < 8; ++e)
      Ring(b, at + e * kBeat / 2, kBeat / 2, root * (e % 4 == 3 ? 2.0f : 1.0f), 0.005f, 0.005f, 0.15f, 0.45f, Saw);
    for (int k = 0; k < 3; ++k) Ring(b, at + 1.5f * kBeat, 0.5f, Note(stabs[bar][k]), 0.005f, 0.005f, 0.09f, 0.35f, Saw);
  }
  // Round the saws' edges off.
  float low = 0;
  for (float& v : b.s) v = low += 0.45f * (v - low);
  return Wrapped(b, b.At(4 * kBar));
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
  else if (name == kMenuMusic)
    samples = MenuMusic();
  else if (name == kPlayMusic)
    samples = PlayMusic();
  else
    return nullptr;
  const bool music = name == kMenuMusic || name == kPlayMusic;
  Normalise(samples, name == kFootsteps ? 0.6f : (music ? 0.7f : 0.8f), music);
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
