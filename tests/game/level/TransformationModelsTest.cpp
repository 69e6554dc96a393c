// The transformation models' helpers: the robot's parts hidden and shown, the "start" flag of a
// model's state machine, and the bike's tyre turning with the bike's speed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Math.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/level/TransformationModels.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Both calls act on the two body parts as a pair, and a null part is skipped without stopping the
// other from being switched.
TEST(TransformationModels, RobotPartsHideAndShowTogether) {
  engine::test::Harness h;
  Ref<RobotToCarTransformationHandler> parts;
  Ref<GameObject> upper, legs;
  h.Fixture([&] {
    GameObject& model = GameObject::Create("RobotToCarModel");
    upper = &GameObject::Create("Upper", &model.transform());
    legs = &GameObject::Create("Legs", &model.transform());
    parts = &model.AddComponent<RobotToCarTransformationHandler>();
    parts->robotBody1 = upper;
    parts->robotBody2 = legs;
  });
  parts->DisableRobot();
  EXPECT_FALSE(upper->activeSelf());
  EXPECT_FALSE(legs->activeSelf());
  parts->EnableRobot();
  EXPECT_TRUE(upper->activeSelf());
  EXPECT_TRUE(legs->activeSelf());
  // A missing part is the scene's fault; the other still goes.
  parts->robotBody2 = nullptr;
  parts->DisableRobot();
  EXPECT_FALSE(upper->activeSelf());
}

// The test never assigns player->anim, so the component has to find the Animator on its own
// object. The two play calls then only write the Bool parameter "start", which must exist in the
// controller under exactly that name.
TEST(TransformationModels, PlayerFindsItsStateMachineAndSetsStart) {
  engine::test::Harness h;
  Ref<Tranformationplayer> player;
  Ref<engine::Animator> anim;
  h.Fixture([&] {
    GameObject& model = GameObject::Create("BikeToRobotModel");
    auto m = std::make_shared<engine::AnimatorController>();
    m->AddParameter("start", engine::AnimParamType::Bool);
    m->AddState("Ready", 1, true);
    anim = &model.AddComponent<engine::Animator>(m);
    player = &model.AddComponent<Tranformationplayer>();
  });
  h.Frames(1);
  ASSERT_EQ(player->anim.Get(), anim.Get());
  player->play_transformation();
  EXPECT_TRUE(anim->GetBool("start"));
  player->off_transformation();
  EXPECT_FALSE(anim->GetBool("start"));
}

// The turn is a fixed amount per frame, independent of the frame's length: 10 frames of 0.02 * 10
// * 3 degrees make 6 degrees.
TEST(TransformationModels, TyreTurnsByTheFixedStepTimesTenTimesTheBikesSpeedEachFrame) {
  engine::test::Harness h;
  Ref<packages::driving::BikeController> bike;
  Ref<GameObject> tyre;
  h.Fixture([&] {
    bike = &GameObject::Create("Bike").AddComponent<packages::driving::BikeController>();
    bike->SetEnabled(false);  // parked: its speed reading stays as set
    tyre = &GameObject::Create("TireSpin");
    // The tyre reads its speed from this reference, so no parent link to the bike is needed, and
    // its local and world rotations are the same here.
    tyre->AddComponent<Transformback_Tire>().bikeScript = bike;
  });
  bike->currentSpeed = 3;  // km/h: 0.02 * 10 * 3 = 0.6 degrees a frame
  h.Frames(10);
  const float expected = 10 * engine::Time::fixedDeltaTime() * 10 * 3;
  // The first check measures the whole turn, the second its share about the x axis; both being 6
  // degrees means that the tyre turns about x alone. The absolute value leaves the direction open.
  // Six degrees is also well below the range where Euler angles or the shortest angle would fold
  // over.
  EXPECT_NEAR(engine::math::Angle(tyre->transform().rotation(), engine::math::Identity()), expected, 1e-2);
  EXPECT_NEAR(std::abs(engine::math::EulerAngles(tyre->transform().localRotation()).x), expected, 1e-2);
}

}  // namespace
