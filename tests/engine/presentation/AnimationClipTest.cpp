/*
 * Samples clips directly and then plays them on a small robot, through both the simple player and
 * the state machine, comparing part positions with values worked out by hand. The fixture builds
 * the robot and sets up the player before the first frame, and each frame then advances 0.1 s.
 * Poses are read from the arm or its parent, and clip events are read from the receiver's list of
 * calls. Fades are checked by holding two clips at different positions, so the blended position
 * shows the weight.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Receiver.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/testing/Harness.h"

using namespace engine;
using presentationtest::Receiver;

namespace {

// A clip that holds one part at a fixed position for its whole length.
std::shared_ptr<AnimationClip> Hold(const std::string& name, const std::string& part, Vector3 at,
                                    float length = 1) {
  // One key is enough, because sampling holds the end keys: before and after time 0 the value is
  // the same.
  auto clip = std::make_shared<AnimationClip>(name, length, true);
  clip->AddPosition(part, 0, at);
  return clip;
}

// A robot with parts "Body" and "Body/ArmR", animated by whatever `rig` adds.
class Rig : public ::testing::Test {
 protected:
  // Creates the robot and a player of the wanted type, and lets the caller configure it inside the
  // fixture, so clips, default clip or controller are in place before a frame runs. The pointer
  // carries the player out of the lambda.
  template <class Player>
  Player& Build(const std::function<void(Player&)>& rig) {
    Player* player = nullptr;
    h.dt = 0.1f;
    h.Fixture([&] {
      GameObject& robot = GameObject::Create("Robot");
      GameObject& body = GameObject::Create("Body", &robot.transform());
      GameObject& arm = GameObject::Create("ArmR", &body.transform());
      // This is the arm's rest pose, which fades without an old clip blend from. Clips that key x
      // at 0.5 therefore leave x unchanged.
      arm.transform().SetLocalPosition({0.5f, 0, 0});
      armRef = &arm.transform();
      // The receiver sits on the same object as the player, where clip events look for the
      // operation to call.
      receiver = robot.AddComponent<Receiver>();
      player = &robot.AddComponent<Player>();
      rig(*player);
    });
    return *player;
  }
  Transform& arm() { return *armRef; }
  test::Harness h;
  Ref<Transform> armRef;
  Ref<Receiver> receiver;
};

}  // namespace

TEST(AnimationClipSampling, KeysInterpolateAndHoldTheirEnds) {
  AnimationClip clip("Wave", 2, false);
  clip.AddPosition("Arm", 1, {0, 2, 0});
  clip.AddPosition("Arm", 0, {0, 0, 0});  // out of order: kept sorted
  clip.AddEulerRotation("Arm", 0, {0, 0, 0});
  clip.AddEulerRotation("Arm", 1, {0, 90, 0});
  const PartCurves& arm = *clip.FindPart("Arm");
  // Between the keys at 0 and 1 the values are linear: at 0.25 s, y is 0.25 * 2 = 0.5 and yaw is
  // 0.25 * 90 = 22.5. Times -1 and 1.7 lie outside the keys and take the nearest one, although the
  // clip itself lasts 2 s.
  struct Case {
    float t;
    float y, yaw;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {0.25f, 0.5f, 22.5f}, {0.5f, 1, 45}, {1, 2, 90}, {1.7f, 2, 90}};
  for (const Case& c : cases) {
    EXPECT_NEAR(AnimationClip::Sample(arm.position, c.t).y, c.y, 1e-5) << c.t;
    EXPECT_NEAR(math::Angle(AnimationClip::Sample(arm.rotation, c.t), math::Identity()), c.yaw, 1e-2) << c.t;
  }
  // Looping clips wrap, others hold their end.
  EXPECT_FLOAT_EQ(clip.ClipTime(2.5f), 2);
  // The same 2.5 s now wraps round the 2 s length to 0.5 s.
  clip.loop = true;
  EXPECT_FLOAT_EQ(clip.ClipTime(2.5f), 0.5f);
}

TEST_F(Rig, AClipMovesANamedPartOfItsObject) {
  auto wave = std::make_shared<AnimationClip>("Wave", 1, true);
  wave->AddPosition("Body/ArmR", 0, {0.5f, 0, 0});
  wave->AddPosition("Body/ArmR", 1, {0.5f, 2, 0});
  wave->AddEulerRotation("Body/ArmR", 0, {0, 0, 0});
  wave->AddEulerRotation("Body/ArmR", 1, {0, 0, 80});
  Animation& anim = Build<Animation>([&](Animation& a) {
    a.AddClip(wave);
    a.clip = "Wave";
  });
  // Halfway between the keys, y is half of 2 and the angle half of 80.
  h.Frames(5);  // 0.5 s into the clip
  EXPECT_NEAR(arm().localPosition().y, 1, 1e-4);
  EXPECT_NEAR(math::Angle(arm().localRotation(), math::Identity()), 40, 1e-2);
  h.Frames(7);  // looped round to 0.2 s
  EXPECT_NEAR(arm().localPosition().y, 0.4f, 1e-4);
  // A stopped player leaves the part where it was.
  anim.Stop();
  // Had the clip gone on, 0.3 s more would have raised the arm to y = 1.
  h.Frames(3);
  EXPECT_NEAR(arm().localPosition().y, 0.4f, 1e-4);
}

TEST_F(Rig, AStateOfTheMachinePlaysItsClipAndANonLoopingOneHoldsItsEnd) {
  auto punch = std::make_shared<AnimationClip>("Punch", 0.5f, false);
  punch->AddPosition("Body/ArmR", 0, {0.5f, 0, 0});
  punch->AddPosition("Body/ArmR", 0.5f, {0.5f, 0, 1});
  auto machine = std::make_shared<AnimatorController>();
  machine->AddState("Idle", Hold("Idle", "Body/ArmR", {0.5f, 0, 0}));
  machine->AddState("Punch", punch);
  machine->AddParameter("Attack", AnimParamType::Trigger);
  machine->AddTransition("Idle", "Punch").WhenTrigger("Attack");
  Animator& animator = Build<Animator>([&](Animator& a) { a.SetController(machine); });
  h.Frames(2);
  animator.SetTrigger("Attack");
  // The frame that takes the trigger enters Punch at time 0, so only the frames after it count
  // towards the clip.
  h.Frames(1);
  EXPECT_EQ(animator.GetCurrentStateName(), "Punch");
  h.Frames(2);  // 0.2 s into the punch
  // At 0.2 s of 0.5 s the clip is 0.4 through, and z goes from 0 to 1, so both values are 0.4.
  EXPECT_NEAR(arm().localPosition().z, 0.4f, 1e-4);
  EXPECT_NEAR(animator.GetCurrentNormalizedTime(), 0.4f, 1e-4);
  h.Frames(10);  // long past its end
  EXPECT_NEAR(arm().localPosition().z, 1, 1e-4);
  // Normalised time keeps counting past 1 while the pose stays at the last key.
  EXPECT_GT(animator.GetCurrentNormalizedTime(), 1);
}

TEST_F(Rig, ACrossFadeBlendsTheOldClipIntoTheNewOne) {
  Animation& anim = Build<Animation>([&](Animation& a) {
    a.AddClip(Hold("Left", "Body", {-1, 0, 0}));
    a.AddClip(Hold("Right", "Body", {1, 0, 0}));
    a.clip = "Left";
  });
  Transform& body = *arm().parent();
  h.Frames(2);
  EXPECT_FLOAT_EQ(body.localPosition().x, -1);
  anim.CrossFade("Right", 0.4f);
  // The new clip weighs 0.2 / 0.4 = 0.5, so x is 0.5 * -1 + 0.5 * 1 = 0. One frame later it weighs
  // 0.75 and x is -0.25 + 0.75 = 0.5.
  h.Frames(2);  // halfway
  EXPECT_NEAR(body.localPosition().x, 0, 1e-4);
  h.Frames(1);
  EXPECT_NEAR(body.localPosition().x, 0.5f, 1e-4);
  // These frames run past the end of the fade, after which the old clip adds nothing.
  h.Frames(2);
  EXPECT_FLOAT_EQ(body.localPosition().x, 1);
}

TEST_F(Rig, AClipFadingInAloneStartsFromTheRestPose) {
  Animation& anim = Build<Animation>([&](Animation& a) {
    // No default clip is named, so the player stays idle until the fade is asked for.
    a.AddClip(Hold("Raise", "Body/ArmR", {0.5f, 2, 0}));
  });
  h.Frames(1);
  EXPECT_FLOAT_EQ(arm().localPosition().y, 0);  // nothing plays yet
  anim.CrossFade("Raise", 0.4f);
  h.Frames(2);
  EXPECT_NEAR(arm().localPosition().y, 1, 1e-4);  // half the clip, half the rest pose
}

TEST_F(Rig, TransitionsWithADurationBlendThePosesAndSwitchTheStateAtOnce) {
  auto machine = std::make_shared<AnimatorController>();
  machine->AddState("Idle", Hold("Idle", "Body", {0, 0, 0}));
  machine->AddState("Run", Hold("Run", "Body", {0, 0, 10}));
  machine->AddParameter("Speed", AnimParamType::Float);
  // The condition decides when to leave Idle, and Over gives the length of the blend.
  machine->AddTransition("Idle", "Run").WhenFloat("Speed", AnimCompare::Greater, 0.5f).Over(0.5f);
  Animator& animator = Build<Animator>([&](Animator& a) { a.SetController(machine); });
  Transform& body = *arm().parent();
  h.Frames(1);
  animator.SetFloat("Speed", 1);
  h.Frames(1);
  EXPECT_EQ(animator.GetCurrentStateName(), "Run");
  EXPECT_NEAR(body.localPosition().z, 0, 1e-4);  // the fade starts from the old pose
  // Unlike the frame that took the transition, these two advance the fade: 0.2 / 0.5 = 0.4, and z
  // is 0.4 * 10 = 4.
  h.Frames(2);
  EXPECT_NEAR(animator.GetCrossFadeProgress(), 0.4f, 1e-4);
  EXPECT_NEAR(body.localPosition().z, 4, 1e-3);
  h.Frames(3);
  EXPECT_FLOAT_EQ(body.localPosition().z, 10);

  // Play jumps without a fade; CrossFade asks for one.
  animator.SetFloat("Speed", 0);
  // Speed had to drop first: at 1, the transition would lead straight from Idle back to Run.
  animator.Play("Idle");
  h.Frames(1);
  EXPECT_FLOAT_EQ(body.localPosition().z, 0);
  animator.CrossFade("Run", 1.0f);
  // Half of the one-second fade is done, so z is halfway between 0 and 10. Run has no transition
  // out, so Speed at 0 does not disturb it.
  h.Frames(5);
  EXPECT_NEAR(body.localPosition().z, 5, 1e-3);
}

TEST_F(Rig, ClipEventsCallOperationsOncePerPass) {
  auto walk = std::make_shared<AnimationClip>("Walk", 1, true);
  walk->AddPosition("Body", 0, {0, 0, 0});
  walk->AddEvent(0.25f, "OnStep", std::string("left"));
  Build<Animation>([&](Animation& a) {
    a.AddClip(walk);
    a.AddEvent("Walk", 0.75f, "OnStep", std::string("right"));  // added on the player
    a.clip = "Walk";
  });
  // Two seconds cover two passes of the 1 s clip. The events from the clip and from the player are
  // merged in time order, 0.25 before 0.75 in each pass.
  h.Frames(20);  // two loops
  EXPECT_EQ(receiver->calls,
            (std::vector<std::string>{"OnStep left", "OnStep right", "OnStep left", "OnStep right"}));
}

TEST_F(Rig, MachineStatesFireTheirClipsEventsToo) {
  auto kick = std::make_shared<AnimationClip>("Kick", 0.8f, false);
  kick->AddEvent(0.4f, "OnStep", std::string("kick"));
  auto machine = std::make_shared<AnimatorController>();
  // The only state is also the one the machine starts in, so no Play is needed.
  machine->AddState("Kick", kick);
  Build<Animator>([&](Animator& a) { a.SetController(machine); });
  // Two seconds go well past the 0.8 s end. The clip does not loop, so its event at 0.4 s must not
  // fire again.
  h.Frames(20);
  EXPECT_EQ(receiver->calls, std::vector<std::string>{"OnStep kick"});
}

TEST_F(Rig, AMissingPartIsReportedOnceAndTheOthersStillMove) {
  log::SetEchoToStderr(false);
  auto clip = Hold("Wave", "Body/ArmR", {0.5f, 3, 0});
  // The robot has no left arm, so this curve finds no target, while the one for the right arm
  // does.
  clip->AddPosition("Body/ArmL", 0, {-0.5f, 3, 0});
  Build<Animation>([&](Animation& a) {
    a.AddClip(clip);
    a.clip = "Wave";
  });
  // Clearing after the build means that the count below covers just the five frames, where a
  // warning per frame would give 5.
  log::ClearRecent();
  h.Frames(5);
  log::SetEchoToStderr(true);
  EXPECT_FLOAT_EQ(arm().localPosition().y, 3);
  int warnings = 0;
  for (const LogLine& l : log::Recent())
    if (l.text.find("no part 'Body/ArmL'") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(Rig, AStateWithoutAClipPlaysTheRegisteredClipOfItsName) {
  // The clip is registered under the name of the state below. Its z of -1 differs from the rest
  // pose's 0, so the check shows that the clip was found and played.
  AnimationClips::Register(Hold("Idle", "Body/ArmR", {0.5f, 0, -1}));
  auto machine = std::make_shared<AnimatorController>();
  machine->AddState("Idle", 1.0f, true);  // length and loop only, as content has them
  Build<Animator>([&](Animator& a) { a.SetController(machine); });
  h.Frames(1);
  EXPECT_FLOAT_EQ(arm().localPosition().z, -1);
}
