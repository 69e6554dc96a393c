// The mode panel of the selection scene: opens the unlocked modes, marks the chosen one (pulse and
// glow), stores it in "Mode" and switches to the level panel; straight so after a results
// dialog's next button.
//   modeBtns     one button per mode in mode order (entry i is mode i + 1); each carries a Button,
//                a TweenScale and a child "Glow", authored locked and unmarked
//   locks        the lock icon of each mode button
//   offObj       the mode panel's objects, hidden when the level panel opens
//   onObj        the level panel's objects, shown then
//   coinsText    shows "Coins"
//   soundSource, buttonSound   the click
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class ModeSelectionController : public engine::Component {
  IRON_COMPONENT(ModeSelectionController, engine::Component)

 public:
  // Set by the results' next button: the selection scene opens straight on its level panel.
  static inline bool fromNextLevel = false;

  std::vector<engine::Ref<engine::GameObject>> modeBtns;
  std::vector<engine::Ref<engine::GameObject>> locks;
  std::vector<engine::Ref<engine::GameObject>> offObj;
  std::vector<engine::Ref<engine::GameObject>> onObj;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::AudioSource> soundSource;
  engine::AudioClipPtr buttonSound;

  void OnEnable() override;

  void OnClick(int32_t n);
  void GotoNext();
  void GotoMenu();
  void MissionsUnlocked();
};
