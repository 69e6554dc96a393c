// The tutorial's steps: each hides the hint and pulse before it and unlocks and highlights the
// next control; the attack steps bring the enemy groups in and the last one lets the clock run.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "game/level/TimeController.h"
#include "game/player/TutorialController.h"
#include "packages/tween/TweenScale.h"

using engine::GameObject;

namespace {

class Tutorial : public ::testing::Test {
 protected:
  engine::test::Harness h;
  engine::Ref<TutorialController> t;
  std::map<std::string, engine::Ref<GameObject>> o;

  void SetUp() override {
    h.Fixture([this] {
      auto make = [this](const std::string& name, bool active, GameObject* parent = nullptr) -> GameObject& {
        GameObject& g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        g.SetActive(active);
        o[name] = &g;
        return g;
      };
      auto control = [&](const std::string& name, bool active, bool pulsing, bool interactable,
                         GameObject* parent = nullptr) {
        GameObject& g = make(name, active, parent);
        g.AddComponent<engine::Button>().SetInteractable(interactable);
        g.AddComponent<packages::tween::TweenScale>().SetEnabled(pulsing);
      };
      GameObject& attacks = make("Attacks", true);
      // The authored start: the rocket hint and pulse on, the placeholder shown, the rest locked.
      make("rocketIndication", true);
      control("rocketBt", true, true, true);
      make("bulletDummy", true);
      control("bulletBt", false, true, true);
      make("bulletIndication", true);
      control("attack1Bt", true, false, false, &attacks);
      make("attack1Indication", false);
      control("attack2Bt", true, false, false, &attacks);
      make("attack2Indication", false);
      control("carBt", true, false, false);
      make("carIndication", false);
      control("roboBt", false, false, false);
      make("roboIndication", false);
      make("crosshair", true);
      make("enemies1", true);
      make("enemies2", false);
      make("enemies3", false);
      TutorialController& c = GameObject::Create("Tutorial").AddComponent<TutorialController>();
      c.rocketIndication = o["rocketIndication"];
      c.rocketBt = o["rocketBt"];
      c.bulletDummy = o["bulletDummy"];
      c.bulletBt = o["bulletBt"];
      c.bulletIndication = o["bulletIndication"];
      c.attack1Bt = o["attack1Bt"];
      c.attack1Indication = o["attack1Indication"];
      c.attack2Bt = o["attack2Bt"];
      c.attack2Indication = o["attack2Indication"];
      c.carBt = o["carBt"];
      c.carIndication = o["carIndication"];
      c.roboBt = o["roboBt"];
      c.roboIndication = o["roboIndication"];
      c.crosshair = o["crosshair"];
      c.enemies1 = o["enemies1"];
      c.enemies2 = o["enemies2"];
      c.enemies3 = o["enemies3"];
      t = &c;
    });
    h.Frames(1);
  }
  bool shown(const char* n) { return o[n]->activeInHierarchy(); }
  bool pulsing(const char* n) { return o[n]->GetComponent<packages::tween::TweenScale>()->enabled(); }
  bool unlocked(const char* n) { return o[n]->GetComponent<engine::Button>()->interactable(); }
};

TEST_F(Tutorial, StepsRunInTheirOrderOneControlAtATime) {
  EXPECT_EQ(TutorialController::instance.Get(), t.Get());
  EXPECT_TRUE(TimeController::isGamePaused);  // held from its first run

  struct Row {
    const char* step;
    const char* shownHint;   // the hint now on
    const char* hiddenHint;  // the hint of the step before, now off
    const char* pulse;       // the control now highlighted
    const char* stopped;     // the control whose pulse stopped
    const char* enemies;     // the group that came in, if any
  };
  const Row rows[] = {
      {"OnBulletBt", nullptr, "rocketIndication", "bulletBt", "rocketBt", nullptr},
      {"OnAttack1Bt", "attack1Indication", "bulletIndication", "attack1Bt", "bulletBt", "enemies2"},
      {"OnAttack2Bt", "attack2Indication", "attack1Indication", "attack2Bt", "attack1Bt", "enemies3"},
      {"OnCarBt", "carIndication", "attack2Indication", "carBt", "attack2Bt", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step);
    const bool e2 = shown("enemies2"), e3 = shown("enemies3");
    ASSERT_TRUE(t->CallOperation(r.step));
    if (r.shownHint) EXPECT_TRUE(shown(r.shownHint));
    EXPECT_FALSE(shown(r.hiddenHint));
    EXPECT_TRUE(shown(r.pulse));
    EXPECT_TRUE(pulsing(r.pulse));
    EXPECT_TRUE(unlocked(r.pulse));
    EXPECT_FALSE(pulsing(r.stopped));
    if (r.enemies) EXPECT_TRUE(shown(r.enemies));
    if (!r.enemies) {  // the other steps leave the enemies alone
      EXPECT_EQ(shown("enemies2"), e2);
      EXPECT_EQ(shown("enemies3"), e3);
    }
  }
  EXPECT_FALSE(shown("bulletDummy"));
  EXPECT_TRUE(TimeController::isGamePaused);

  t->OnRoboBt();
  // Only the robot button is left highlighted; the attacks' group and the crosshair are gone.
  EXPECT_FALSE(shown("carBt"));
  EXPECT_TRUE(shown("roboBt"));
  EXPECT_TRUE(pulsing("roboBt"));
  EXPECT_TRUE(unlocked("roboBt"));
  EXPECT_TRUE(shown("roboIndication"));
  EXPECT_FALSE(o["Attacks"]->activeSelf());
  EXPECT_FALSE(shown("crosshair"));

  t->StartTime();
  EXPECT_FALSE(TimeController::isGamePaused);
  for (const char* g : {"enemies1", "enemies2", "enemies3"}) EXPECT_FALSE(shown(g)) << g;
  // The end gives back both form buttons the player learned, CAR and the car's ROBOT.
  for (const char* b : {"carBt", "roboBt"}) {
    EXPECT_TRUE(shown(b)) << b;
    EXPECT_TRUE(unlocked(b)) << b;
  }
}

TEST_F(Tutorial, StartTimeClearsEveryEnemyGroupWhereverThePlayerIsAndStepsOutOfOrderJustApply) {
  // Straight to the car step: its own actions, the earlier hints stay where they were.
  t->OnCarBt();
  EXPECT_TRUE(pulsing("carBt"));
  EXPECT_TRUE(shown("rocketIndication"));
  EXPECT_FALSE(shown("enemies2"));
  t->StartTime();
  for (const char* g : {"enemies1", "enemies2", "enemies3"}) EXPECT_FALSE(shown(g)) << g;
  EXPECT_FALSE(TimeController::isGamePaused);
}

TEST_F(Tutorial, MissingObjectsAreLoggedNotFatal) {
  t->roboBt.Reset();
  t->attack1Bt.Reset();
  t->OnRoboBt();
  t->OnAttack1Bt();
  EXPECT_FALSE(shown("carBt"));
}

}  // namespace
