/*
 * Checks the stock sound clips by measuring their samples, then drives the audio system with an
 * open mixer and reads back what it is playing. The mixer tests run on SDL's dummy or disk driver,
 * chosen through environment variables that have to be set before OpenMixer is called. Their usual
 * path is to change a source or the listener, run one frame so that the mixer catches up, and take
 * a fresh snapshot of the voices. The last test goes further and looks for sound in the bytes the
 * disk driver writes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may go stale once
    // setenv runs.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  // Puts back the old value, or removes the variable if there was none, since an empty variable is
  // not the same as an unset one. Nested objects for one name unwind correctly because the inner
  // one is destroyed first.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // The pointer is kept, not the text, so the name has to outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

// Root mean square of the samples in [from, to), a measure of loudness. An empty range gives 0
// instead of dividing by zero.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / (to - from))) : 0.0f;
}

// Sign changes per second over a stretch: a rough pitch.
float Crossings(const std::vector<float>& s, size_t from, size_t to) {
  // Zero counts as positive, so silence has no crossings. A 440 Hz sine changes sign twice a cycle
  // and gives about 880, which is why the tests compare ratios and not absolute pitches. The range
  // must not be empty.
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n * static_cast<float>(sounds::kSampleRate) / (to - from);
}

// Two looping sources on different clips, so that a voice can be found by its clip's name. Neither
// plays on awake: a test opens the mixer first and then starts what it needs.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([this] {
      AudioSource& s = GameObject::Create("Speaker").AddComponent<AudioSource>();
      s.playOnAwake = false;
      s.loop = true;
      s.SetClip(AudioClips::Get(sounds::kFootsteps));
      source = s;
      AudioSource& m = GameObject::Create("Menu").AddComponent<AudioSource>();
      m.playOnAwake = false;
      m.ignoreListenerPause = true;
      m.loop = true;
      m.SetClip(AudioClips::Get(sounds::kTransformation));
      menu = m;
    });
  }
  AudioSystem& audio() { return Engine::Current().System<AudioSystem>(); }
  // Follows the mixer pointer, which is null until OpenMixer has succeeded.
  std::vector<MixerBackend::VoiceInfo> Voices() { return audio().mixer()->voices(); }
  // Returns a copy of the first voice playing the clip, or nothing. The copy does not change with
  // later frames, so tests ask again after each step.
  std::optional<MixerBackend::VoiceInfo> VoiceOf(const std::string& clip) {
    for (const auto& v : Voices())
      if (v.clip == clip) return v;
    return std::nullopt;
  }

  // Declared before the harness, so the variable is set before the engine starts and restored
  // after the harness is gone.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  test::Harness h;
  Ref<AudioSource> source, menu;
};

}  // namespace

TEST(StockSounds, EveryContextHasThemAndTheySoundAsNamed) {
  test::Harness h;
  for (const char* name : sounds::kAll) {
    AudioClipPtr clip = AudioClips::Find(name);
    ASSERT_TRUE(clip) << name;
    // Length times rate may fall just beside a whole number, so it is rounded before the
    // comparison.
    EXPECT_EQ(clip->samples.size(), static_cast<size_t>(std::lround(clip->length * sounds::kSampleRate)))
        << name;
    EXPECT_GT(Rms(clip->samples, 0, clip->samples.size()), 0.02f) << name;
    for (float v : clip->samples) ASSERT_LE(std::fabs(v), 1.0f) << name;
    EXPECT_EQ(sounds::Make(name)->samples, clip->samples) << name << " is not the same every time";
  }
  const auto& boom = AudioClips::Find(sounds::kExplosion)->samples;
  // Four times the RMS is a drop of about 12 dB from the first quarter to the last.
  EXPECT_GT(Rms(boom, 0, boom.size() / 4), 4 * Rms(boom, boom.size() * 3 / 4, boom.size())) << "dies away";
  const auto& chirp = AudioClips::Find(sounds::kPickup)->samples;
  EXPECT_GT(Crossings(chirp, chirp.size() / 2, chirp.size() * 3 / 4),
            1.5f * Crossings(chirp, 0, chirp.size() / 4))
      << "rises";
  const auto& fail = AudioClips::Find(sounds::kLevelFailed)->samples;
  // A quarter of a second, not of the clip: the first 0.25 s is compared with 0.75 s to 1 s, so
  // the clip must last at least a second.
  const size_t quarter = static_cast<size_t>(0.25f * sounds::kSampleRate);
  EXPECT_GT(Crossings(fail, 0, quarter), 1.5f * Crossings(fail, 3 * quarter, 4 * quarter)) << "falls";
  EXPECT_FALSE(sounds::Make("applause"));
}

TEST(StockSounds, MusicLoopsWithoutASeam) {
  for (const char* name : {sounds::kMenuMusic, sounds::kPlayMusic}) {
    SCOPED_TRACE(name);
    const std::vector<float>& s = sounds::Stock(name)->samples;
    ASSERT_GT(s.size(), static_cast<size_t>(5 * sounds::kSampleRate)) << "a few bars, not a jingle";
    // Going from the last sample to the first is no bigger a step than the music takes anyway,
    // and sound carries across the join (no silent gap, no faded end).
    float largest = 0;
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largest);
    const size_t tenth = sounds::kSampleRate / 10;
    const float whole = Rms(s, 0, s.size());
    EXPECT_GT(Rms(s, s.size() - tenth, s.size()), 0.15f * whole);
    EXPECT_GT(Rms(s, 0, tenth), 0.15f * whole);
  }
  // The play loop's kick lands on every beat of its 128 a minute: each beat's first 60 ms is
  // louder than the 60 ms before it.
  const auto& play = sounds::Stock(sounds::kPlayMusic)->samples;
  // 60 / 128 is 0.46875 s a beat. It stays a float and is multiplied by the beat number, so
  // rounding does not build up from beat to beat.
  const float beat = 60.0f / 128.0f * sounds::kSampleRate;
  const size_t window = sounds::kSampleRate * 6 / 100;
  // Beat 0 is left out because nothing precedes it and at - window would wrap around. Beat 15
  // starts at about 7.03 s, so the loop has to be longer than that.
  for (int b = 1; b < 16; ++b) {
    const size_t at = static_cast<size_t>(b * beat);
    EXPECT_GT(Rms(play, at, at + window), Rms(play, at - window, at)) << "beat " << b;
  }
}

TEST(MixerHeadless, AHeadlessRunOpensNoMixer) {
  test::Harness h;
  EXPECT_EQ(Engine::Current().System<AudioSystem>().mixer(), nullptr);
}

TEST_F(Mixer, PlaysStopsAndFollowsVolumeAndPauseInDummyMode) {
  // Drops earlier log lines, so the check for warnings at the end covers this test alone.
  log::ClearRecent();
  ASSERT_TRUE(audio().OpenMixer());
  EXPECT_EQ(audio().mixer()->driver(), "dummy");
  source->SetVolume(0.5f);
  AudioListener::SetVolume(0.5f);
  source->Play();
  menu->Play();
  h.Frames(1);
  std::optional<MixerBackend::VoiceInfo> steps = VoiceOf(sounds::kFootsteps);
  ASSERT_TRUE(steps);
  EXPECT_EQ(steps->volume, 32);  // 0.5 x 0.5 of the mixer's 128
  EXPECT_FALSE(steps->paused);

  AudioListener::SetPause(true);
  // Mute and pause can be checked in one frame because they show up in different fields: the voice
  // stays, with volume 0.
  source->mute = true;
  h.Frames(1);
  EXPECT_TRUE(VoiceOf(sounds::kFootsteps)->paused);
  EXPECT_EQ(VoiceOf(sounds::kFootsteps)->volume, 0);
  EXPECT_FALSE(VoiceOf(sounds::kTransformation)->paused);  // menu sounds ignore the listener's pause
  AudioListener::SetPause(false);
  source->mute = false;

  // Losing focus pauses everything at once, even between frames; regaining it resumes.
  Engine::Current().ApplicationPause(true);
  // This includes the menu's voice, which the listener's pause left running.
  for (const auto& v : Voices()) EXPECT_TRUE(v.paused) << v.clip;
  Engine::Current().ApplicationPause(false);
  h.Frames(1);
  for (const auto& v : Voices()) EXPECT_FALSE(v.paused) << v.clip;

  source->PlayOneShot(AudioClips::Get(sounds::kClick));
  h.Frames(1);
  ASSERT_TRUE(VoiceOf(sounds::kClick));
  EXPECT_TRUE(VoiceOf(sounds::kClick)->oneShot);
  // Stopping the source ends its one-shot as well as its loop.
  source->Stop();
  h.Frames(1);
  EXPECT_FALSE(VoiceOf(sounds::kFootsteps));
  EXPECT_FALSE(VoiceOf(sounds::kClick));
  menu->gameObject().SetActive(false);
  h.Frames(1);
  EXPECT_TRUE(Voices().empty());
  EXPECT_FALSE(log::Contains("", LogLevel::Warning));
}

TEST_F(Mixer, AMissingDriverFallsBackToTheDummyOne) {
  // Overrides the fixture's "dummy" for this test body and puts it back when the body ends.
  ScopedEnv missing{"SDL_AUDIODRIVER", "no-such-driver"};
  ASSERT_TRUE(audio().OpenMixer());
  EXPECT_EQ(audio().mixer()->driver(), "dummy");
  source->Play();
  h.Frames(1);
  EXPECT_TRUE(VoiceOf(sounds::kFootsteps));
}

TEST_F(Mixer, APlayedClipReachesTheMixedOutput) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("ironshift-mix-" + std::to_string(::getpid()) + ".raw");
  ScopedEnv disk{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv file{"SDL_DISKAUDIOFILE", out.c_str()};
  ASSERT_TRUE(audio().OpenMixer());
  ASSERT_EQ(audio().mixer()->driver(), "disk");
  source->Play();
  h.Frames(1);
  // The disk driver writes the mix in real time; wait (a while at most) for the sound to land.
  bool heard = false;
  // 250 tries of 20 ms make about 5 s at most. The file is read from its start each time, because
  // it grows between tries.
  for (int tries = 0; tries < 250 && !heard; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Takes the bytes in pairs as 16-bit samples and stops at the first that is not zero. The
    // bound i + 1 skips half a sample at the end of a file still being written.
    for (size_t i = 0; i + 1 < bytes.size() && !heard; i += 2) heard = (bytes[i] | (bytes[i + 1] << 8)) != 0;
  }
  // Closed before the file is removed, so the driver is no longer writing to it.
  audio().CloseMixer();
  std::filesystem::remove(out);
  EXPECT_TRUE(heard);
}
