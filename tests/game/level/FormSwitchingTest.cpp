// Changes of form in the gameplay fixture: the timings and placing of every change, what is shown
// during and after it, and the requests that change nothing (the current form, during an attack,
// during a change, car to bike, an unknown name).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "game/GameplayFixture.h"
#include "game/level/TransformationHandler.h"

using namespace gametest;
using engine::Vector3;

namespace {

class FormSwitching : public GameplayTest {
 protected:
  GamePlayController& gc() { return *rig.controller; }
  // FieldOf finds the field by its name as text, so renaming currentPlayerName in the controller
  // means changing this string too.
  std::string Name() { return FieldOf(gc(), "currentPlayerName"); }
  bool AnyFormShown() {
    for (auto& f : rig.forms)
      if (f->activeSelf()) return true;
    return false;
  }
  bool AnyControlsShown() {
    for (auto& u : rig.formUi)
      if (u->activeSelf()) return true;
    return false;
  }
  // Puts the current form somewhere telling, facing 30 degrees right.
  void Park(Vector3 at) {
    gc().currentPlayer->transform().SetPosition(at);
    gc().currentPlayer->transform().SetEulerAngles({0, 30, 0});
  }
};

struct ChangeCase {
  const char* via;  // a change made first to get to the starting form, or nullptr
  const char* to;
  // Length of the whole sequence. The test looks 0.05 s before and 0.05 s after it, so 3.2 is
  // checked at 3.15 and 3.25.
  double seconds;
  int form;
  std::array<bool, 4> ui;  // robot, car, bike, the car's pedals
  // Indexes into transformModels: the model shown right after the request and the one shown just
  // before the end. Both are equal in each row below.
  int firstModel, secondModel;
};
// GoogleTest prints the parameter through this in failure messages, for example "Bike to Robot".
std::ostream& operator<<(std::ostream& o, const ChangeCase& c) {
  return o << (c.via ? c.via : "Robot") << " to " << c.to;
}
class EveryChange : public FormSwitching, public testing::WithParamInterface<ChangeCase> {};

TEST_P(EveryChange, ShowsTheNewFormAboveTheOldSpotWhenTheSequenceEnds) {
  const ChangeCase& c = GetParam();
  Load(2);
  // The first change has to finish, since a request made during a change is dropped; 4.5 s
  // outlasts the longest sequence, 4.1 s.
  if (c.via) {
    gc().Transformation(c.via);
    Seconds(4.5);
  }
  // The new form is expected 1 unit higher: y 0.5 here becomes 1.5 at the end, with x, z and the
  // 30 degrees kept.
  Park({12, 0.5f, -7});
  gc().Transformation(c.to);

  // Changing: no form, no form controls, no minimap; the name already says where it goes.
  EXPECT_EQ(Name(), c.to);
  // No frame has run since the request, so hiding the old form must happen inside the call itself.
  EXPECT_FALSE(AnyFormShown());
  EXPECT_FALSE(AnyControlsShown());
  for (auto& cam : rig.formCams) EXPECT_FALSE(cam->activeSelf());
  EXPECT_EQ(rig.map->rectScale(), Vector3(0, 0, 0));
  EXPECT_TRUE(rig.transformAnim->activeSelf());
  EXPECT_NEAR(rig.transformAnim->transform().position().x, 12, 1e-4);
  EXPECT_NEAR(rig.transformAnim->transform().eulerAngles().y, 30, 1e-3);
  EXPECT_TRUE(rig.transformModels[c.firstModel]->activeSelf());
  EXPECT_FALSE(rig.transformParticles->activeSelf());

  Seconds(c.seconds - 0.05);
  EXPECT_FALSE(AnyFormShown()) << "still changing just before " << c.seconds << " s";
  EXPECT_TRUE(rig.transformModels[c.secondModel]->activeSelf());
  EXPECT_TRUE(rig.transformParticles->activeSelf());

  Seconds(0.1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rig.forms[i]->activeSelf(), i == c.form) << "form " << i;
    EXPECT_EQ(rig.formCams[i]->activeSelf(), i == c.form) << "camera " << i;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.formUi[i]->activeSelf(), c.ui[i]) << "playerUi " << i;
  const engine::Transform& shown = rig.forms[c.form]->transform();
  EXPECT_NEAR(glm::length(shown.position() - Vector3(12, 1.5f, -7)), 0, 1e-4);
  EXPECT_NEAR(shown.eulerAngles().y, 30, 1e-3);
  EXPECT_EQ(gc().currentPlayer.Get(), rig.forms[c.form].Get());
  // Compares addresses: the minimap has to follow the new form's own transform, not a copy of it.
  EXPECT_EQ(rig.map->player.Get(), &shown);
  EXPECT_EQ(rig.map->rectScale(), Vector3(0.75f, 0.75f, 1));
  EXPECT_FALSE(rig.transformAnim->activeSelf());
  for (auto& m : rig.transformModels) EXPECT_FALSE(m->activeSelf());
  EXPECT_FALSE(rig.transformParticles->activeSelf());
}

// The car row turns on two playerUi entries, 1 and 3, because the pedals are a separate object.
INSTANTIATE_TEST_SUITE_P(
    Changes, EveryChange,
    testing::Values(ChangeCase{nullptr, "Car", 3.2, 1, {false, true, false, true}, 1, 1},
                    ChangeCase{nullptr, "Bike", 4.1, 2, {false, false, true, false}, 0, 0},
                    ChangeCase{"Car", "Robot", 3.2, 0, {true, false, false, false}, 3, 3},
                    ChangeCase{"Bike", "Robot", 3.2, 0, {true, false, false, false}, 2, 2}));

TEST_F(FormSwitching, TheModelsGetTheirClipSelectorAndTheirStateMachine) {
  Load(2);
  gc().Transformation("Car");
  auto* handler = rig.transformAnim->GetComponent<TransformationHandler>();
  EXPECT_EQ(handler->playerIndex, 1);
  EXPECT_EQ(handler->animIndex, 1);
  EXPECT_EQ(handler->NextPlayer, 1);
  EXPECT_EQ(rig.transformModels[0]->GetComponent<AnimIndex>()->index, 1);
  EXPECT_TRUE(rig.transformModels[1]->GetComponent<engine::Animator>()->enabled());
  Seconds(3.3);
  gc().Transformation("Robot");
  // This 3 is the model number of the car to robot change in the table above, not the robot's form
  // index, which is 0.
  EXPECT_EQ(handler->playerIndex, 3);
  EXPECT_EQ(rig.transformModels[0]->GetComponent<AnimIndex>()->index, 3);
}

TEST_F(FormSwitching, RequestForTheCurrentFormChangesAndHidesNothing) {
  Load(2);
  gc().Transformation("Robot");
  EXPECT_TRUE(rig.forms[0]->activeSelf());
  EXPECT_TRUE(rig.formUi[0]->activeSelf());
  EXPECT_FALSE(rig.transformAnim->activeSelf());
  EXPECT_EQ(Name(), "Robot");
}

TEST_F(FormSwitching, RequestsDuringAnAttackAreDroppedAndWorkAfterIt) {
  Load(2);
  rig.robotAttacks->inAttack = true;
  gc().Transformation("Car");
  // An accepted request renames the player at once, so an unchanged name is enough to show the
  // drop without waiting.
  EXPECT_EQ(Name(), "Robot");
  EXPECT_TRUE(rig.forms[0]->activeSelf());
  EXPECT_TRUE(rig.formUi[0]->activeSelf());
  rig.robotAttacks->inAttack = false;
  gc().Transformation("Car");
  EXPECT_EQ(Name(), "Car");
  Seconds(3.3);
  EXPECT_TRUE(rig.forms[1]->activeSelf());
  // The robot's flag counts in any form.
  rig.robotAttacks->inAttack = true;
  gc().Transformation("Robot");
  EXPECT_TRUE(rig.forms[1]->activeSelf());
  EXPECT_EQ(Name(), "Car");
}

TEST_F(FormSwitching, RequestsDuringAChangeAreDropped) {
  Load(2);
  Park({4, 0.5f, 4});
  gc().Transformation("Car");
  Seconds(1);
  gc().Transformation("Robot");
  gc().Transformation("Bike");
  EXPECT_EQ(Name(), "Car");
  // 1 + 2.3 s is just past the 3.2 s of the first change. Had a later request restarted the
  // sequence, the car would not be shown yet.
  Seconds(2.3);
  EXPECT_TRUE(rig.forms[1]->activeSelf());
  EXPECT_NEAR(rig.forms[1]->transform().position().x, 4, 1e-4);
}

TEST_F(FormSwitching, CarToBikeAndUnknownNamesLeaveTheFormAsItIs) {
  Load(2);
  gc().Transformation("Car");
  Seconds(3.3);
  // The robot can change to the bike, so the refusal of that name here comes from the car being
  // the current form.
  for (const char* request : {"Bike", "Plane", ""}) {
    gc().Transformation(request);
    EXPECT_EQ(Name(), "Car") << request;
    EXPECT_TRUE(rig.forms[1]->activeSelf()) << request;
    EXPECT_TRUE(rig.formUi[1]->activeSelf()) << request;
    EXPECT_FALSE(rig.transformAnim->activeSelf()) << request;
  }
}

TEST_F(FormSwitching, EachFormKeepsItsOwnHitPointsAndTheBarFollowsTheForm) {
  Load(2);
  Robot().ApplyDamage(40);
  gc().Transformation("Bike");
  Seconds(4.2);
  rig.formDamage[2]->ApplyDamage(10);
  Seconds(0.05);
  // The bike lost 10 of its own 100, giving 0.9; with the robot's 40 carried over the bar would
  // read 0.5.
  EXPECT_NEAR(rig.healthBar->fillAmount(), 0.9f, 1e-4);
  gc().Transformation("Robot");
  Seconds(3.3);
  EXPECT_EQ(Robot().HP, 60);
  EXPECT_NEAR(rig.healthBar->fillAmount(), 0.6f, 1e-4);
}

TEST_F(FormSwitching, AnEnemyAimedAtTheCurrentPlayerFollowsTheNewForm) {
  Load(2);
  gc().Transformation("Car");
  // currentPlayer moves to the car while the car is still hidden, so for about 3.2 s whatever
  // reads it gets an inactive object.
  EXPECT_EQ(gc().currentPlayer.Get(), rig.forms[1].Get());  // from the request on
  Seconds(3.3);
  EXPECT_TRUE(gc().currentPlayer->activeSelf());
}

}  // namespace
