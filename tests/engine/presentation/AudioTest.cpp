/*
 * Plays clips through an AudioSource and checks its state after stepping engine frames. The
 * fixture registers two clips, builds a Speaker object whose source holds the one-second clip, and
 * steps a frame so that a test starts from a silent source. Play time is counted in stepped
 * frames, so durations are compared with about one frame of slack. Listener volume, pause and the
 * clip registry live in the engine context that a harness sets up, which the last test relies on.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;
using Names = std::deque<std::string>;

namespace {

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    // At 0.05 s a frame, the one-second clip takes about 20 frames.
    h.dt = 0.05f;
    shot = AudioClips::Register("shot", 1.0f);
    click = AudioClips::Register("click", 0.2f);
    h.Fixture([this] {
      AudioSource& s = GameObject::Create("Speaker").AddComponent<AudioSource>();
      // A start on waking would add an entry to the play records, which a later test expects to
      // hold exactly two.
      s.playOnAwake = false;
      s.SetClip(shot);
      source = s;
    });
    h.Frames(1);
  }
  // Seconds of play until the source falls silent (capped).
  double PlayedFor() {
    double t = 0;
    // The cap turns a source that never stops into a failed duration check instead of an endless
    // loop.
    while (source->isPlaying() && t < 30) {
      h.Frames(1);
      t += h.dt;
    }
    return t;
  }

  test::Harness h;
  AudioClipPtr shot, click;
  Ref<AudioSource> source;
};

}  // namespace

TEST_F(Audio, ClipPlaysForItsLengthOverThePitchInUnscaledTime) {
  struct Case {
    // Seconds are the clip's 1.0 over the size of the pitch: pitch 2 gives 0.5, pitch 0.5 gives 2.
    // Time scale 0 changes nothing, and pitch -1 still lasts 1.0.
    float pitch, timeScale, seconds;
  } cases[] = {{1, 1, 1.0f}, {2, 1, 0.5f}, {0.5f, 1, 2.0f}, {1, 0, 1.0f}, {-1, 1, 1.0f}};
  for (const Case& c : cases) {
    Time::SetTimeScale(c.timeScale);
    source->pitch = c.pitch;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(PlayedFor(), c.seconds, h.dt + 1e-4) << "pitch " << c.pitch << " time scale " << c.timeScale;
  }
  Time::SetTimeScale(1);
}

TEST_F(Audio, LoopingClipWrapsUntilStopped) {
  source->loop = true;
  source->Play();
  h.Seconds(2.5);
  EXPECT_TRUE(source->isPlaying());
  // 2.5 s is two whole passes of the clip plus 0.5 s.
  EXPECT_NEAR(source->time(), 0.5f, h.dt);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_F(Audio, OneShotsOverlapAndAreRecorded) {
  source->Play();
  source->PlayOneShot(click, 0.5f);
  source->PlayOneShot(nullptr);  // logged, nothing plays
  EXPECT_EQ(source->recentPlays(), (Names{"shot", "click"}));
  const auto& plays = Engine::Current().System<AudioSystem>().plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays.back().clip, "click");
  EXPECT_EQ(plays.back().object, "Speaker");
  EXPECT_TRUE(plays.back().oneShot);

  source->Stop();  // silences the one-shots too
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(click);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(PlayedFor(), 0.2, h.dt + 1e-4);
}

TEST_F(Audio, ListenerPauseHoldsPlaybackUnlessTheSourceIgnoresIt) {
  source->Play();
  h.Seconds(0.5);
  const float at = source->time();
  AudioListener::SetPause(true);
  h.Seconds(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), at);

  source->ignoreListenerPause = true;
  // Half the clip was left, so 0.7 s finishes it with a few frames to spare.
  h.Seconds(0.7);
  EXPECT_FALSE(source->isPlaying());  // the rest of the clip ran through the pause

  source->ignoreListenerPause = false;
  source->Play();
  h.Seconds(3);
  EXPECT_TRUE(source->isPlaying());
  AudioListener::SetPause(false);
  // The 3 s under pause used up none of the clip, so its full second remains.
  EXPECT_NEAR(PlayedFor(), 1.0, h.dt + 1e-4);
}

TEST_F(Audio, DisablingStopsAndADisabledSourceDoesNotStart) {
  log::SetEchoToStderr(false);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log::Contains("disabled or inactive", LogLevel::Warning));
  log::SetEchoToStderr(true);

  // Enabling a play-on-awake source starts it; deactivating its object stops it.
  source->playOnAwake = true;
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, VolumeIsClampedAndMuteSilences) {
  source->SetVolume(1.5f);
  EXPECT_EQ(source->volume(), 1);
  AudioListener::SetVolume(-1);
  EXPECT_EQ(AudioListener::volume(), 0);
  AudioListener::SetVolume(0.5f);
  source->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.25f);
  source->mute = true;
  EXPECT_EQ(source->effectiveVolume(), 0);
}

TEST(AudioListenerState, BelongsToItsEngineContext) {
  {
    // The inner scope ends this context before the second begins, so a value seen later would have
    // outlived it.
    test::Harness first;
    AudioListener::SetVolume(0.2f);
    AudioListener::SetPause(true);
    AudioClips::Register("shot", 1);
  }
  test::Harness second;  // a new context starts with the listener at rest and no clips
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_EQ(AudioClips::Find("shot"), nullptr);
}
