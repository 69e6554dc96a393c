// STAND-IN: the handler of the placeholder screens' buttons (splash, main menu, selection,
// garage) until their own components arrive with the front end. A press plays the click and loads
// a scene of the build list; buttons bind operation "Load" with the build index as argument.
//   audioSource  plays clickSound on every press; optional
//   clickSound   the screen's click
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace content {

class SceneButton : public engine::Component {
  IRON_COMPONENT(SceneButton, engine::Component)

 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr clickSound;

  void Load(int32_t buildIndex);
};

}  // namespace content
