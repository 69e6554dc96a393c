// Projectile variants and hit effects: variants rotating level by level, the gun mount's 73 degree
// limit, the minimap's shooting indicator by range, the camera effects' anchors, the circling
// camera, and rockets wrecking traffic cars.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameplayFixture.h"
#include "game/player/BulletEffects.h"
#include "game/player/CamEffects.h"
#include "game/player/CamRotateEffect.h"
#include "game/player/GunsLook.h"
#include "game/player/RocketColisionChecker.h"
#include "game/player/ShowShootEffect.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/weapons/Rocket.h"
#include "packages/weapons/WeaponLauncher.h"

using namespace gametest;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
namespace math = engine::math;

namespace {

class HitEffects : public GameplayTest {};

// Builds a launcher whose projectile is picked by BulletEffects from a list of names made of the
// key and an index: key "Rockets" with 3 variants gives Rockets0, Rockets1 and Rockets2. The key
// is also the preference name under which the current index is kept, so guns with the same key
// share one index.
packages::weapons::WeaponLauncher& Gun(const char* name, const char* key, int variants) {
  GameObject& g = GameObject::Create(name);
  auto& launcher = g.AddComponent<packages::weapons::WeaponLauncher>();
  auto& fx = g.AddComponent<BulletEffects>();
  fx.prefName = key;
  for (int i = 0; i < variants; ++i) fx.bullets.emplace_back(std::string(key) + std::to_string(i));
  return launcher;
}

TEST_F(HitEffects, ProjectileVariantsRotateAcrossSixLevelsFromEntryZero) {
  std::vector<std::string> fired, second;
  setup.extra = [] {
    Gun("RocketPod", "Rockets", 3);
    Gun("RocketPod2", "Rockets", 5);  // same key: registered once, with the first one's count
  };
  // Each load moves the stored index on by one and wraps at the registered count of 3. The second
  // gun has five entries but follows the same index, so it never gets to Rockets3 or Rockets4.
  for (int level = 0; level < 6; ++level) {
    Load(2);
    Seconds(0.1);
    fired.push_back(
        h.Find("RocketPod")->GetComponent<packages::weapons::WeaponLauncher>()->projectile.name());
    second.push_back(
        h.Find("RocketPod2")->GetComponent<packages::weapons::WeaponLauncher>()->projectile.name());
    EXPECT_EQ(rig.controller->prefsList, std::vector<std::string>{"Rockets"});
    EXPECT_EQ(rig.controller->prefsCountList, std::vector<int32_t>{3});
  }
  const std::vector<std::string> expected{"Rockets0", "Rockets1", "Rockets2",
                                          "Rockets0", "Rockets1", "Rockets2"};
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(second, expected);
}

TEST_F(HitEffects, AStoredVariantOutOfRangeFiresEntryZero) {
  // With 3 variants an index of 7 is out of range. It falls back to entry 0 and is not wrapped,
  // which would give 7 % 3 = 1 and fire Rockets1.
  h.SetKey("Rockets", 7);
  setup.extra = [] { Gun("RocketPod", "Rockets", 3); };
  Load(2);
  Seconds(0.1);
  EXPECT_EQ(h.Find("RocketPod")->GetComponent<packages::weapons::WeaponLauncher>()->projectile.name(),
            "Rockets0");
}

struct LookCase {
  float cameraYaw;
  bool followsCamera;
};
class GunsLookLimit : public GameplayTest, public testing::WithParamInterface<LookCase> {};

// The mount turns to the camera's rotation while the angle between the robot and the camera is
// below 73 degrees, and to the rest pose otherwise. The robot faces yaw 0, so the camera's yaw is
// that angle.
TEST_P(GunsLookLimit, FollowsTheCameraOnlyWithinSeventyThreeDegrees) {
  const LookCase c = GetParam();
  Ref<GunsLook> look;
  Ref<GameObject> camera, rest;
  h.Fixture([&] {
    GameObject& robot = GameObject::Create("Robot");
    camera = &GameObject::Create("Cam");
    camera->transform().SetEulerAngles({0, c.cameraYaw, 0});
    rest = &GameObject::Create("Rest", &robot.transform());
    // A rest pose of -20 degrees matches none of the camera yaws, so the final check can tell the
    // two targets apart.
    rest->transform().SetLocalEulerAngles({0, -20, 0});
    GameObject& mount = GameObject::Create("Mount", &robot.transform());
    look = &mount.AddComponent<GunsLook>();
    look->cam = &camera->transform();
    look->robot = &robot.transform();
    look->defaultRot = &rest->transform();
  });
  h.Frames(1);
  EXPECT_NEAR(look->angle, std::abs(c.cameraYaw), 1e-3);
  EXPECT_FLOAT_EQ(look->speed, 0.001f);  // the turn starts slowly
  // The turn speed starts at 0.001 and builds up, so many frames are needed before the mount has
  // surely arrived.
  h.Frames(2000);
  const auto target = c.followsCamera ? camera->transform().rotation() : rest->transform().rotation();
  EXPECT_TRUE(math::SameRotation(look->transform().rotation(), target));
  EXPECT_FLOAT_EQ(look->speed, 0);  // arrived: reset
}

// The limit is strict: 72.9 still follows and exactly 73 does not. The -73 row shows that the
// angle is compared without its sign.
INSTANTIATE_TEST_SUITE_P(Angles, GunsLookLimit,
                         testing::Values(LookCase{40, true}, LookCase{72.9f, true}, LookCase{73, false},
                                         LookCase{-73, false}, LookCase{120, false}));

TEST_F(HitEffects, ShootingIndicatorIsLitInsideTheRangeAndOffFromTheFirstFrameAtIt) {
  setup.extra = [] {
    GameObject& droid = GameObject::Create("MarkedDroid");
    droid.transform().SetPosition({20, 0.5f, 5});  // level 2 starts at (20, 0.5, 5)
    GameObject& ring = GameObject::Create("Ring", &droid.transform());
    // The ring starts hidden, so finding it active later proves that the marker switched it on.
    ring.SetActive(false);
    droid.AddComponent<packages::minimap::MinimapMarker>().shootingIndicator = &ring;
    droid.AddComponent<ShowShootEffect>().range = 10;
  };
  Load(2);
  GameObject& droid = *h.Find("MarkedDroid");
  auto& marker = *droid.GetComponent<packages::minimap::MinimapMarker>();
  Seconds(0.1);
  EXPECT_TRUE(marker.shootingIndicatorShown());
  EXPECT_TRUE(h.Find("MarkedDroid/Ring")->activeSelf());
  // 15 - 5 along z gives a distance of exactly 10. The comparison is strict, so this is already
  // out of range, while 14.9 gives 9.9 and lights the indicator again.
  rig.forms[0]->transform().SetPosition({20, 0.5f, 15});  // exactly the range away
  h.Frames(1);
  EXPECT_FALSE(marker.shootingIndicatorShown());
  EXPECT_FLOAT_EQ(droid.GetComponent<ShowShootEffect>()->dist, 10);
  rig.forms[0]->transform().SetPosition({20, 0.5f, 14.9f});
  h.Frames(1);
  EXPECT_TRUE(marker.shootingIndicatorShown());
}

TEST_F(HitEffects, EveryKillShowsOneEffectOfEachPoolOnOppositeAnchors) {
  // The lambda copies the pointer, not the text, which is fine because string literals live as
  // long as the program.
  for (const char* t : {"FxA", "FxB", "FxC", "Fx2A", "Fx2B"})
    engine::RegisterTemplate(t, [t]() -> GameObject& { return GameObject::Create(t); });
  Ref<::CamEffects> fx;
  Ref<GameObject> left, right;
  h.Fixture([&] {
    GameObject& g = GameObject::Create("CamFx");
    left = &GameObject::Create("AnchorL", &g.transform());
    right = &GameObject::Create("AnchorR", &g.transform());
    right->transform().SetLocalPosition({3, 0, 0});
    fx = &g.AddComponent<::CamEffects>();
    fx->effects = {"FxA", "FxB", "FxC"};
    fx->effects2 = {"Fx2A", "Fx2B"};
    fx->positions = {&left->transform(), &right->transform()};
    fx->showAtStart = true;
  });
  h.Frames(1);
  std::set<int> anchorsUsed;
  for (int kill = 0; kill < 40; ++kill) {
    // showAtStart has already shown the first pair during the frame above, so the round for kill 0
    // only checks it.
    if (kill > 0) fx->ShowEffect();
    // Each anchor holds exactly one new effect: one from the first pool, one from the second.
    const auto& l = left->transform().children();
    const auto& r = right->transform().children();
    ASSERT_EQ(l.size(), static_cast<size_t>(kill + 1));
    ASSERT_EQ(r.size(), static_cast<size_t>(kill + 1));
    // A search from the back limited to position 0 can match only at the start of the name, so
    // this is true when the newest child does not begin with Fx2 and therefore comes from the
    // first pool.
    const bool firstLeft = l.back()->gameObject().name().rfind("Fx2", 0) != 0;
    const bool firstRight = r.back()->gameObject().name().rfind("Fx2", 0) != 0;
    EXPECT_NE(firstLeft, firstRight) << "kill " << kill;
    // p is the index in positions of the anchor that took the first pool's effect, while obj
    // refers to the effect from the second pool, on the other anchor.
    EXPECT_EQ(fx->p, firstLeft ? 0 : 1);
    anchorsUsed.insert(fx->p);
    EXPECT_EQ(fx->obj.Get(), firstLeft ? &r.back()->gameObject() : &l.back()->gameObject());
  }
  EXPECT_EQ(anchorsUsed.size(), 2u);  // both anchors take the first pool sometimes
}

TEST_F(HitEffects, CircllingCameraSlidesRightAndKeepsItsTargetInView) {
  Ref<GameObject> cam, target;
  h.Fixture([&] {
    target = &GameObject::Create("Target");
    cam = &GameObject::Create("Cam");
    cam->transform().SetPosition({0, 2, -10});
    auto& rotate = cam->AddComponent<CamRotateEffect>();
    rotate.currentTarget = &target->transform();
    rotate.speed = 4;
  });
  h.Seconds(1);
  // The camera starts at x = 0 behind the target and looks along +z, so its right is +x.
  EXPECT_GT(cam->transform().position().x, 3);
  const Vector3 toTarget = math::Normalized(target->transform().position() - cam->transform().position());
  // A dot product above 0.9999 keeps the view direction within about 0.8 degrees of the target, so
  // the camera must turn as it slides.
  EXPECT_GT(glm::dot(cam->transform().forward(), toTarget), 0.9999f);
}

// A rocket fired along +z at whatever stands at z = 10.
class RocketWreck : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // The rocket names its explosion and wreck by template, so all three templates have to be
    // registered before a shot is fired. Gravity is off to keep the flight level with the target.
    engine::RegisterTemplate("WreckRocket", []() -> GameObject& {
      GameObject& g = GameObject::Create("WreckRocket");
      g.AddComponent<engine::SphereCollider>().radius = 0.2f;
      g.AddComponent<engine::Rigidbody>().useGravity = false;
      auto& r = g.AddComponent<packages::weapons::Rocket>();
      r.speed = 30;
      auto& check = g.AddComponent<RocketColisionChecker>();
      check.bulletCarExplosion = "CarBoom";
      check.dummyCar = "Wreck";
      return g;
    });
    engine::RegisterTemplate("CarBoom", []() -> GameObject& { return GameObject::Create("CarBoom"); });
    // The wreck is nested two levels deep, with one wheel under the body and one under the root,
    // so detaching only the root's direct children would leave WreckWheel1 attached.
    engine::RegisterTemplate("Wreck", []() -> GameObject& {
      GameObject& root = GameObject::Create("Wreck");
      GameObject& body = GameObject::Create("WreckBody", &root.transform());
      GameObject::Create("WreckWheel1", &body.transform());
      GameObject::Create("WreckWheel2", &root.transform());
      return root;
    });
  }
  // Puts a target with the given tag in front of a gun, fires once and runs until the rocket has
  // had its effect. An assertion that fails in here ends only this helper, not the test that
  // called it.
  void Shoot(const char* tag) {
    h.Fixture([&] {
      GameObject& car = GameObject::Create("Target");
      car.SetTag(tag);
      car.transform().SetPosition({0, 0, 10});
      car.AddComponent<engine::BoxCollider>().size = {2, 2, 4};
      GameObject& gun = GameObject::Create("Gun");
      gun.AddComponent<packages::weapons::WeaponLauncher>().projectile = "WreckRocket";
    });
    h.Frames(1);
    ASSERT_TRUE(h.Find("Gun")->GetComponent<packages::weapons::WeaponLauncher>()->Shoot());
    GameObject* target = h.Find("Target");
    // Stops when the target is hidden or the rocket is gone, whichever comes first. Eight units at
    // speed 30 take roughly a quarter of a second, and the 60 frames only keep a missed shot from
    // running forever.
    h.FramesUntil([&] { return !target->activeSelf() || h.Find("WreckRocket") == nullptr; }, 60);
  }
  // Looks the parts up by name and not through the hierarchy, because after a hit they no longer
  // have a common parent. Parts that are gone are left out, so an empty result means no wreck.
  std::vector<GameObject*> Pieces() {
    std::vector<GameObject*> out;
    for (const char* n : {"Wreck", "WreckBody", "WreckWheel1", "WreckWheel2"})
      if (GameObject* g = h.Find(n)) out.push_back(g);
    return out;
  }
};

TEST_F(RocketWreck, TrafficCarIsHiddenAndItsWreckFliesApartAndIsGoneAfterTwoSeconds) {
  Shoot("TrafficCar");
  // The lookup also returns inactive objects, which is how a hidden car is told from a destroyed
  // one.
  GameObject* car = h.Find("Target");
  ASSERT_NE(car, nullptr);  // not destroyed
  EXPECT_FALSE(car->activeSelf());
  EXPECT_NE(h.Find("CarBoom"), nullptr);
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 4u);
  // A set drops equal values, so four entries mean that no two pieces got the same sideways speed.
  std::set<float> throws;
  for (GameObject* piece : pieces) {
    EXPECT_EQ(piece->transform().parent(), nullptr) << piece->name();  // on its own, root included
    auto* body = piece->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << piece->name();
    throws.insert(body->velocity().x);
  }
  EXPECT_EQ(throws.size(), 4u);  // each its own random throw
  // Together the two waits bracket the lifetime: all pieces exist at 1.9 seconds and none at 2.05.
  h.Seconds(1.9);
  EXPECT_EQ(Pieces().size(), 4u);
  h.Seconds(0.15);  // 2 s after the hit
  EXPECT_TRUE(Pieces().empty());
  EXPECT_NE(h.Find("Target"), nullptr);
}

// The tag decides: the same shot at the same box leaves an object tagged Enemy active, with
// neither explosion nor wreck.
TEST_F(RocketWreck, AnythingElseIsNotWrecked) {
  Shoot("Enemy");
  h.Seconds(0.5);
  EXPECT_TRUE(h.Find("Target")->activeSelf());
  EXPECT_TRUE(Pieces().empty());
  EXPECT_EQ(h.Find("CarBoom"), nullptr);
}

}  // namespace
