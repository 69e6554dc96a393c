/*
 * Moves a guided lesson forward one control at a time, each step being a registered op. Start
 * publishes the instance and sets the shared pause flag, the steps then put away the previous
 * control or its cues and bring in the next, and StartTime clears the flag. The steps keep no
 * record of progress, so their order rests on whoever calls them. The helpers log an unset
 * reference and carry on, so one gap in the scene does not stop a step.
 */
#include "game/player/TutorialController.h"

#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "game/level/TimeController.h"
#include "packages/tween/TweenScale.h"

engine::Ref<TutorialController> TutorialController::instance;

IRON_CLASS(TutorialController) {
  c.Op("OnBulletBt", &TutorialController::OnBulletBt);
  c.Op("OnAttack1Bt", &TutorialController::OnAttack1Bt);
  c.Op("OnAttack2Bt", &TutorialController::OnAttack2Bt);
  c.Op("OnCarBt", &TutorialController::OnCarBt);
  c.Op("OnRoboBt", &TutorialController::OnRoboBt);
  c.Op("StartTime", &TutorialController::StartTime);
  c.Field("rocketIndication", &TutorialController::rocketIndication);
  c.Field("rocketBt", &TutorialController::rocketBt);
  c.Field("bulletDummy", &TutorialController::bulletDummy);
  c.Field("bulletBt", &TutorialController::bulletBt);
  c.Field("bulletIndication", &TutorialController::bulletIndication);
  c.Field("attack1Bt", &TutorialController::attack1Bt);
  c.Field("attack1Indication", &TutorialController::attack1Indication);
  c.Field("attack2Bt", &TutorialController::attack2Bt);
  c.Field("attack2Indication", &TutorialController::attack2Indication);
  c.Field("carBt", &TutorialController::carBt);
  c.Field("carIndication", &TutorialController::carIndication);
  c.Field("roboBt", &TutorialController::roboBt);
  c.Field("roboIndication", &TutorialController::roboIndication);
  c.Field("crosshair", &TutorialController::crosshair);
  c.Field("enemies1", &TutorialController::enemies1);
  c.Field("enemies2", &TutorialController::enemies2);
  c.Field("enemies3", &TutorialController::enemies3);
}

void TutorialController::Start() {
  // The static holds the TutorialController that started last.
  instance = this;
  // The clock holds while the tutorial runs; StartTime lets it go.
  TimeController::isGamePaused = true;
}

void TutorialController::SetShown(const engine::Ref<engine::GameObject>& object, bool shown,
                                  const char* name) {
  if (engine::GameObject* g = object.Get())
    g->SetActive(shown);
  else
    engine::log::Warning("TutorialController on '", gameObject().name(), "': ", name, " is not set");
}

void TutorialController::SetPulse(const engine::Ref<engine::GameObject>& control, bool on, const char* name) {
  engine::GameObject* g = control.Get();
  // An unset control and one without a TweenScale both end as null here, so one warning covers the
  // two cases.
  auto* pulse = g ? g->GetComponent<packages::tween::TweenScale>() : nullptr;
  if (pulse)
    pulse->SetEnabled(on);
  else
    engine::log::Warning("TutorialController on '", gameObject().name(), "': ", name, " has no pulse");
}

void TutorialController::Unlock(const engine::Ref<engine::GameObject>& control, const char* name) {
  engine::GameObject* g = control.Get();
  // Unlocking changes only whether the control can be used; showing it is left to SetShown, which
  // is why OnRoboBt calls both.
  auto* selectable = g ? g->GetComponent<engine::Selectable>() : nullptr;
  if (selectable)
    selectable->SetInteractable(true);
  else
    engine::log::Warning("TutorialController on '", gameObject().name(), "': ", name, " is not a control");
}

void TutorialController::OnBulletBt() {
  SetShown(rocketIndication, false, "rocketIndication");
  SetPulse(rocketBt, false, "rocketBt");
  SetShown(bulletDummy, false, "bulletDummy");
  // The button takes the dummy's place; unlike the later steps, this one shows its control without
  // calling Unlock.
  SetShown(bulletBt, true, "bulletBt");
}

void TutorialController::OnAttack1Bt() {
  SetShown(bulletIndication, false, "bulletIndication");
  SetPulse(bulletBt, false, "bulletBt");
  Unlock(attack1Bt, "attack1Bt");
  SetPulse(attack1Bt, true, "attack1Bt");
  SetShown(attack1Indication, true, "attack1Indication");
  // This group stays on until StartTime switches it off along with the others.
  SetShown(enemies2, true, "enemies2");
}

void TutorialController::OnAttack2Bt() {
  SetShown(attack1Indication, false, "attack1Indication");
  SetPulse(attack1Bt, false, "attack1Bt");
  Unlock(attack2Bt, "attack2Bt");
  SetPulse(attack2Bt, true, "attack2Bt");
  SetShown(attack2Indication, true, "attack2Indication");
  SetShown(enemies3, true, "enemies3");
}

// Brings in no new enemies; the groups from the attack steps have not been switched off yet.
void TutorialController::OnCarBt() {
  SetShown(attack2Indication, false, "attack2Indication");
  SetPulse(attack2Bt, false, "attack2Bt");
  Unlock(carBt, "carBt");
  SetPulse(carBt, true, "carBt");
  SetShown(carIndication, true, "carIndication");
}

void TutorialController::OnRoboBt() {
  // Swaps the two buttons; carBt stays hidden until StartTime.
  SetShown(carBt, false, "carBt");
  SetShown(roboBt, true, "roboBt");
  Unlock(roboBt, "roboBt");
  SetPulse(roboBt, true, "roboBt");
  SetShown(roboIndication, true, "roboIndication");
  // attack1Bt serves only as a way to its group: switching the parent off takes the attack
  // controls away together. A missing reference and a missing parent are logged separately.
  if (engine::GameObject* attacks = attack1Bt.Get()) {
    if (engine::Transform* group = attacks->transform().parent())
      group->gameObject().SetActive(false);
    else
      engine::log::Warning("TutorialController on '", gameObject().name(),
                           "': attack1Bt has no group above it");
  } else {
    engine::log::Warning("TutorialController on '", gameObject().name(), "': attack1Bt is not set");
  }
  SetShown(crosshair, false, "crosshair");
}

void TutorialController::StartTime() {
  // Releases the flag that Start set; none of the other steps touches it.
  TimeController::isGamePaused = false;
  // The CAR button went while the car's ROBOT was being learned; the player keeps both now.
  SetShown(carBt, true, "carBt");
  // enemies1 is only ever switched off in this class, so its starting state comes from elsewhere.
  SetShown(enemies1, false, "enemies1");
  SetShown(enemies2, false, "enemies2");
  SetShown(enemies3, false, "enemies3");
}
