/*
 * Drives Human_Controller1 with virtual gamepad axes, public flags and injected keys, and checks
 * the movement, turning, heading blend, footstep sound and kick that follow. The fixture builds a
 * robot with a body, sound and animation clips, plus a separate object that gives the reference
 * heading. Input set by a test is seen in the next frame, so tests usually run one frame before
 * they take a starting position or yaw. Distances and turns are compared with the physics steps
 * counted by Steps, not with a number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "game/player/Human_Controller1.h"
#include "packages/gamepad/VirtualGamepad.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Counts the physics steps, so distances can be checked against the steps that really ran.
class Steps : public engine::Component {
  IRON_COMPONENT(Steps, engine::Component)
 public:
  int count = 0;
  void FixedUpdate() override { ++count; }
};

}  // namespace

// Stands at global scope, so the unnamed namespace is closed before it and opened again after it.
// The name Steps still resolves, because members of an unnamed namespace are visible in the scope
// around it.
IRON_CLASS(Steps) {}

namespace {

class Walking : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioClips::Register("steps", 1.0f);
    h.Fixture([this] {
      GameObject& reference = GameObject::Create("Heading");
      GameObject& robot = GameObject::Create("Robot");
      robot.AddComponent<engine::SphereCollider>();
      auto& body = robot.AddComponent<engine::Rigidbody>();
      // Without gravity and with rotation frozen, physics adds no fall or spin of its own, so what
      // the tests measure comes from the controller.
      body.useGravity = false;
      body.constraints = engine::kFreezeRotation;
      auto& source = robot.AddComponent<engine::AudioSource>();
      source.playOnAwake = false;
      auto& person = robot.AddComponent<engine::Animation>();
      person.AddClip("Walk", 1, true);
      person.AddClip("Idle", 1, true);
      walker = &robot.AddComponent<Human_Controller1>();
      walker->moveSpeed = 5;
      walker->turnSpeed = 90;
      walker->targetRotation = &reference.transform();
      walker->walk = engine::AudioClips::Get("steps");
      steps = &robot.AddComponent<Steps>();
    });
    h.Frames(1);
  }
  // Writes all three axes on each call, so an axis left out goes back to 0. The pad is a shared
  // instance, not a member of the fixture.
  void Axes(float v, float hz = 0, float run = 0) {
    auto& pad = packages::gamepad::VirtualGamepad::Get();
    pad.SetAxis("Vertical", v);
    pad.SetAxis("Horizontal", hz);
    pad.SetAxis("run", run);
  }
  engine::Transform& robot() { return walker->transform(); }
  float yaw() { return engine::math::EulerAngles(robot().rotation()).y; }
  engine::AudioSource& source() { return *walker->GetComponent<engine::AudioSource>(); }

  engine::test::Harness h;
  engine::Ref<Human_Controller1> walker;
  engine::Ref<Steps> steps;
};

// The rows fix the order of the branches. Moving back wins over the forward flag (-1 with forward
// gives -5) and over a full stick (1 with backward gives -5). The forward flag wins over running,
// so 1 with forward gives 5 and not 9.
TEST_F(Walking, TheFirstMatchingBranchSetsTheSpeedAlongTheFacing) {
  struct Case {
    float v;
    bool forward, backward;
    float perSecond;  // signed speed along the facing
  };
  // The smallest float above 0.5: exactly 0.5 still walks at 5, the next value up runs at 9.
  const float up = std::nextafter(0.5f, 1.0f);
  const Case cases[] = {
      {0.5f, false, false, 5},    {up, false, false, 9},      {1, false, false, 9},
      {0.01f, false, false, 5},   {-1e-6f, false, false, -5}, {-1, false, false, -5},
      {1, true, false, 5},        {-1, true, false, -5},      {1, false, true, -5},
      {0, true, false, 5},        {0, false, true, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "V " << c.v << " forward " << c.forward << " backward " << c.backward);
    walker->forward = c.forward;
    walker->backward = c.backward;
    Axes(c.v);
    h.Frames(1);  // the input is seen from the next frame on
    const Vector3 from = robot().position();
    const int before = steps->count;
    h.Frames(10);
    // Ten frames need not hold a fixed number of physics steps, so the expected distance uses the
    // steps that ran, for example 9 * 0.02 = 0.18 units for each running step.
    const float ran = (steps->count - before) * engine::Time::fixedDeltaTime();
    EXPECT_NEAR(glm::dot(robot().position() - from, robot().forward()), c.perSecond * ran, 1e-3f);
    // A forced branch with V = 0 still moves, but the rest test after it clears the blend.
    EXPECT_EQ(walker->checkRot, c.v != 0);
  }
}

TEST_F(Walking, RestingNeedsBothNoVerticalAndNoRun) {
  Axes(1);
  h.Frames(5);
  ASSERT_TRUE(walker->checkRot);
  ASSERT_TRUE(source().enabled());
  // V = 0 with "run" held: no branch, no rest; state stays.
  Axes(0, 0, 1);
  // The first frames let the robot come to a stop, so that the exact comparison of positions
  // afterwards is fair.
  h.Frames(3);
  const Vector3 held = robot().position();
  h.Frames(3);
  EXPECT_EQ(robot().position(), held);
  EXPECT_TRUE(walker->checkRot);
  EXPECT_GT(walker->t, 0);
  EXPECT_TRUE(source().enabled());
  // Only now are both axes zero, and the rest state clears checkRot and t and switches the
  // footstep source off.
  Axes(0, 0, 0);
  h.Frames(2);
  EXPECT_FALSE(walker->checkRot);
  EXPECT_EQ(walker->t, 0);
  EXPECT_FALSE(source().enabled());
}

TEST_F(Walking, TurningThresholdsAreStrictAgainstTheWidenedAxis) {
  struct Case {
    float h;
    bool rightFlag, leftFlag;
    int sign;
  };
  const float eight = 0.8f;  // 0.800000011920929 widened: already past 0.8
  // The next float towards zero lies below 0.8 even after widening, so it must not turn the robot.
  const float below = std::nextafter(eight, 0.0f);
  // The flags give the opposite sign to a stick pushed the same way: right turns by -90 degrees a
  // second, left by +90. The last row shows that the right flag also overrides a stick at full
  // right.
  const Case cases[] = {{eight, false, false, 1},  {below, false, false, 0}, {-eight, false, false, -1},
                        {-below, false, false, 0}, {1, false, false, 1},     {0, true, false, -1},
                        {0, false, true, 1},       {1, true, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "H " << c.h << " right " << c.rightFlag << " left " << c.leftFlag);
    walker->right = c.rightFlag;
    walker->left = c.leftFlag;
    Axes(0, c.h);
    h.Frames(1);
    const float before = yaw();
    const int stepsBefore = steps->count;
    h.Frames(4);
    // The shortest signed difference, since the yaw can pass from 359 to 0 degrees between the two
    // readings.
    const float turned = engine::math::DeltaAngle(before, yaw());
    EXPECT_NEAR(turned, c.sign * 90 * (steps->count - stepsBefore) * engine::Time::fixedDeltaTime(), 1e-2f);
  }
}

TEST_F(Walking, KeysTurnOnlyInTheFrameTheyWentDown) {
  Axes(0);
  h.Frames(1);
  const float before = yaw();
  engine::Input::InjectKey("d", true);
  h.Frames(5);  // held: one frame's worth of steps only
  const float turned = engine::math::DeltaAngle(before, yaw());
  EXPECT_GT(turned, 0);
  // Two steps at 90 degrees a second allow at most 3.6 degrees. A key that kept turning while held
  // would go well past that in five frames.
  EXPECT_LE(turned, 90 * 2 * engine::Time::fixedDeltaTime() + 1e-3f);
  engine::Input::InjectKey("d", false);
  engine::Input::InjectKey("a", true);
  h.Frames(5);
  // The a key turns the other way, so the total since the start must now be smaller.
  EXPECT_LT(engine::math::DeltaAngle(before, yaw()), turned);
  engine::Input::InjectKey("a", false);
}

TEST_F(Walking, TheHeadingRampReachesOneOnItsHundredAndThirteenthFrame) {
  Axes(0.3f);
  // Frame by frame from rest: t grows by 0.009 in every frame that moves.
  h.Frames(1);
  EXPECT_NEAR(walker->t, 0.009f, 1e-6f);
  h.Frames(110);
  // After 111 frames t is 111 * 0.009 = 0.999, just short of the end.
  EXPECT_LT(walker->t, 1);
  h.Frames(1);  // the 112th
  EXPECT_NEAR(walker->t, 1.008f, 1e-4f);
  h.Frames(1);
  // The ramp passes 1 first and is set back to exactly 1 a frame later, hence 1.008 on the frame
  // before.
  EXPECT_EQ(walker->t, 1);
  // From then on the heading is the reference's, whatever the stick says.
  walker->targetRotation->SetRotation(engine::math::Euler(0, 40, 0));
  // A full sideways stick would normally turn the robot, so a yaw that stays at 40 shows that the
  // finished blend overrides it.
  Axes(0.3f, 1);
  h.Frames(3);
  EXPECT_NEAR(yaw(), 40, 1e-2f);
}

TEST_F(Walking, PitchAndRollAreZeroedEveryFrameAndYawKept) {
  struct Case {
    Vector3 euler;
  };
  for (Case c : {Case{{20, 30, 0}}, Case{{0, 200, -15}}, Case{{-35, 90, 25}}}) {
    robot().SetRotation(engine::math::Euler(c.euler));
    h.Frames(1);
    const Vector3 e = engine::math::EulerAngles(robot().rotation());
    EXPECT_NEAR(engine::math::DeltaAngle(0, e.x), 0, 1e-3f);
    EXPECT_NEAR(engine::math::DeltaAngle(0, e.z), 0, 1e-3f);
    // The expected yaw goes through the same conversion to a rotation and back, because the angles
    // read out may differ in form from those put in.
    EXPECT_NEAR(engine::math::DeltaAngle(e.y, engine::math::EulerAngles(engine::math::Euler(c.euler)).y), 0, 1e-2f);
  }
}

// Kick borrows the footstep source for a single sound: it turns looping off and sets checksound as
// a note that the footsteps must be restarted. The first forward movement uses up that note, which
// brings back looping and a pitch of 0.5.
TEST_F(Walking, AfterAKickTheFirstForwardStepRestartsTheFootstepsOnce) {
  walker->Kick();
  EXPECT_TRUE(walker->checksound);
  EXPECT_TRUE(source().enabled());
  EXPECT_FALSE(source().loop);
  Axes(-1);  // walking back never restarts playback
  h.Frames(3);
  EXPECT_TRUE(walker->checksound);
  Axes(1);
  h.Frames(2);
  EXPECT_FALSE(walker->checksound);
  EXPECT_TRUE(source().isPlaying());
  EXPECT_TRUE(source().loop);
  EXPECT_FLOAT_EQ(source().pitch, 0.5f);
  // wait1 ends in "Idle" with the source off after 1 s.
  Axes(0);
  walker->Kick();
  Axes(0, 0, 1);  // no rest meanwhile: only wait1 may switch the source off
  // 0.9 and then 0.2 seconds bracket the one second wait: the source is still on before it ends
  // and off after it.
  h.Seconds(0.9);
  EXPECT_TRUE(source().enabled());
  h.Seconds(0.2);
  EXPECT_FALSE(source().enabled());
  EXPECT_TRUE(walker->GetComponent<engine::Animation>()->IsPlaying("Idle"));
}

TEST_F(Walking, BadAxisValuesAreClampedAndNaNRests) {
  // A NaN that passed into the movement would spread to the position and stay there, which the
  // finite check at the end of the test would catch.
  Axes(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
  h.Frames(3);
  EXPECT_FALSE(walker->checkRot);
  const Vector3 from = robot().position();
  Axes(1e30f);  // a broken driver: full speed, never more
  h.Frames(1);
  const Vector3 start = robot().position();
  const int before = steps->count;
  h.Frames(10);
  const float ran = (steps->count - before) * engine::Time::fixedDeltaTime();
  // An axis of 1e30 counts as 1, so the robot covers 9 units a second, the normal running speed.
  EXPECT_NEAR(glm::length(robot().position() - start), 9 * ran, 1e-3f);
  EXPECT_TRUE(std::isfinite(from.x));
}

}  // namespace
