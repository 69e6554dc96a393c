/*
 * Turns a steady gaze into a selection. Each frame casts a ray forward; buttonFill grows while the
 * ray meets a tagged target and falls back to 0 when it does not. Reaching 1 starts LoadLevel,
 * which waits and then uses the checked scene load.
 */
#include "game/frontend/VRSelectScript.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/frontend/SceneChain.h"

IRON_CLASS(VRSelectScript) {
  c.Op("LoadLevel", &VRSelectScript::LoadLevel);
  c.Field("buttonFill", &VRSelectScript::buttonFill);
  c.Field("circleLoad_left", &VRSelectScript::circleLoad_left);
  c.Field("circleLoad_right", &VRSelectScript::circleLoad_right);
}

void VRSelectScript::Update() {
  // The ray reaches 100 units, and the collider is tested before its tag is read.
  const bool onTarget = engine::Physics::Raycast(transform().position(), transform().forward(), hit, 100) &&
                        hit.collider && hit.collider->gameObject().CompareTag("Respawn");
  if (onTarget) {
    if (buttonFill < 1) {
      // Half a unit per second makes 2 seconds to fill: a frame of 0.02 s adds 0.01, so about 100
      // frames are needed.
      buttonFill += engine::Time::deltaTime() * 0.5f;
      if (buttonFill >= 1) StartCoroutine("LoadLevel", engine::OpArg(std::string("_Drone_VR")));
    } else {
      buttonFill = 0;
    }
  } else {
    buttonFill = 0;
  }
  // Runs on every frame, on target or not, so a reset empties both rings at once.
  for (const auto& ring : {circleLoad_left, circleLoad_right})
    if (engine::Image* image = ring.Get()) image->SetFillAmount(buttonFill);
}

engine::Sequence VRSelectScript::LoadLevel(std::string scene) {
  co_await engine::WaitSeconds(2);
  engine::log::Info("VRSelectScript: loading \"", scene, "\"");
  LoadSceneChecked(scene, "VRSelectScript");
}
