/*
 * Plays clips that have only a length and a loop flag, so what is tested is the player's
 * bookkeeping: which clip is current, which ones still play, their weights and their times. The
 * fixture starts in a looping idle, and frames of 0.1 s move clip time and fades forward. Time
 * scale is global, so the test that stops it sets it back before going on.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class ClipPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    h.dt = 0.1f;
    h.Fixture([this] {
      Animation& a = GameObject::Create("Robot").AddComponent<Animation>();
      a.AddClip("Idle", 2.0f, true);
      a.AddClip("Walk", 1.0f, true);
      a.AddClip("Kick", 1.0f, false);
      a.clip = "Idle";
      anim = a;
    });
  }
  test::Harness h;
  Ref<Animation> anim;
};

}  // namespace

TEST_F(ClipPlayer, PlaysItsDefaultClipWhenEnabled) {
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_EQ(anim->currentClip(), "Idle");
}

TEST_F(ClipPlayer, CrossFadeSwitchesTheCurrentClipAndFadesTheOldOneOut) {
  h.Frames(3);
  ASSERT_TRUE(anim->CrossFade("Walk", 0.5f));
  EXPECT_EQ(anim->currentClip(), "Walk");
  h.Frames(2);  // halfway through the fade both sound
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_TRUE(anim->IsPlaying("Walk"));
  // Two frames into the fade the weight is 0.2 / 0.5 = 0.4.
  EXPECT_NEAR(anim->GetState("Walk")->weight, 0.4f, 1e-5);
  // That makes 0.6 s in all, past the 0.5 s fade, so the old clip has stopped and the weight is
  // exactly 1.
  h.Frames(4);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_TRUE(anim->IsPlaying("Walk"));
  EXPECT_EQ(anim->GetState("Walk")->weight, 1);
  // Fading to the clip already playing leaves its time alone.
  const float t = anim->GetState("Walk")->time;
  anim->CrossFade("Walk", 0.3f);
  EXPECT_EQ(anim->GetState("Walk")->time, t);
}

TEST_F(ClipPlayer, NonLoopingClipsEndLoopingOnesWrapAndTimeScaleZeroHolds) {
  anim->Play("Kick");
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  h.Frames(8);
  EXPECT_TRUE(anim->IsPlaying("Kick"));
  // Kick stands at 0.8 s of 1 s. Fifty frames at normal speed would end it, so still playing
  // proves that its time is held.
  Time::SetTimeScale(0);
  h.Frames(50);
  EXPECT_TRUE(anim->IsPlaying("Kick"));
  Time::SetTimeScale(1);
  h.Frames(3);
  EXPECT_FALSE(anim->IsPlaying("Kick"));
  EXPECT_FALSE(anim->isPlaying());
  // The name of the last clip stays current even after it has ended and nothing plays.
  EXPECT_EQ(anim->currentClip(), "Kick");

  anim->Play("Walk");
  // 2.5 s in a 1 s loop leaves 0.5 s.
  h.Frames(25);
  EXPECT_TRUE(anim->IsPlaying("Walk"));
  EXPECT_NEAR(anim->GetState("Walk")->time, 0.5f, 1e-4);
}

TEST_F(ClipPlayer, UnknownClipIsRefusedAndChangesNothing) {
  log::SetEchoToStderr(false);
  EXPECT_FALSE(anim->CrossFade("Fly", 0.2f));
  EXPECT_FALSE(anim->Play("Fly"));
  log::SetEchoToStderr(true);
  EXPECT_TRUE(log::Contains("no clip 'Fly'", LogLevel::Warning));
  EXPECT_EQ(anim->currentClip(), "Idle");
  EXPECT_TRUE(anim->IsPlaying("Idle"));
}
