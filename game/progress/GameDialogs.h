// The results and pause dialogs of a level: turns a won level into progress, plays the victory
// and failure sequences, and leaves the level for the menu, a restart or the next level.
// Lives on the main camera object, whose audio source plays its sounds.
//   DialogMission  dialog shown by PlayGame
//   success        the success panel
//   failed         the failure panel
//   paused         the pause panel
//   victoryAnim    victory animation, shown before the success panel
//   failAnim       failure animation, shown before the failure panel when the robot is lost
//   lvlComplete    played at success
//   lvlfail        played at failure
//   failTitle, failLine  the failure banner's texts; failBody the failure panel's (all optional):
//                  filled in with what ended the level
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/FailCause.h"

class GameDialogs : public engine::Component {
  IRON_COMPONENT(GameDialogs, engine::Component)

 public:
  // Seconds of the result sequences, in scaled time.
  static constexpr float kVictoryAnimDelay = 2;
  static constexpr float kSuccessPanelDelay = 4.5f;
  static constexpr float kVehicleFailPanelDelay = 1;
  static constexpr float kFailPanelDelay = 3;
  static constexpr int32_t kWinCoins = 1000;

  engine::Ref<engine::GameObject> DialogMission;
  engine::Ref<engine::GameObject> success;
  engine::Ref<engine::GameObject> failed;
  engine::Ref<engine::GameObject> paused;
  engine::Ref<engine::GameObject> victoryAnim;
  engine::Ref<engine::GameObject> failAnim;
  engine::AudioClipPtr lvlComplete;
  engine::AudioClipPtr lvlfail;
  engine::Ref<engine::Text> failTitle;
  engine::Ref<engine::Text> failLine;
  engine::Ref<engine::Text> failBody;

  void Start() override;

  void Dia_Success();
  // The level is lost by `cause`. Without one (a scene binding, the console) the clock's
  // time-out or else the current form's loss is taken.
  void Dia_Failed();
  void Dia_Failed(FailCause cause);
  void Dia_Paused();
  void Btn_Resume();
  void Btn_Main();
  void Btn_Restart();
  void Btn_Next();
  void PlayGame();
  void OnVictoryAnim();
  void OnSuccessPanel();
  void OnFailureAnim();
  void OnFailPanel();
  // Success or failure has been taken for this level.
  bool resultTaken() const { return diaCalled; }

 private:
  void Click();
  void PlayOnce(const engine::AudioClipPtr& clip, const char* what);
  void SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* name);
  void Unlock();
  void SayWhyFailed(FailCause cause);

  // Success or failure has been taken for this level; the first one stands.
  bool diaCalled = false;
  // Play as it was when the pause panel opened.
  struct BeforePause {
    bool clockHeld = false;
    float timeScale = 1;
    bool controlsShown = true;
  } before_;
};
