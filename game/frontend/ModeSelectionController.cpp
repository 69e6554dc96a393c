/*
 * Keeps the chosen mode and the number of open modes in PlayerPrefs and brings the mode panel's
 * buttons in line with them. Enabling the object either goes straight on to the level panel, when
 * the static fromNextLevel is set, or shows the coins, opens the unlocked buttons and applies the
 * stored choice through OnClick. OnClick therefore serves both as the button handler and as the
 * way the panel is restored. GotoNext swaps panels inside the scene, while GotoMenu leaves it.
 */
#include "game/frontend/ModeSelectionController.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/ads/ADManager.h"
#include "game/frontend/FrontendSupport.h"
#include "game/progress/Progress.h"
#include "packages/tween/TweenScale.h"

IRON_CLASS(ModeSelectionController) {
  c.Op("OnClick", &ModeSelectionController::OnClick);
  c.Op("GotoNext", &ModeSelectionController::GotoNext);
  c.Op("GotoMenu", &ModeSelectionController::GotoMenu);
  c.Op("MissionsUnlocked", &ModeSelectionController::MissionsUnlocked);
  c.Field("coinsText", &ModeSelectionController::coinsText);
  c.Field("soundSource", &ModeSelectionController::soundSource);
}

using engine::PlayerPrefs;

void ModeSelectionController::OnEnable() {
  frontend::ResumeTimeAndSound();
  // Modes count from 1, so 0 stands for nothing stored yet: a first visit gets mode 1 chosen and
  // one mode open.
  if (PlayerPrefs::GetInt(progress::kMode) == 0) PlayerPrefs::SetInt(progress::kMode, 1);
  if (PlayerPrefs::GetInt(progress::kModeLock) == 0) PlayerPrefs::SetInt(progress::kModeLock, 1);
  // The flag is static and outlives this object, so it is cleared at once; left set, the next
  // enabling would skip the mode panel again.
  if (fromNextLevel) {
    // Continue with the next level of the same mode; the mode panel is not refreshed.
    fromNextLevel = false;
    GotoNext();
    return;
  }
  frontend::ShowCoins(coinsText);
  MissionsUnlocked();
  OnClick(PlayerPrefs::GetInt(progress::kMode));
}

void ModeSelectionController::MissionsUnlocked() {
  // A stored count above the buttons the panel has opens only the buttons that exist.
  if (PlayerPrefs::GetInt(progress::kModeLock) > static_cast<int32_t>(modeBtns.size()))
    engine::log::Warning("ModeSelectionController on '", gameObject().name(), "': ModeLock ",
                         PlayerPrefs::GetInt(progress::kModeLock), " is more than the ", modeBtns.size(),
                         " mode buttons; opening those");
  // Entry i is mode i + 1, so a stored count of 2 opens entries 0 and 1. The loop only opens: a
  // button past the count keeps the state it has.
  for (int32_t i = 0; i < static_cast<int32_t>(modeBtns.size()) && i < PlayerPrefs::GetInt(progress::kModeLock);
       ++i) {
    if (engine::GameObject* button = modeBtns[static_cast<size_t>(i)].Get())
      if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(true);
    if (engine::GameObject* lock = frontend::Entry(locks, static_cast<size_t>(i))) lock->SetActive(false);
  }
}

// With n = 2 the pulse and glow of entry 1 go on and those of the other entries go off. An n that
// matches no button leaves them all unmarked but is stored all the same.
void ModeSelectionController::OnClick(int32_t n) {
  frontend::Click(soundSource, buttonSound);
  for (size_t i = 0; i < modeBtns.size(); ++i) {
    engine::GameObject* button = modeBtns[i].Get();
    if (!button) continue;
    // Compared wide: a tampered "Mode" may sit at the ends of the integers.
    const bool chosen = static_cast<int64_t>(i) + 1 == static_cast<int64_t>(n);
    if (auto* pulse = button->GetComponent<packages::tween::TweenScale>()) pulse->SetEnabled(chosen);
    if (engine::Transform* glow = button->transform().Find("Glow")) glow->gameObject().SetActive(chosen);
  }
  PlayerPrefs::SetInt(progress::kMode, n);
}

void ModeSelectionController::GotoNext() {
  frontend::Click(soundSource, buttonSound);
  frontend::SetAllActive(offObj, false);
  frontend::SetAllActive(onObj, true);
  if (ADManager* ads = ADManager::instance.Get()) ads->ShowInterstitial();
}

void ModeSelectionController::GotoMenu() {
  frontend::Click(soundSource, buttonSound);
  // Relies on the build order: the menu has to stand directly before this scene.
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex - 1);
}
