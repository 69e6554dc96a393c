/*
 * Three independent components for the models: one switches two body parts together, one rolls a
 * tyre from the bike's speed, and one raises or lowers an animator flag. The methods registered
 * with c.Op are reached by name from the clips' events, so those strings have to stay in step with
 * the clips.
 */
#include "game/level/TransformationModels.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/level/AuthoredRef.h"

IRON_CLASS(RobotToCarTransformationHandler) {
  c.Op("DisableRobot", &RobotToCarTransformationHandler::DisableRobot);
  c.Op("EnableRobot", &RobotToCarTransformationHandler::EnableRobot);
  c.Field("robotBody1", &RobotToCarTransformationHandler::robotBody1);
  c.Field("robotBody2", &RobotToCarTransformationHandler::robotBody2);
}

IRON_CLASS(Transformback_Tire) { c.Field("bikeScript", &Transformback_Tire::bikeScript); }

IRON_CLASS(Tranformationplayer) {
  c.Op("play_transformation", &Tranformationplayer::play_transformation);
  c.Op("off_transformation", &Tranformationplayer::off_transformation);
  c.Field("anim", &Tranformationplayer::anim);
}

void RobotToCarTransformationHandler::DisableRobot() {
  if (engine::GameObject* g = robotBody1.Get()) g->SetActive(false);
  if (engine::GameObject* g = robotBody2.Get()) g->SetActive(false);
}

void RobotToCarTransformationHandler::EnableRobot() {
  if (engine::GameObject* g = robotBody1.Get()) g->SetActive(true);
  if (engine::GameObject* g = robotBody2.Get()) g->SetActive(true);
}

void Transformback_Tire::Update() {
  const packages::driving::BikeController* bike = authored::Need(bikeScript, *this, "bikeScript", warned_);
  if (!bike) return;
  // With a fixed step of 0.02 seconds and a speed of 30, one call turns the tyre by 0.02 * 10 * 30
  // = 6 degrees; a negative speed turns it the other way.
  const float degrees = engine::Time::fixedDeltaTime() * 10 * bike->currentSpeed;
  // The new turn is multiplied on the right, which applies it about the tyre's own x axis however
  // far it has already rolled.
  transform().SetLocalRotation(transform().localRotation() * engine::math::Euler(degrees, 0, 0));
}

// Replaces any animator set beforehand. If the object has none, anim is empty and the two methods
// below do nothing.
void Tranformationplayer::Start() { anim = GetComponent<engine::Animator>(); }

void Tranformationplayer::play_transformation() {
  if (engine::Animator* a = anim.Get()) a->SetBool("start", true);
}

void Tranformationplayer::off_transformation() {
  if (engine::Animator* a = anim.Get()) a->SetBool("start", false);
}
