/*
 * Checks two components that copy something onto an object: one paints three materials with the
 * skin whose number is stored in CurrentRobo, the other takes over the pose of a target. Both
 * tests build their objects inside a harness fixture, keep refs to them and run a frame before
 * looking at the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "game/frontend/AssignSelectedTexture.h"
#include "game/frontend/SetRoboPos.h"

using engine::GameObject;

namespace {

struct SkinCase {
  int32_t stored;
  int32_t painted;
  bool warned;
};

TEST(AssignSelectedTexture, PaintsTheChosenSkinOrTheFirstForABadIndex) {
  // With four textures per list the valid numbers are 0 to 3, so 4 is the first one past the end;
  // it and the negative ones fall back to skin 0 with a warning.
  for (const SkinCase& c : {SkinCase{3, 3, false}, SkinCase{0, 0, false}, SkinCase{1, 1, false},
                            SkinCase{4, 0, true}, SkinCase{-2, 0, true}, SkinCase{INT32_MIN, 0, true}}) {
    engine::test::Harness h;
    // Stored before the component exists, so the number is there when it starts.
    h.SetKey("CurrentRobo", c.stored);
    engine::Ref<AssignSelectedTexture> skin;
    h.Fixture([&] {
      auto& s = GameObject::Create("PlayerSkin").AddComponent<AssignSelectedTexture>();
      s.roboMat = engine::Material::Create("Standard", "robot");
      s.carMat = engine::Material::Create("Standard", "car");
      s.supMat = engine::Material::Create("Standard", "bike");
      for (int i = 0; i < 4; ++i) {
        s.roboTextures.push_back("robot_" + std::to_string(i));
        s.carTextures.push_back("car_" + std::to_string(i));
        s.supTextures.push_back("bike_" + std::to_string(i));
      }
      skin = &s;
    });
    h.Frames(1);
    const std::string n = std::to_string(c.painted);
    EXPECT_EQ(skin->roboMat->mainTexture(), "robot_" + n) << "stored " << c.stored;
    EXPECT_EQ(skin->carMat->mainTexture(), "car_" + n) << "stored " << c.stored;
    EXPECT_EQ(skin->supMat->mainTexture(), "bike_" + n) << "stored " << c.stored;
    // Stored 3 gives robot_3,car_3,bike_3, in the order robot, car, bike.
    EXPECT_EQ(skin->painted, "robot_" + n + ",car_" + n + ",bike_" + n);
    EXPECT_EQ(engine::log::Contains("is not a skin; painting skin 0", engine::LogLevel::Warning), c.warned)
        << "stored " << c.stored;
  }
}

TEST(SetRoboPos, HoldsThePoseOfItsTarget) {
  engine::test::Harness h;
  engine::Ref<engine::Transform> target;
  engine::Ref<SetRoboPos> once, always;
  h.Fixture([&] {
    target = &GameObject::Create("Spot").transform();
    target->SetPosition({1, 2, 3});
    target->SetEulerAngles({0, 90, 0});
    // setInUpdate keeps its default here, which makes this one the contrast to the object that
    // follows every frame.
    once = &GameObject::Create("Once").AddComponent<SetRoboPos>();
    once->targetPos = target;
    always = &GameObject::Create("Always").AddComponent<SetRoboPos>();
    always->targetPos = target;
    always->setInUpdate = true;
  });
  h.Frames(1);
  EXPECT_EQ(once->transform().position(), engine::Vector3(1, 2, 3));
  target->SetPosition({5, 0, 0});
  target->SetEulerAngles({0, 180, 0});
  h.Frames(1);
  EXPECT_EQ(once->transform().position(), engine::Vector3(1, 2, 3));  // only when enabled
  EXPECT_EQ(always->transform().position(), engine::Vector3(5, 0, 0));
  // Compares the angle between the rotations, because a quaternion and its negative stand for the
  // same one.
  EXPECT_NEAR(engine::math::Angle(always->transform().rotation(), target->rotation()), 0, 1e-3);
  once->gameObject().SetActive(false);
  once->gameObject().SetActive(true);
  // Copied during enabling, as no frame has run since.
  EXPECT_EQ(once->transform().position(), engine::Vector3(5, 0, 0));
  // A target that goes away leaves the object where it is.
  engine::Destroy(target->gameObject());
  h.Frames(2);
  EXPECT_EQ(always->transform().position(), engine::Vector3(5, 0, 0));
}

}  // namespace
