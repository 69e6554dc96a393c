/*
 * Runs the end of a level and its pause panel. Dia_Success and Dia_Failed compete for one latch,
 * diaCalled, so the first result wins and later calls return at once. The winner holds play, then
 * goes on through delayed Invoke steps whose last one shows a panel and sets the time scale to 0.
 * Pausing uses the same clock flag and time scale but its own PlayHold holder, and saves the
 * earlier state so that resuming can put it back. The panel buttons leave by loading a scene.
 */
#include "game/progress/GameDialogs.h"

#include <iterator>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Prefs.h"
#include "engine/time/Time.h"
#include "game/ads/ADManager.h"
#include "game/frontend/ModeSelectionController.h"
#include "game/level/GamePlayController.h"
#include "game/level/PlayHold.h"
#include "game/level/TimeController.h"
#include "game/progress/GlobalScripts.h"
#include "game/progress/Progress.h"

namespace {
constexpr int kMainMenuScene = 1;
constexpr int kSelectionScene = 2;

void RequestInterstitial() {
  if (ADManager* ads = ADManager::instance.Get()) ads->ShowInterstitial();
}
}  // namespace

IRON_CLASS(GameDialogs) {
  c.Op("Dia_Success", &GameDialogs::Dia_Success);
  // Dia_Failed is overloaded; the cast picks the version without arguments for the binding.
  c.Op("Dia_Failed", static_cast<void (GameDialogs::*)()>(&GameDialogs::Dia_Failed));
  c.Op("Dia_Paused", &GameDialogs::Dia_Paused);
  c.Op("Btn_Resume", &GameDialogs::Btn_Resume);
  c.Op("Btn_Main", &GameDialogs::Btn_Main);
  c.Op("Btn_Restart", &GameDialogs::Btn_Restart);
  c.Op("Btn_Next", &GameDialogs::Btn_Next);
  c.Op("PlayGame", &GameDialogs::PlayGame);
  c.Op("OnVictoryAnim", &GameDialogs::OnVictoryAnim);
  c.Op("OnSuccessPanel", &GameDialogs::OnSuccessPanel);
  c.Op("OnFailureAnim", &GameDialogs::OnFailureAnim);
  c.Op("OnFailPanel", &GameDialogs::OnFailPanel);
  c.Field("DialogMission", &GameDialogs::DialogMission);
  c.Field("success", &GameDialogs::success);
  c.Field("failed", &GameDialogs::failed);
  c.Field("paused", &GameDialogs::paused);
  c.Field("victoryAnim", &GameDialogs::victoryAnim);
  c.Field("failAnim", &GameDialogs::failAnim);
  c.Field("lvlComplete", &GameDialogs::lvlComplete);
  c.Field("lvlfail", &GameDialogs::lvlfail);
  c.Field("failTitle", &GameDialogs::failTitle);
  c.Field("failLine", &GameDialogs::failLine);
  c.Field("failBody", &GameDialogs::failBody);
  c.Field("diaCalled", &GameDialogs::diaCalled);
}

void GameDialogs::Start() {
  // Every load starts in play. diaCalled starts clear with each fresh component; it is not cleared
  // again here, so a result the level set-up already took (a target of 0) keeps its latch.
  engine::Time::SetTimeScale(1);
}

// An unset object only logs its field name, so a sequence goes on: without victoryAnim the success
// panel is still scheduled.
void GameDialogs::SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* name) {
  if (engine::GameObject* g = object.Get()) {
    g->SetActive(shown);
    return;
  }
  engine::log::Warning("GameDialogs on '", gameObject().name(), "': ", name, " is not set");
}

// A missing audio source is logged, while a missing clip is skipped silently.
void GameDialogs::PlayOnce(const engine::AudioClipPtr& clip, const char* what) {
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (!source) {
    engine::log::Warning("GameDialogs on '", gameObject().name(), "': no audio source for ", what);
    return;
  }
  if (clip) source->PlayOneShot(clip);
}

void GameDialogs::Click() {
  if (GamePlayController* level = GamePlayController::instance.Get()) level->PlayButtonSound();
}

void GameDialogs::Dia_Success() {
  if (diaCalled) return;
  // Latched before anything else, so a repeated call can't pay the coins or unlock twice.
  diaCalled = true;
  if (GamePlayController* level = GamePlayController::instance.Get()) level->HideControlles();
  TimeController::isGamePaused = true;
  PlayHold::Set(PlayHold::By::Results, true);
  PlayOnce(lvlComplete, "lvlComplete");
  // The panel follows 2 + 4.5 = 6.5 seconds of scaled time after the win, so time has to keep
  // running until OnSuccessPanel stops it.
  Invoke("OnVictoryAnim", kVictoryAnimDelay);
  Unlock();
  engine::PlayerPrefs::AddInt(progress::kCoins, kWinCoins);
}

// Moves progress on only when the newest open level is won. With a level lock of 3, winning level
// 3 stores 4, while replaying level 2 changes nothing. At level 10 with a lock of 10 the first
// test fails, so the mode lock rises instead, provided the current mode is the newest open one and
// the lock is below 4.
void GameDialogs::Unlock() {
  using engine::PlayerPrefs;
  const int32_t level = GlobalScripts::CurrLevelIndex;
  const std::string levelLockKey = progress::ModeKey(progress::kLevelLock);
  // Keys are read afresh at each test; at most one unlock happens.
  if (level == PlayerPrefs::GetInt(levelLockKey) &&
      PlayerPrefs::GetInt(levelLockKey) <= progress::kLevelsPerMode - 1) {
    PlayerPrefs::SetInt(levelLockKey, PlayerPrefs::GetInt(levelLockKey) + 1);
  } else if (level == progress::kLevelsPerMode &&
             PlayerPrefs::GetInt(progress::kMode) == PlayerPrefs::GetInt(progress::kModeLock) &&
             PlayerPrefs::GetInt(progress::kModeLock) <= progress::kModes - 1) {
    PlayerPrefs::SetInt(progress::kModeLock, PlayerPrefs::GetInt(progress::kModeLock) + 1);
  }
}

void GameDialogs::OnVictoryAnim() {
  if (GamePlayController* level = GamePlayController::instance.Get()) level->HidePlayer();
  SetShown(victoryAnim, true, "victoryAnim");
  Invoke("OnSuccessPanel", kSuccessPanelDelay);
}

void GameDialogs::OnSuccessPanel() {
  SetShown(success, true, "success");
  engine::Time::SetTimeScale(0);
}

void GameDialogs::Dia_Failed() {
  // A set time-over flag wins over the loss of the form, because callers of this overload give no
  // cause.
  Dia_Failed(TimeController::isTimeOver ? FailCause::TimeOver : FailCause::FormDestroyed);
}

void GameDialogs::Dia_Failed(FailCause cause) {
  if (diaCalled) return;
  diaCalled = true;
  TimeController::isGamePaused = true;
  PlayHold::Set(PlayHold::By::Results, true);
  PlayOnce(lvlfail, "lvlfail");
  SayWhyFailed(cause);
  GamePlayController* level = GamePlayController::instance.Get();
  // Slot 0 of players is the robot. The result is null when there is no level, the list is empty
  // or the slot is unset.
  engine::GameObject* robot = level && !level->players.empty() ? level->players[0].Get() : nullptr;
  // The null check on robot keeps an unset slot from matching an unset currentPlayer. Having no
  // level also takes this branch, which is why the else branch can use level unchecked. The
  // robot's panel comes 3 seconds after the animation starts, a vehicle's after 1 second with no
  // animation.
  if (!level || (robot && level->currentPlayer.Get() == robot)) {
    if (level) level->HidePlayer();
    OnFailureAnim();
  } else {
    // A lost vehicle stays in view; only the controls go.
    level->HideControlles();
    Invoke("OnFailPanel", kVehicleFailPanelDelay);
  }
}

// The player should know what to do better next time: the banner and the panel name what ended
// the level, and in which form.
void GameDialogs::SayWhyFailed(FailCause cause) {
  static constexpr const char* kForms[] = {"robot", "car", "bike"};
  // Stays at 0, the robot, when there is no level or no listed form matches. If currentPlayer is
  // players[1], a Water loss reads "Your car fell into the water".
  size_t form = 0;
  if (GamePlayController* level = GamePlayController::instance.Get()) {
    for (size_t i = 0; i < level->players.size() && i < std::size(kForms); ++i)
      if (level->players[i].Get() && level->players[i].Get() == level->currentPlayer.Get()) form = i;
  }
  const std::string yours = std::string("Your ") + kForms[form];
  const char* title = "DESTROYED";
  std::string line;
  switch (cause) {
    case FailCause::TimeOver:
      title = "TIME UP";
      line = "Time ran out";
      break;
    case FailCause::Water:
      title = "SPLASH";
      line = yours + " fell into the water";
      break;
    case FailCause::MapEdge:
      title = "OUT OF BOUNDS";
      line = yours + " left the district";
      break;
    case FailCause::FormDestroyed:
      line = form == 0 ? yours + " is down" : yours + " is destroyed";
      break;
  }
  if (engine::Text* t = failTitle.Get()) t->SetText(title);
  if (engine::Text* t = failLine.Get()) t->SetText(line);
  if (engine::Text* t = failBody.Get()) t->SetText(line + ".\nTry again?");
}

void GameDialogs::OnFailureAnim() {
  SetShown(failAnim, true, "failAnim");
  Invoke("OnFailPanel", kFailPanelDelay);
}

void GameDialogs::OnFailPanel() {
  SetShown(failed, true, "failed");
  engine::Time::SetTimeScale(0);
}

void GameDialogs::Dia_Paused() {
  Click();
  GamePlayController* level = GamePlayController::instance.Get();
  // What RESUME puts back: the clock may be held already (the tutorial holds it until its last
  // step) and the controls may be away (a change of form plays). A second pause while the panel
  // is up must not take the paused state for the one to go back to.
  if (!PlayHold::HeldBy(PlayHold::By::Pause)) {
    // Must be read before the lines below overwrite the clock flag, the time scale and the
    // controls. Without a level the controls count as hidden.
    before_ = {TimeController::isGamePaused, engine::Time::timeScale(), level && level->ControlsShown()};
  }
  engine::Time::SetTimeScale(0);
  SetShown(paused, true, "paused");
  if (level) level->HideControlles();
  TimeController::isGamePaused = true;
  PlayHold::Set(PlayHold::By::Pause, true);
}

// Restores the saved values instead of assuming running play. Pausing during the victory sequence
// saves a held clock and a time scale of 1, so resuming lets the pending panel arrive while the
// clock stays held. Only the Pause hold is released; a Results hold remains.
void GameDialogs::Btn_Resume() {
  Click();
  engine::Time::SetTimeScale(before_.timeScale);
  SetShown(paused, false, "paused");
  TimeController::isGamePaused = before_.clockHeld;
  PlayHold::Set(PlayHold::By::Pause, false);
  if (GamePlayController* level = GamePlayController::instance.Get(); level && before_.controlsShown)
    level->ShowControlles();
}

void GameDialogs::Btn_Main() {
  Click();
  // The main menu puts the time scale back to 1 itself.
  engine::SceneManager::LoadScene(kMainMenuScene);
  RequestInterstitial();
}

// Leaves CurrLevelIndex alone, so the reloaded scene plays the same level.
void GameDialogs::Btn_Restart() {
  Click();
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void GameDialogs::Btn_Next() {
  Click();
  const int32_t level = GlobalScripts::CurrLevelIndex;
  // Level 4 raises the mode's stored current level by 1 and sets CurrLevelIndex to 5. After level
  // 10 nothing is advanced, and the selection scene opens without fromNextLevel being set here.
  if (level != progress::kLevelsPerMode) {
    engine::PlayerPrefs::AddInt(progress::ModeKey(progress::kCurrentLevel), 1);
    GlobalScripts::CurrLevelIndex = engine::SaturatingAdd(level, 1);
    ModeSelectionController::fromNextLevel = true;
  }
  engine::SceneManager::LoadScene(kSelectionScene);
  RequestInterstitial();
}

void GameDialogs::PlayGame() { SetShown(DialogMission, true, "DialogMission"); }
