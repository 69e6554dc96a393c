// The level panel of the selection scene: opens the levels of the stored mode as far as they are
// unlocked, marks the current one with its pulse, stores the choice ("CurrentLevel" + mode and
// CurrLevelIndex) and loads the garage behind the loading overlay, whose percentage climbs 0.4 a
// frame whatever the load does.
//   levelBtns    one button per level of a mode (entry i is level i + 1), each with a Button and
//                a TweenScale
//   locks        the lock icon of each level button
//   offObj       the level panel's objects, hidden by the back button
//   onObj        the mode panel's objects, shown by the back button
//   loading      the loading overlay
//   coinsText    shows "Coins"
//   loadingText  the overlay's percentage
//   isOk, f, n   loading has started; the shown progress 0..100 and its whole part
//   soundSource, buttonSound   the click
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

class LevelSelectionController : public engine::Component {
  IRON_COMPONENT(LevelSelectionController, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> levelBtns;
  std::vector<engine::Ref<engine::GameObject>> locks;
  std::vector<engine::Ref<engine::GameObject>> offObj;
  std::vector<engine::Ref<engine::GameObject>> onObj;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> loadingText;
  bool isOk = false;
  float f = 0;
  int32_t n = 0;
  engine::Ref<engine::AudioSource> soundSource;
  engine::AudioClipPtr buttonSound;

  void OnEnable() override;
  void Update() override;

  void OnClick(int32_t level);
  void PlayBt();
  void GotoMenu();
  void Unlocked();

 private:
  void Mark(int32_t level);
  std::shared_ptr<engine::AsyncOperation> load_;
};

// Shows two objects 38 seconds after it starts (a hint that appears when the player lingers).
//   a, b   the objects it shows
class scrim : public engine::Component {
  IRON_COMPONENT(scrim, engine::Component)

 public:
  engine::Ref<engine::GameObject> a;
  engine::Ref<engine::GameObject> b;

  void Start() override;
  void LevelS();
};
