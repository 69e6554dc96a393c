// The cut scenes' shot timings and hand-over, the camera follow's smoothing and presets, and the
// closing animation's turn of variants.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/cinematics/CUT_SCENES1.h"
#include "game/cinematics/CUT_SCENES2.h"
#include "game/cinematics/RandomFinalAnim.h"
#include "game/cinematics/SmoothFollow.h"
#include "game/level/GamePlayController.h"

using engine::GameObject;

namespace {

// Level 1's opening: six shots on the cut scene object that skippp hides, and the ground enemies
// that skippp brings in.
class OpeningCutScene : public ::testing::Test {
 protected:
  // Declared first and therefore destroyed last, after the Refs that point into its scene.
  engine::test::Harness h;
  engine::Ref<GameObject> cutscene, ground;
  std::array<engine::Ref<GameObject>, 6> shots;

  void SetUp() override {
    // With steps of 0.05 s the first frame ends at t = 0.05, which is the offset the timing test
    // adds to its rows.
    h.dt = 0.05f;
    h.Fixture([this] {
      GameObject& c = GameObject::Create("Cutscene");
      cutscene = &c;
      CUT_SCENES2& cs = c.AddComponent<CUT_SCENES2>();
      // Pointers to the six separately named fields let the loop below wire shot i to its field by
      // index.
      engine::Ref<GameObject>* fields[6] = {&cs.scene1, &cs.scene2, &cs.scene3,
                                            &cs.scene4, &cs.scene5, &cs.scene6};
      for (size_t i = 0; i < shots.size(); ++i) {
        GameObject& shot = GameObject::Create("Shot" + std::to_string(i + 1), &c.transform());
        // Only the first shot starts on; the other five appear only if the sequence switches them
        // on.
        shot.SetActive(i == 0);
        shots[i] = &shot;
        *fields[i] = &shot;
      }
      GameObject& g = GameObject::Create("Ground");
      g.SetActive(false);
      ground = &g;
      // The controller lives outside the cut scene object, so it stays active when that object is
      // hidden.
      GamePlayController& gc = GameObject::Create("GamePlay").AddComponent<GamePlayController>();
      gc.cutscene = &c;
      gc.Groundenemies = &g;
    });
  }
  int shown() {
    int which = 0;
    // The first active shot stores its number and a second turns it into -1. Further ones keep it
    // there, since -1 counts as true: shots 2 and 5 on give 2, then -1.
    for (size_t i = 0; i < shots.size(); ++i)
      if (shots[i]->activeSelf()) which = which ? -1 : static_cast<int>(i + 1);
    return which;  // 0 none, -1 more than one
  }
};

TEST_F(OpeningCutScene, ShotsFollowEachOtherAtTheirTimesAndHandOverAt27Seconds) {
  // The sequence starts in the first frame (t = 0.05); each row is checked just after the time.
  struct Row {
    double at;
    int shot;
  };
  // The rows stand 0.1 s either side of each change, at 4, 8, 13, 20 and 24 s; the last one is
  // just before the end at 27 s. They must stay in ascending order because the loop only runs time
  // forward.
  const Row rows[] = {{3.9, 1},  {4.1, 2},  {7.9, 2},  {8.1, 3},  {12.9, 3}, {13.1, 4},
                      {19.9, 4}, {20.1, 5}, {23.9, 5}, {24.1, 6}, {26.9, 6}};
  for (const Row& r : rows) {
    while (engine::Time::time() < r.at + h.dt) h.Frames(1);
    EXPECT_EQ(shown(), r.shot) << "at " << r.at << " s";
  }
  EXPECT_TRUE(cutscene->activeSelf());
  EXPECT_FALSE(ground->activeSelf());
  // From about 26.95 s this passes 27.05 s, the end of the sequence counted from its first frame.
  h.Seconds(0.2);
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(cutscene->activeSelf());
  EXPECT_TRUE(ground->activeSelf());
}

TEST_F(OpeningCutScene, SkippingStopsTheShotsAndTheirHandOver) {
  // Ten seconds in, shot 3 is on, as it runs from 8 to 13 s.
  h.Seconds(10);
  GamePlayController::instance->skippp();
  EXPECT_FALSE(cutscene->activeSelf());
  // Switched off again by hand, so that a late hand-over from the sequence would show by turning
  // it back on. The 30 s that follow outlast the 17 s the sequence had left.
  ground->SetActive(false);
  h.Seconds(30);
  // Nothing came back: the sequence stopped with its object.
  EXPECT_FALSE(ground->activeSelf());
  // activeSelf() reads the shot's own flag and not its parent's, so shot 3 still counts as on
  // under the hidden cut scene object.
  EXPECT_EQ(shown(), 3);
}

class ShotList : public ::testing::Test {
 protected:
  engine::test::Harness h;
  std::vector<engine::Ref<GameObject>> cams;

  void Play(int cameras, std::vector<float> times) {
    h.dt = 0.1f;
    h.Fixture([&] {
      GameObject& owner = GameObject::Create("Cuts");
      CUT_SCENES1& cs = owner.AddComponent<CUT_SCENES1>();
      for (int i = 0; i < cameras; ++i) {
        GameObject& cam = GameObject::Create("Cam" + std::to_string(i));
        // All cameras start off, so a '1' in pattern() is the sequence's doing.
        cam.SetActive(false);
        cams.emplace_back(&cam);
        cs.cameras.emplace_back(&cam);
      }
      cs.time = times;
    });
  }
  // One character per camera in list order: "010" means that only the second of three is on.
  std::string pattern() {
    std::string s;
    for (auto& c : cams) s += c->activeSelf() ? '1' : '0';
    return s;
  }
};

TEST_F(ShotList, EachShotHoldsItsTimeAndTheLastStaysOn) {
  Play(3, {1, 2, 0.5f});
  h.Frames(1);
  EXPECT_EQ(pattern(), "100");
  // The first shot starts at 0.1 s and holds for 1 s, so this lands just after the change. The
  // next 2 s likewise land just after the second shot ends.
  h.Seconds(1.05);
  EXPECT_EQ(pattern(), "010");
  h.Seconds(2);
  EXPECT_EQ(pattern(), "001");
  // Far longer than the last shot's 0.5 s, which shows that its time running out does not switch
  // it off.
  h.Seconds(5);
  EXPECT_EQ(pattern(), "001");
}

TEST_F(ShotList, OneCameraIsShownAndLeftOn) {
  Play(1, {1});
  h.Seconds(3);
  EXPECT_EQ(pattern(), "1");
}

TEST_F(ShotList, AShortTimeListStopsAtTheFirstShotWithoutATime) {
  // Camera 0 holds for its 1 s, then camera 1 comes on; with no second time in the list it stays
  // on and camera 2 is never reached.
  Play(3, {1});
  h.Seconds(5);
  EXPECT_EQ(pattern(), "010");
}

TEST_F(ShotList, NoCamerasDoNothing) {
  Play(0, {});
  h.Seconds(1);
  EXPECT_EQ(pattern(), "");
}

TEST(FinalAnimation, EnablingsAnywherePlayTheVariantsInTurn) {
  engine::test::Harness h;
  std::array<engine::Ref<RandomFinalAnim>, 2> picks;
  h.Fixture([&] {
    for (int i = 0; i < 2; ++i) {
      GameObject& g = GameObject::Create("Hero" + std::to_string(i));
      // Switched off before the component is added, so that building the scene does not use up a
      // variant and anim is set by the first enabling.
      g.SetActive(false);
      RandomFinalAnim& r = g.AddComponent<RandomFinalAnim>();
      r.anim = &g.AddComponent<engine::Animator>();
      picks[static_cast<size_t>(i)] = &r;
    }
  });
  // Hero 0's second enabling must give 2; a count kept per object would give 1. The fifth wraps
  // from 3 back to 0, and hero 1 comes twice running to show that the turn does not depend on
  // alternating.
  const int order[] = {0, 1, 0, 1, 1};
  const int expected[] = {0, 1, 2, 3, 0};
  for (int k = 0; k < 5; ++k) {
    RandomFinalAnim& r = *picks[static_cast<size_t>(order[k])];
    r.gameObject().SetActive(true);
    EXPECT_EQ(r.anim->GetInteger("Index"), expected[k]) << "enabling " << k + 1;
    // Needed for the next SetActive(true) on the same object to be a real enabling.
    r.gameObject().SetActive(false);
  }
}

class Follow : public ::testing::Test {
 protected:
  engine::test::Harness h;
  engine::Ref<SmoothFollow> follow;
  engine::Ref<GameObject> target, other;

  void SetUp() override {
    h.Fixture([this] {
      GameObject& t = GameObject::Create("Target");
      target = &t;
      other = &GameObject::Create("Other");
      GameObject& cam = GameObject::Create("Camera");
      // target is left unset here; each test assigns it, or relies on its absence.
      SmoothFollow& f = cam.AddComponent<SmoothFollow>();
      f.playercam = &t;
      // A different object from the other two presets, so that a preset picking the wrong field
      // shows up in the target check.
      f.playercam1 = other;
      f.truck_camrotation = &t;
      follow = &f;
    });
  }
  float yaw() { return follow->transform().eulerAngles().y; }
};

TEST_F(Follow, TurnsTheShortWayRound) {
  follow->target = target;
  h.Seconds(3);  // settle behind the target at yaw 0
  // Compared through DeltaAngle because a yaw of 359 is one degree from 0, not 359.
  EXPECT_NEAR(engine::math::DeltaAngle(yaw(), 0), 0, 0.5f);
  target->transform().SetEulerAngles({0, 350, 0});
  h.Frames(1);
  // Ten degrees to go the short way: a small step down from 0, never up towards 350 the long way.
  const float step = engine::math::DeltaAngle(0, yaw());
  EXPECT_LT(step, 0);
  // The step must also stay short of the full ten degrees: the turn is smoothed, not a jump.
  EXPECT_GT(step, -10);
  h.Seconds(5);
  EXPECT_NEAR(engine::math::DeltaAngle(yaw(), 350), 0, 0.5f);
}

TEST_F(Follow, StaysBehindAndAboveAndLooksAtTheTarget) {
  follow->target = target;
  target->transform().SetPosition({4, 1, 2});
  h.Seconds(6);
  const engine::Vector3 at = follow->transform().position();
  EXPECT_NEAR(at.x, 4, 0.05f);
  // The follow's own distance of 5 and height of 2 apply here, as the test sets neither: a target
  // at (4, 1, 2) facing +z puts the camera at (4, 3, -3).
  EXPECT_NEAR(at.z, 2 - 5, 0.05f);
  EXPECT_NEAR(at.y, 1 + 2, 0.05f);
  const engine::Vector3 look = engine::math::Normalized(target->transform().position() - at);
  // A dot product above 0.9999 allows less than one degree between the view and the line to the
  // target.
  EXPECT_GT(glm::dot(follow->transform().forward(), look), 0.9999f);
}

TEST_F(Follow, WithoutATargetTheCameraStandsStill) {
  follow->transform().SetPosition({1, 2, 3});
  h.Seconds(1);
  EXPECT_EQ(follow->transform().position(), engine::Vector3(1, 2, 3));
}

TEST_F(Follow, PresetsReplaceTargetDistanceAndHeightAtOnce) {
  struct Preset {
    const char* op;
    engine::Ref<GameObject> target;
    float distance, height;
  };
  const Preset presets[] = {{"player_cams", target, 0, 0},
                            {"player_cams1", other, 9, 3},
                            {"Truck_Cam_rotation", target, 4.52f, 1.79f}};
  // No frame runs between the call and the checks, so the values must be set within the call
  // itself. The expected target changes with each row, so one left over from the row before would
  // fail.
  for (const Preset& p : presets) {
    ASSERT_TRUE(follow->CallOperation(p.op)) << p.op;
    EXPECT_EQ(follow->target.Get(), p.target.Get()) << p.op;
    EXPECT_FLOAT_EQ(follow->distance, p.distance) << p.op;
    EXPECT_FLOAT_EQ(follow->height, p.height) << p.op;
  }
  follow->CameraSwitch(other.Get(), 12, 4);
  EXPECT_EQ(follow->target.Get(), other.Get());
  EXPECT_FLOAT_EQ(follow->distance, 12);
  EXPECT_FLOAT_EQ(follow->height, 4);
}

}  // namespace
