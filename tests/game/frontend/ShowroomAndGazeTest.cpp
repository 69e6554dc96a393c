// The showroom orbit, the background slideshow and the gaze selector on small fixtures.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "game/frontend/MainMenu_Controller.h"
#include "game/frontend/SwapMenuBg.h"
#include "game/frontend/VRSelectScript.h"

namespace {

using engine::GameObject;

// Puts the camera at (0, 2, -6) with the vehicle root at the origin, so the orbit point is (0, 2,
// 0) and the distance to hold is 6.
class Showroom : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([&] {
      GameObject& root = GameObject::Create("VehicleRoot");
      GameObject& cam = GameObject::Create("Main Camera");
      cam.SetTag("MainCamera");
      cam.transform().SetPosition({0, 2, -6});
      camera = &cam.AddComponent<engine::Camera>();
      // Starts between the two zoom limits, 50 while dragging and 60 at idle, so a change in
      // either direction shows.
      camera->fieldOfView = 55;
      orbit = &cam.AddComponent<MainMenu_Controller>();
      orbit->vehicleRoot = &root.transform();
    });
    h.Frames(1);
  }
  // Members are destroyed in reverse order, so the refs below go before the harness that runs
  // their objects.
  engine::test::Harness h;
  engine::Ref<engine::Camera> camera;
  engine::Ref<MainMenu_Controller> orbit;
};

TEST_F(Showroom, DraggingSpinsAndZoomsInAndLettingGoEasesBackToTheIdleOrbit) {
  engine::Input::InjectMouseButton(0, true);
  engine::Input::SetAxis("Mouse X", 7);  // clamped to 2
  h.Seconds(3);
  // The clamped 2 times 5 gives 10; an unclamped 7 would give 35.
  EXPECT_NEAR(orbit->x, 2 * 5, 0.05);
  EXPECT_LT(camera->fieldOfView, 52);
  EXPECT_GE(camera->fieldOfView, 50);
  // The camera keeps its distance to the point it orbits.
  EXPECT_NEAR(engine::math::Distance(camera->transform().position(), {0, 2, 0}), 6, 1e-3);

  engine::Input::InjectMouseButton(0, false);
  engine::Input::SetAxis("Mouse X", 0);
  // Long enough for both values to settle; the view ends at 60, wider than the 55 it started with.
  h.Seconds(12);
  EXPECT_NEAR(orbit->x, 0.1f, 1e-3);  // 0.1 degrees per frame at the default speed
  EXPECT_NEAR(camera->fieldOfView, 60, 0.1);
}

class Slideshow : public ::testing::Test {
 protected:
  void Build(std::vector<std::string> pictures) {
    h.Fixture([&, pictures] {
      GameObject& g = GameObject::Create("Bg");
      auto& image = g.AddComponent<engine::Image>();
      auto& s = g.AddComponent<SwapMenuBg>();
      s.bg = &image;
      s.menuBg = pictures;
      slides = &s;
    });
    h.Frames(1);
  }
  std::string Shown() { return slides->bg->sprite; }
  engine::test::Harness h;
  engine::Ref<SwapMenuBg> slides;
};

TEST_F(Slideshow, APictureEveryFiveSecondsFromTheFirstEachTimeItIsEnabled) {
  Build({"a", "b", "c"});
  EXPECT_EQ(Shown(), "a");
  // The extra 0.05 seconds puts the checks just past a change, at about 5.05, 10.05, 15.05 and
  // 20.05.
  h.Seconds(5.05);
  EXPECT_EQ(Shown(), "b");
  h.Seconds(5);
  EXPECT_EQ(Shown(), "c");
  h.Seconds(5);
  EXPECT_EQ(Shown(), "a");
  h.Seconds(5);
  EXPECT_EQ(Shown(), "b");
  slides->gameObject().SetActive(false);
  // Twenty seconds would be four changes, from b to c, a, b, c, so a running timer would show up
  // as c.
  h.Seconds(20);
  EXPECT_EQ(Shown(), "b");  // stands still while disabled
  slides->gameObject().SetActive(true);
  // No frame runs after enabling, so the first picture has to be set by the enabling itself.
  EXPECT_EQ(Shown(), "a");
}

TEST_F(Slideshow, NoPicturesIsLoggedAndShowsNothing) {
  // Clears older messages, so the warning found below comes from this build.
  engine::log::ClearRecent();
  Build({});
  h.Seconds(6);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(engine::log::Contains("SwapMenuBg on 'Bg': no pictures to show", engine::LogLevel::Warning));
}

class Gaze : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder runs when scene 0 loads, so gaze is not set before LoadScene. The second scene
    // is empty and serves to show, by its index 1, that the load happened.
    h.engine().SetBuildList({{"Start", [this] { BuildStart(); }}, {"_Drone_VR", [] {}}});
    h.LoadScene(0);
    h.Frames(1);
  }
  void BuildStart() {
    GameObject& target = GameObject::Create("Target");
    target.SetTag("Respawn");
    target.transform().SetPosition({0, 0, 10});
    target.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    GameObject& other = GameObject::Create("Wall");
    other.transform().SetPosition({10, 0, 0});
    // The wall has a collider but no tag, so looking at it shows that a hit alone does not count.
    other.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    GameObject& head = GameObject::Create("Head");
    gaze = &head.AddComponent<VRSelectScript>();
    GameObject& l = GameObject::Create("Left");
    GameObject& r = GameObject::Create("Right");
    gaze->circleLoad_left = &l.AddComponent<engine::Image>();
    gaze->circleLoad_right = &r.AddComponent<engine::Image>();
  }
  void Look(engine::Vector3 at) { gaze->transform().LookAt(at); }
  int Scene() { return h.engine().activeScene().buildIndex; }
  engine::test::Harness h;
  engine::Ref<VRSelectScript> gaze;
};

TEST_F(Gaze, TwoSecondsOnTheTargetFillTheRingsAndLoadTheDroneSceneTwoSecondsLater) {
  Look({0, 0, 10});
  h.Seconds(1);
  EXPECT_NEAR(gaze->buttonFill, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(gaze->circleLoad_left->fillAmount(), gaze->buttonFill);
  EXPECT_FLOAT_EQ(gaze->circleLoad_right->fillAmount(), gaze->buttonFill);
  h.Seconds(1.05);
  // About 0.05 seconds into a new fill of 2 seconds, so near 0.025.
  EXPECT_LT(gaze->buttonFill, 0.1f);  // reached 1, and starts over while the load waits
  EXPECT_EQ(Scene(), 0);
  // 4.1 seconds in all: 2 to fill and 2 of waiting.
  h.Seconds(2.05);
  EXPECT_EQ(Scene(), 1);
}

TEST_F(Gaze, LookingAwayEmptiesBothRingsInTheSameFrame) {
  Look({0, 0, 10});
  // Leaves the rings at about 0.75, short of the 1 that starts a load.
  h.Seconds(1.5);
  Look({10, 0, 0});  // something without the tag
  h.Frames(1);
  EXPECT_EQ(gaze->buttonFill, 0);
  EXPECT_EQ(gaze->circleLoad_left->fillAmount(), 0);
  EXPECT_EQ(gaze->circleLoad_right->fillAmount(), 0);
  h.Seconds(5);
  EXPECT_EQ(Scene(), 0);
}

TEST_F(Gaze, ASceneTheBuildDoesNotHoldIsLoggedAndThePlayerStays) {
  engine::log::ClearRecent();
  // Started by name, without a gaze, and run just past its two-second wait.
  gaze->StartCoroutine("LoadLevel", engine::OpArg(std::string("Nowhere")));
  h.Seconds(2.1);
  EXPECT_EQ(Scene(), 0);
  EXPECT_TRUE(engine::log::Contains("VRSelectScript: the build has no scene named \"Nowhere\"; staying here",
                                    engine::LogLevel::Warning));
}

}  // namespace
