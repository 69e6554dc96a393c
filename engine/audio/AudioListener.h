// The ears of the scene (on the main camera). The volume and pause are one pair per engine
// context, shared by every source: the main menu's volume bar sets the volume, menus un-pause.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  IRON_COMPONENT(AudioListener, Component)

 public:
  // 0..1, multiplies every source.
  static float volume();
  static void SetVolume(float volume);
  // While paused no source moves on, except those that ignore the listener's pause.
  static bool pause();
  static void SetPause(bool paused);
  // A hold silences every source whatever the pause flag says, until it is released; holds
  // count, so two adverts need two releases. `silenced` is what the player hears.
  static void HoldSilence();
  static void ReleaseSilence();
  static bool silenced();
};

}  // namespace engine
