/*
 * Loads the gameplay scene for a chosen level and checks what the level controller makes of it:
 * the start itself, the cut scene, the health bar, the shown controls, the sounds and the weapon
 * keys rotated when the scene is left. A test first changes setup or the stored keys, then calls
 * Load, because the scene is built from those values. After that it works on the live objects in
 * rig and moves time on with Seconds or h.Frames before it looks again. Changes of form, cut scene
 * and dialogs run on game time, so the waits are chosen to fall just before or just after a known
 * moment.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/GameplayFixture.h"
#include "game/frontend/ModeSelectionController.h"
#include "game/level/cutit.h"
#include "game/progress/GlobalScripts.h"

using namespace gametest;
using engine::GameObject;

namespace {

// Adds nothing to the fixture; it gives the plain level tests a suite name apart from the
// parameterised ones.
class LevelSetUp : public GameplayTest {};

TEST_F(LevelSetUp, ActivatesTheChosenLevelAndPlacesTheRobotAtItsStart) {
  Load(3);
  GamePlayController& gc = *rig.controller;
  // Levels count from 1 and the arrays from 0, so level 3 is rig.levels[2]. The loop also proves
  // that no other level was left switched on.
  for (int level = 1; level <= kLevels; ++level)
    EXPECT_EQ(rig.levels[level - 1]->activeSelf(), level == 3) << "level " << level;
  EXPECT_TRUE(rig.enemies->activeSelf());
  EXPECT_EQ(gc.currentPlayer.Get(), rig.forms[0].Get());
  EXPECT_EQ(gc.currentScore, 0);
  EXPECT_EQ(rig.scoreText->text(), "0");
  EXPECT_EQ(rig.targetText->text(), "900");

  // The expected x differs by level, 30 here and 50 for level 5 further down, so a robot placed at
  // another level's start would fail.
  const engine::Transform& robot = rig.forms[0]->transform();
  EXPECT_NEAR(robot.position().x, 30, 1e-4);
  EXPECT_NEAR(robot.position().y, 0.5, 1e-4);
  EXPECT_NEAR(robot.eulerAngles().y, 45, 1e-3);

  // Held only around the activation of the level.
  EXPECT_FALSE(TimeController::isGamePaused);
  // FieldOf hands the field over as text, which is why numbers and flags are compared with
  // strings.
  EXPECT_EQ(FieldOf(gc, "maxHealth"), "100");
  EXPECT_EQ(rig.map->player.Get(), &rig.forms[0]->transform());
}

// A vehicle start opens with the robot's change into the vehicle; the controls come at its end.
struct FormCase {
  // Index into rig.forms and rig.formCams: 0 is the robot, 1 the car, 2 the bike. The ui flags
  // line up with the four entries of rig.formUi, of which the car shows two, 1 and 3.
  int32_t form;
  std::array<bool, 4> ui;
};
std::ostream& operator<<(std::ostream& o, const FormCase& c) { return o << "form " << c.form; }
class StartForm : public GameplayTest, public testing::WithParamInterface<FormCase> {};

TEST_P(StartForm, ShowsTheControlsOfTheStartingFormAndTheMinimap) {
  const FormCase& c = GetParam();
  // Index 4 is level 5. It has to be set before Load, which starts the level in that form.
  setup.startForms[4] = c.form;
  Load(5);
  EXPECT_EQ(rig.controller->currentPlayer.Get(), rig.forms[c.form].Get());
  // A vehicle start already names the vehicle as current player while its object and all four
  // control sets are still hidden. A robot start has no change to play and goes straight to the
  // checks after this block.
  if (c.form != 0) {
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(rig.formUi[i]->activeSelf()) << "playerUi " << i;
    EXPECT_FALSE(rig.forms[c.form]->activeSelf());
    // The two changes differ in length, so the car is looked at after 3.25 s and the bike after
    // 4.15 s.
    Seconds(c.form == 1 ? 3.25 : 4.15);
    EXPECT_TRUE(rig.forms[c.form]->activeSelf());
    EXPECT_NEAR(rig.forms[c.form]->transform().position().y, 1.5, 1e-4);  // offset above the start
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.formUi[i]->activeSelf(), c.ui[i]) << "playerUi " << i;
  for (auto& shared : rig.otherControls) EXPECT_TRUE(shared->activeSelf());
  EXPECT_EQ(rig.map->rectScale(), engine::Vector3(0.75f, 0.75f, 1));
  EXPECT_EQ(rig.map->player.Get(), &rig.forms[c.form]->transform());
  EXPECT_NEAR(rig.forms[c.form]->transform().position().x, 50, 1e-4);
  EXPECT_EQ(FieldOf(*rig.controller, "maxHealth"), "100");
}

INSTANTIATE_TEST_SUITE_P(Forms, StartForm,
                         testing::Values(FormCase{0, {true, false, false, false}},
                                         FormCase{1, {false, true, false, true}},
                                         FormCase{2, {false, false, true, false}}));

TEST_F(LevelSetUp, LevelOneOpensOnItsCutSceneAndCutitEndsItAtThirtySeconds) {
  Load(1);
  EXPECT_FALSE(rig.forms[0]->activeSelf());
  EXPECT_FALSE(rig.formCams[0]->activeSelf());
  EXPECT_TRUE(rig.cutscene->activeSelf());
  EXPECT_FALSE(rig.cf2panel->activeSelf());
  EXPECT_FALSE(rig.groundEnemies->activeSelf());
  EXPECT_TRUE(rig.levels[0]->activeSelf());
  // Counted after loading, so that the difference at the end is the one request made when the cut
  // scene ends.
  const int adsBefore = ADManager::instance->interstitialRequests;

  // 29.8 s and the 0.4 s below enclose the 30 s mark: still running at 29.8, over by 30.2.
  // Changing cutit's delay means moving both waits.
  Seconds(29.8);
  EXPECT_TRUE(rig.cutscene->activeSelf());
  EXPECT_FALSE(rig.forms[0]->activeSelf());

  Seconds(0.4);
  EXPECT_FALSE(rig.cutscene->activeSelf());
  EXPECT_TRUE(rig.cf2panel->activeSelf());
  EXPECT_TRUE(rig.forms[0]->activeSelf());
  EXPECT_TRUE(rig.formCams[0]->activeSelf());
  EXPECT_TRUE(rig.groundEnemies->activeSelf());
  EXPECT_EQ(ADManager::instance->interstitialRequests, adsBefore + 1);
}

TEST_F(LevelSetUp, OnceTheCutSceneHasEndedALaterSkipppChangesNothing) {
  Load(1);
  h.Frames(1);  // cutit, woken with the cut scene, has had its first run
  // Makes sure the timed end is really pending; otherwise the long wait below would prove nothing
  // about it.
  EXPECT_TRUE(rig.cutscene->GetComponent<cutit>()->IsInvoking("cut"));
  rig.controller->skippp();  // the cut scene's own end
  EXPECT_TRUE(rig.forms[0]->activeSelf());
  const int adsAfterFirst = ADManager::instance->interstitialRequests;
  // The player is in the car when cutit's 30 s come round, and SKIP is pressed once more.
  rig.controller->Transformation("Car");
  // Long enough for the change into the car to finish. With the 27 s that follow it makes 30.3 s,
  // past cutit's 30 s, so the checks at the end cover both the timer and the second skippp.
  Seconds(3.3);
  ASSERT_TRUE(rig.forms[1]->activeSelf());
  Seconds(27);
  rig.controller->skippp();
  EXPECT_FALSE(rig.forms[0]->activeSelf());
  EXPECT_FALSE(rig.formCams[0]->activeSelf());
  EXPECT_TRUE(rig.forms[1]->activeSelf());
  EXPECT_EQ(ADManager::instance->interstitialRequests, adsAfterFirst);
}

// Ending the cut scene also requests an interstitial, as counted above; having no manager to ask
// must not keep the robot hidden.
TEST_F(LevelSetUp, SkipppWithoutAnAdManagerStillEndsTheCutScene) {
  setup.withAds = false;
  Load(1);
  rig.controller->skippp();
  EXPECT_TRUE(rig.forms[0]->activeSelf());
  EXPECT_FALSE(rig.cutscene->activeSelf());
}

TEST_F(LevelSetUp, OtherLevelsKeepTheRobotAndGroundEnemiesShown) {
  Load(2);
  EXPECT_TRUE(rig.forms[0]->activeSelf());
  EXPECT_FALSE(rig.cutscene->activeSelf());
  EXPECT_TRUE(rig.groundEnemies->activeSelf());
  EXPECT_TRUE(rig.cf2panel->activeSelf());
}

// The tier pickers can leave 0 or 11..15 in CurrLevelIndex.
struct IndexCase {
  int32_t stored;
  int usedLevel;
  const char* clock;
};
std::ostream& operator<<(std::ostream& o, const IndexCase& c) { return o << "CurrLevelIndex " << c.stored; }
class OutOfRangeLevel : public GameplayTest, public testing::WithParamInterface<IndexCase> {};

// The clamped value serves for look-ups alone: 0 and -3 use level 1, 11 and 15 use level 10, while
// CurrLevelIndex keeps what was stored.
TEST_P(OutOfRangeLevel, IsClampedForTheTablesWithAWarningAndKept) {
  const IndexCase& c = GetParam();
  Load(c.stored);
  for (int level = 1; level <= kLevels; ++level)
    EXPECT_EQ(rig.levels[level - 1]->activeSelf(), level == c.usedLevel) << "level " << level;
  EXPECT_TRUE(engine::log::Contains("CurrLevelIndex " + std::to_string(c.stored), engine::LogLevel::Warning));
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.stored);
  EXPECT_EQ(rig.targetText->text(), "900");
  // The clock's text is written once it runs, so the test switches it on and gives it a frame. The
  // index is compared again afterwards, because the clock must not write the clamped value back
  // either.
  rig.clock->SetEnabled(true);
  h.Frames(1);
  EXPECT_EQ(rig.timeText->text(), c.clock);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, c.stored);
}

INSTANTIATE_TEST_SUITE_P(TierPickerValues, OutOfRangeLevel,
                         testing::Values(IndexCase{0, 1, "05:00"}, IndexCase{11, 10, "07:30"},
                                         IndexCase{15, 10, "07:30"}, IndexCase{-3, 1, "05:00"}));

TEST_F(LevelSetUp, TargetAlreadyReachedOpensTheSuccessDialogAtOnce) {
  // Index 1 is level 2. With a target of 0 the starting score of 0 already meets it.
  setup.targets[1] = 0;
  h.SetKey("Mode", 1);
  h.SetKey("LevelLock1", 2);
  Load(2);
  // Coins and the level lock are checked before any time passes: the reward is booked during
  // loading, not when the dialog appears.
  EXPECT_EQ(h.Key("Coins"), 1000);
  EXPECT_EQ(h.Key("LevelLock1"), 3);
  EXPECT_EQ(FieldOf(*rig.dialogs, "diaCalled"), "true");
  // The victory animation is out after 2.1 s and the success dialog after 6.6 s in all, by which
  // point game time is stopped.
  Seconds(2.1);
  EXPECT_TRUE(rig.victoryAnim->activeSelf());
  Seconds(4.5);
  EXPECT_TRUE(rig.success->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  // The latch set before the dialogs' own first run still holds.
  rig.dialogs->Dia_Success();
  EXPECT_EQ(h.Key("Coins"), 1000);
}

// The bar is the form that is out against that form's own full armour: a car-start level's
// robot at 100 is a full bar, not a quarter of the car's 400.
struct BarCase {
  // The expected fill is (maximum - damage) / maximum for the form that is out. The car hit for
  // 100 gives 300 / 400 = 0.75, and the robot hit for 50 gives 50 / 100 = 0.5.
  const char* what;
  int32_t startForm;
  std::vector<const char*> changes;  // form changes played in turn
  int32_t damage;                    // then taken by the form that is out
  float fill;
};
std::ostream& operator<<(std::ostream& o, const BarCase& c) { return o << c.what; }
class HealthBar : public GameplayTest, public testing::WithParamInterface<BarCase> {};

TEST_P(HealthBar, ShowsTheCurrentFormAgainstItsOwnMaximum) {
  const BarCase& c = GetParam();
  // Full armour by form index: robot 100, car 400, bike 200. Three different values make a bar
  // measured against the wrong form show up.
  setup.formHP = {100, 400, 200};
  setup.startForms[1] = c.startForm;
  Load(2);
  Seconds(4.3);  // a vehicle start plays its change first
  for (const char* form : c.changes) {
    rig.controller->Transformation(form);
    // Longer than either change, so one is over before the next is asked for and before the
    // visible form is looked up.
    Seconds(4.3);
  }
  // The form is found by what is visible, not through currentPlayer. The assertion stops the test
  // before a null pointer is used if nothing is out.
  DamageManager* out = nullptr;
  for (int i = 0; i < 3; ++i)
    if (rig.forms[i]->activeSelf()) out = rig.formDamage[i].Get();
  ASSERT_NE(out, nullptr);
  out->ApplyDamage(c.damage);
  h.Frames(1);
  EXPECT_FLOAT_EQ(rig.healthBar->fillAmount(), c.fill);
}

// Test names may hold only letters, digits and underscores, so the cases are named by index, Case0
// to Case5, and the readable text is left to the printer.
INSTANTIATE_TEST_SUITE_P(
    Forms, HealthBar,
    testing::Values(BarCase{"robot start, robot hit", 0, {}, 25, 0.75f},
                    BarCase{"robot start, car hit", 0, {"Car"}, 100, 0.75f},
                    BarCase{"car start, robot untouched", 1, {"Robot"}, 0, 1.0f},
                    BarCase{"car start, robot hit", 1, {"Robot"}, 50, 0.5f},
                    BarCase{"car start, car hit", 1, {}, 100, 0.75f},
                    BarCase{"bike start, to the robot and into the car", 2, {"Robot", "Car"}, 200, 0.5f}),
    [](const testing::TestParamInfo<BarCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(LevelSetUp, HideAndShowControlles) {
  Load(2);
  GamePlayController& gc = *rig.controller;
  gc.HideControlles();
  for (auto& ui : rig.formUi) EXPECT_FALSE(ui->activeSelf());
  for (auto& shared : rig.otherControls) EXPECT_FALSE(shared->activeSelf());
  // The minimap is hidden through its scale, 0 against 0.75 when shown.
  EXPECT_EQ(rig.map->rectScale(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(rig.forms[0]->activeSelf());  // the form itself stays

  gc.HidePlayer();
  for (auto& f : rig.forms) EXPECT_FALSE(f->activeSelf());
  for (auto& c : rig.formCams) EXPECT_FALSE(c->activeSelf());

  // Switched off by hand, so that finding the enemies active below proves ShowControlles turned
  // them on itself.
  rig.enemies->SetActive(false);
  gc.ShowControlles();
  EXPECT_TRUE(rig.formUi[0]->activeSelf());
  EXPECT_TRUE(rig.enemies->activeSelf());
  EXPECT_FALSE(rig.forms[0]->activeSelf());  // forms and cameras are not touched here
  EXPECT_EQ(rig.map->rectScale(), engine::Vector3(0.75f, 0.75f, 1));
}

TEST_F(LevelSetUp, EachDeathPlaysOneOfTheDestroySounds) {
  Load(2);
  for (int k = 0; k < 3; ++k) Kill(Enemy(2, k));
  // Which clip a death plays is not fixed, so the plays are added up over all the clips: three
  // deaths, three plays.
  int total = 0;
  for (const char* boom : kDestroySounds) total += plays(rig.controllerAudio, boom);
  EXPECT_EQ(total, 3);
  const int n = std::stoi(FieldOf(*rig.controller, "n"));
  EXPECT_GE(n, 0);
  EXPECT_LT(n, 3);
}

TEST_F(LevelSetUp, ButtonSoundPlaysOnTheControllersSource) {
  Load(2);
  rig.controller->PlayButtonSound();
  EXPECT_EQ(plays(rig.controllerAudio, kClick), 1);
}

// Leaving the scene moves every registered weapon key to its next variant.
struct VariantCase {
  int32_t count;
  int32_t stored;
  int32_t next;
};
std::ostream& operator<<(std::ostream& o, const VariantCase& c) {
  return o << c.count << " variants holding " << c.stored;
}
class BulletVariants : public GameplayTest, public testing::WithParamInterface<VariantCase> {};

TEST_P(BulletVariants, RotateWhenTheSceneIsLeft) {
  const VariantCase& c = GetParam();
  setup.weaponKeys = {{"GunBullets", c.count}};
  h.SetKey("GunBullets", c.stored);
  Load(2);
  h.Frames(3);
  EXPECT_EQ(h.Key("GunBullets"), c.stored);  // untouched while the level runs
  // The load is carried out by the next frame; the rotation is part of leaving the old scene, so
  // both are checked after it.
  engine::SceneManager::LoadScene(1);
  h.Frames(1);
  EXPECT_EQ(activeScene(), 1);
  EXPECT_EQ(h.Key("GunBullets"), c.next);
}

INSTANTIATE_TEST_SUITE_P(Variants, BulletVariants,
                         testing::Values(VariantCase{4, 3, 0}, VariantCase{4, 1, 2}, VariantCase{3, 2, 0},
                                         VariantCase{4, 0, 1}, VariantCase{1, 0, 0},
                                         // Out of range reads as 0 and rotates from there.
                                         VariantCase{4, 7, 1}, VariantCase{4, -2, 1}, VariantCase{3, 3, 1},
                                         VariantCase{1, 5, 0}));

// Has no parameter, so its test runs once instead of once for each variant case.
class BulletVariantKeys : public GameplayTest {};

TEST_F(BulletVariantKeys, EveryRegisteredKeyRotatesOnARestart) {
  setup.weaponKeys = {{"RobotGun", 3}, {"CarRocket", 2}};
  h.SetKey("RobotGun", 2);
  Load(2);
  // prefsList and prefsCountList are matched by position, so a key and its count must be added
  // together.
  rig.controller->prefsList.push_back("Late");  // a weapon that registered during play
  rig.controller->prefsCountList.push_back(5);
  // A restart loads the same scene again, yet it still counts as leaving it. RobotGun goes from 2
  // of 3 to 0, while CarRocket and Late, which have no stored value, start from 0 and become 1.
  rig.dialogs->Btn_Restart();
  h.Frames(1);
  EXPECT_EQ(h.Key("RobotGun"), 0);
  EXPECT_EQ(h.Key("CarRocket"), 1);
  EXPECT_EQ(h.Key("Late"), 1);
  EXPECT_EQ(activeScene(), kGameplayScene);
}

}  // namespace
