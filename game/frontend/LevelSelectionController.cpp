/*
 * Keeps the chosen level and the unlocked count per mode in PlayerPrefs and mirrors the choice in
 * GlobalScripts::CurrLevelIndex. OnEnable fills in missing values before Unlocked and Mark read
 * them, and OnClick changes the choice. PlayBt starts the load and sets isOk, which lets Update
 * advance the percentage. Levels count from 1, but the button and lock lists count from 0. The
 * second class, scrim, works apart from this on a timer.
 */
#include "game/frontend/LevelSelectionController.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/ads/ADManager.h"
#include "game/frontend/FrontendSupport.h"
#include "game/progress/GlobalScripts.h"
#include "game/progress/Progress.h"
#include "packages/tween/TweenScale.h"

IRON_CLASS(LevelSelectionController) {
  c.Op("OnClick", &LevelSelectionController::OnClick);
  c.Op("PlayBt", &LevelSelectionController::PlayBt);
  c.Op("GotoMenu", &LevelSelectionController::GotoMenu);
  c.Op("Unlocked", &LevelSelectionController::Unlocked);
  c.Field("loading", &LevelSelectionController::loading);
  c.Field("coinsText", &LevelSelectionController::coinsText);
  c.Field("loadingText", &LevelSelectionController::loadingText);
  c.Field("isOk", &LevelSelectionController::isOk);
  c.Field("f", &LevelSelectionController::f);
  c.Field("n", &LevelSelectionController::n);
  c.Field("soundSource", &LevelSelectionController::soundSource);
}

using engine::PlayerPrefs;

void LevelSelectionController::OnEnable() {
  // A stored 0 would leave every level locked, so it becomes 1, which opens the first level.
  if (PlayerPrefs::GetInt(progress::ModeKey(progress::kLevelLock)) == 0)
    PlayerPrefs::SetInt(progress::ModeKey(progress::kLevelLock), 1);
  if (PlayerPrefs::GetInt(progress::ModeKey(progress::kCurrentLevel)) == 0)
    PlayerPrefs::SetInt(progress::ModeKey(progress::kCurrentLevel), 1);
  // Copied after the defaults are filled in, so a stored 0 reaches the game as level 1.
  GlobalScripts::CurrLevelIndex = PlayerPrefs::GetInt(progress::ModeKey(progress::kCurrentLevel));
  frontend::ShowCoins(coinsText);
  Unlocked();
  frontend::ResumeTimeAndSound();
  Mark(PlayerPrefs::GetInt(progress::ModeKey(progress::kCurrentLevel)));
}

void LevelSelectionController::Unlocked() {
  for (size_t i = 0; i < levelBtns.size(); ++i) {
    // With a stored value of 3, entries 0, 1 and 2 open, which are levels 1 to 3.
    const bool open = static_cast<int32_t>(i) < PlayerPrefs::GetInt(progress::ModeKey(progress::kLevelLock));
    if (engine::GameObject* button = levelBtns[i].Get())
      if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(open);
    // The lock list may be shorter than the button list; the surplus buttons simply have no icon
    // to switch.
    if (engine::GameObject* lock = frontend::Entry(locks, i)) lock->SetActive(!open);
  }
}

// Goes through all buttons so that the pulse of the earlier choice stops when the new one starts;
// level 3 is entry 2.
void LevelSelectionController::Mark(int32_t level) {
  for (size_t i = 0; i < levelBtns.size(); ++i)
    if (engine::GameObject* button = levelBtns[i].Get())
      if (auto* pulse = button->GetComponent<packages::tween::TweenScale>())
        pulse->SetEnabled(static_cast<int32_t>(i) + 1 == level);
}

void LevelSelectionController::OnClick(int32_t level) {
  frontend::Click(soundSource, buttonSound);
  // With 3 levels unlocked, a click on 4 ends here: it has sounded, but the stored choice and the
  // pulse stay as they were.
  if (PlayerPrefs::GetInt(progress::ModeKey(progress::kLevelLock)) < level) return;  // locked
  PlayerPrefs::SetInt(progress::ModeKey(progress::kCurrentLevel), level);
  GlobalScripts::CurrLevelIndex = level;
  Mark(level);
}

void LevelSelectionController::PlayBt() {
  frontend::Click(soundSource, buttonSound);
  // The target is the next scene in build order, so reordering the build's scenes changes where
  // this button leads.
  load_ = engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveScene().buildIndex + 1);
  if (!load_) {
    // Nothing to load: say so once and leave the player on the panel rather than under an
    // overlay that would never go away.
    engine::log::Warning("LevelSelectionController on '", gameObject().name(),
                         "': the next scene cannot be loaded; staying on the level panel");
  } else {
    if (engine::GameObject* overlay = loading.Get()) overlay->SetActive(true);
    isOk = true;
  }
  // The advert is requested whether or not the load could start.
  if (ADManager* ads = ADManager::instance.Get()) ads->ShowInterstitial();
}

void LevelSelectionController::Update() {
  if (!isOk) return;
  // The percentage counts frames, not loading work: 0.4 a frame, "100%" from the 250th frame on.
  f = std::min(f + 0.4f, 100.0f);
  // The fraction is cut off, not rounded: after four frames f is about 1.6 and the text shows 1%.
  n = static_cast<int32_t>(f);
  if (engine::Text* t = loadingText.Get()) t->SetText(std::to_string(n) + "%");
}

void LevelSelectionController::GotoMenu() {
  frontend::Click(soundSource, buttonSound);
  // Hiding comes first, so an object found in both lists ends up visible.
  frontend::SetAllActive(offObj, false);
  frontend::SetAllActive(onObj, true);
}

IRON_CLASS(scrim) {
  c.Op("LevelS", &scrim::LevelS);
  c.Field("a", &scrim::a);
  c.Field("b", &scrim::b);
}

// The method is given by its name as text, so renaming LevelS means changing this string too.
void scrim::Start() { Invoke("LevelS", 38); }

void scrim::LevelS() {
  if (engine::GameObject* g = a.Get()) g->SetActive(true);
  if (engine::GameObject* g = b.Get()) g->SetActive(true);
}
