/*
 * Answers whether a full-screen advert may show now by testing the first-level flag, the live
 * level and the time since the last advert, in that order, and records nothing itself, so the
 * interval restarts only when Shown is called.
 */
#include "game/ads/AdvertCap.h"

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/level/GamePlayController.h"
#include "game/progress/GameDialogs.h"

void AdvertCap::NoteLevelStarted() {
  if (!GamePlayController::instance) return;
  if (engine::PlayerPrefs::GetInt(kFirstLevelStartedKey) == 1) return;
  engine::PlayerPrefs::SetInt(kFirstLevelStartedKey, 1);
}

bool AdvertCap::PlayerInControl() {
  const GamePlayController* level = GamePlayController::instance.Get();
  if (!level) return false;
  const engine::GameObject* form = level->currentPlayer.Get();
  if (!form || !form->activeInHierarchy()) return false;
  // The briefing, the cut scene and the results hide the gamepad: those are breaks, not play.
  const engine::GameObject* pad = level->cf2panel.Get();
  if (!pad || !pad->activeInHierarchy()) return false;
  if (const GameDialogs* dialogs = level->gameDialogsScript.Get(); dialogs && dialogs->resultTaken()) return false;
  return true;
}

std::string AdvertCap::Refusal(float now, float interval) const {
  // A level controller that exists counts as well, even while the saved flag is still unset.
  if (engine::PlayerPrefs::GetInt(kFirstLevelStartedKey) != 1 && !GamePlayController::instance)
    return "the first level has not started yet";
  if (PlayerInControl()) return "the player is in play";
  // With interval 90 and the last advert at 100, 189 is refused and 190 passes; the initial minus
  // infinity lets the first through.
  if (now - lastShown_ < interval)
    return "one was shown less than " + std::to_string(static_cast<int>(interval)) + " s ago";
  return "";
}
