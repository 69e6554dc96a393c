#include "game/player/PointerCapture.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/level/GamePlayController.h"
#include "game/progress/GameDialogs.h"
#include "packages/gamepad/TouchPad.h"

IRON_CLASS(PointerCapture) {
  c.Op("SetSensitivity", &PointerCapture::SetSensitivity);
  c.Field("captured", &PointerCapture::captured_);
}

bool PointerCapture::captured() const { return engine::Input::pointerCaptured(); }

int PointerCapture::Sensitivity() {
  const int32_t stored = engine::PlayerPrefs::GetInt(kLookSensitivityKey);
  if (stored == 0) return kDefaultSensitivity;
  if (stored < kMinSensitivity || stored > kMaxSensitivity) {
    engine::log::Warning("PointerCapture: look sensitivity ", stored, " is outside ", kMinSensitivity, "..",
                         kMaxSensitivity, "; using ", std::clamp<int32_t>(stored, kMinSensitivity, kMaxSensitivity));
    return std::clamp<int32_t>(stored, kMinSensitivity, kMaxSensitivity);
  }
  return stored;
}

void PointerCapture::StoreSensitivity(int percent) {
  percent = std::clamp(percent, kMinSensitivity, kMaxSensitivity);
  engine::PlayerPrefs::SetInt(kLookSensitivityKey, percent);
  engine::Input::State().SetMouseSensitivity(static_cast<float>(percent) / 100.0f);
}

void PointerCapture::Start() {
  engine::Input::State().SetLookNeedsCapture(true);
  engine::Input::State().SetMouseSensitivity(static_cast<float>(Sensitivity()) / 100.0f);
}

bool PointerCapture::InPlay() const {
  const GamePlayController* level = GamePlayController::instance.Get();
  if (!level || engine::Time::timeScale() <= 0) return false;  // the pause and the results stop time
  const engine::GameObject* form = level->currentPlayer.Get();
  const engine::GameObject* pad = level->cf2panel.Get();
  if (!form || !form->activeInHierarchy() || !pad || !pad->activeInHierarchy()) return false;
  const GameDialogs* dialogs = level->gameDialogsScript.Get();
  return !(dialogs && dialogs->resultTaken());
}

bool PointerCapture::ClickIntoView() const {
  if (!engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0) return false;
  const engine::Vector3 at = engine::Input::mousePosition();
  const engine::UiHit hit = engine::UiSystem::Current().HitTest({at.x, at.y});
  // The look pad is the play view under a finger; any other control keeps its click.
  return !hit.control || dynamic_cast<packages::gamepad::TouchPad*>(hit.control);
}

bool PointerCapture::Folding() const {
  const GamePlayController* level = GamePlayController::instance.Get();
  const engine::GameObject* fold = level ? level->transformAnim.Get() : nullptr;
  return fold && fold->activeInHierarchy() && engine::Time::timeScale() > 0;
}

void PointerCapture::Update() {
  const bool play = InPlay();
  if (captured() && !play) {
    engine::Input::SetPointerCaptured(false);
    // A change of form only hides the controls while it plays: the player who was looking with
    // the mouse goes on looking once the new form is in play, without another click.
    recapture_ = Folding();
  } else if (!captured() && play && (recapture_ || ClickIntoView())) {
    engine::Input::SetPointerCaptured(true);
    recapture_ = false;
  }
  if (recapture_ && !play && !Folding()) recapture_ = false;  // paused or ended on the way
  captured_ = captured();
}

void PointerCapture::OnDisable() {
  engine::Input::SetPointerCaptured(false);
  captured_ = false;
  recapture_ = false;
  engine::Input::State().SetLookNeedsCapture(false);
}
