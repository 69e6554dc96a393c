// A button handler of the menus that swaps one set of panels for another (the challenges list of
// the selection scene opens so).
//   hide, show    objects deactivated, then activated, by "Open"
//   audioSource, clickSound   the click
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {

class PanelSwitch : public engine::Component {
  IRON_COMPONENT(PanelSwitch, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> hide;
  std::vector<engine::Ref<engine::GameObject>> show;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr clickSound;

  void Open();
};

}  // namespace content
