// The mission briefing that opens every level: holds the level clock behind a dialog telling the
// chosen level's story until the player presses its start button.
//   missionDialoge  the briefing dialog
//   statementtxt    the briefing text inside it
//   btnsound        played on this object's audio source when the start button is pressed
#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class startmission : public engine::Component {
  IRON_COMPONENT(startmission, engine::Component)

 public:
  // One story per value of CurrLevelIndex; level 10 keeps the dialog's authored text.
  static const std::array<const char*, 10> kBriefings;

  engine::Ref<engine::GameObject> missionDialoge;
  engine::Ref<engine::Text> statementtxt;
  engine::AudioClipPtr btnsound;

  void Start() override;
  engine::Sequence missionstart();
  void StartMission();

 private:
  void ShowDialog(bool shown);
};
