/*
 * Carries out the whole hand-over in one call, with no waiting. Start enables the follow and calls
 * stopstartanim, which sets the text, switches the intro objects, enables the clock and retargets
 * the camera. The follow and the clock are both looked up on the object tagged MainCamera; a
 * missing piece is logged and the remaining steps still run.
 */
#include "game/cinematics/Start_game.h"

#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/cinematics/SmoothFollow.h"
#include "game/level/TimeController.h"

IRON_CLASS(Start_game) {
  c.Op("stopstartanim", &Start_game::stopstartanim);
  c.Field("dialogmission", &Start_game::dialogmission);
  c.Field("animationstopbt", &Start_game::animationstopbt);
  c.Field("maincam", &Start_game::maincam);
  c.Field("statementtxt", &Start_game::statementtxt);
}

namespace {
template <class T>
T* OnMainCamera() {
  // Gives null both when no object has the tag and when the object lacks a T, so callers need a
  // single check.
  engine::GameObject* camera = engine::FindWithTag("MainCamera");
  return camera ? camera->GetComponent<T>() : nullptr;
}
}  // namespace

const char* Start_game::StatementFor(int buildIndex) {
  switch (buildIndex) {
    case 2:
    case 3:
    case 4:
      return "Go Fight with Gangster";
    case 5:
      return "Plant the bomb on the Army Jeep";
    case 6:
      return "Plant the bomb on the Bridge";
    default:
      // Null tells stopstartanim to leave the text untouched.
      return nullptr;
  }
}

// `name` serves only the warning.
void Start_game::SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* name) {
  if (engine::GameObject* g = object.Get())
    g->SetActive(shown);
  else
    engine::log::Warning("Start_game on '", gameObject().name(), "': ", name, " is not set");
}

void Start_game::Start() {
  if (SmoothFollow* follow = OnMainCamera<SmoothFollow>()) follow->SetEnabled(true);
  stopstartanim();
}

void Start_game::stopstartanim() {
  StopAllCoroutines();
  if (const char* line = StatementFor(engine::SceneManager::GetActiveScene().buildIndex)) {
    if (engine::Text* text = statementtxt.Get())
      text->SetText(line);
    else
      engine::log::Warning("Start_game on '", gameObject().name(), "': statementtxt is not set");
  }

  SmoothFollow* follow = OnMainCamera<SmoothFollow>();
  if (!follow)
    engine::log::Warning("Start_game on '", gameObject().name(),
                         "': no SmoothFollow on the MainCamera object");
  // Goes on here and off again within the same call, so the dialog ends hidden whatever its state
  // was before.
  SetShown(dialogmission, true, "dialogmission");
  if (follow) follow->SetEnabled(false);
  SetShown(animationstopbt, false, "animationstopbt");
  SetShown(dialogmission, false, "dialogmission");

  if (TimeController* clock = OnMainCamera<TimeController>())
    clock->SetEnabled(true);
  else
    engine::log::Warning("Start_game on '", gameObject().name(),
                         "': no TimeController on the MainCamera object");

  if (follow) {
    follow->SetEnabled(true);
    // Runs in the same call as the enabling, so the next LateUpdate already uses the play distance
    // and height. An unset `maincam` gives no warning and leaves the camera standing.
    follow->CameraSwitch(maincam.Get(), kPlayDistance, kPlayHeight);
  }
  // Kept last so that every step above runs while this object is still active.
  gameObject().SetActive(false);
}
