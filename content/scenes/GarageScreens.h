// Opens one of the garage's two screens from the other. The robot on show comes across, and the
// screen opened refreshes its coins, price, buttons and skins, so both screens agree with what the
// player was looking at (a screen opened for the first time runs its own start first).
//   from, to      the garage screen left and the one opened
//   hide, show    objects switched off, then on (the screens' canvases and cameras)
//   audioSource, clickSound   the click
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/frontend/SelectionController.h"

namespace content {

class GarageScreenSwitch : public engine::Component {
  IRON_COMPONENT(GarageScreenSwitch, engine::Component)

 public:
  engine::Ref<RobotGarage> from;
  engine::Ref<RobotGarage> to;
  std::vector<engine::Ref<engine::GameObject>> hide;
  std::vector<engine::Ref<engine::GameObject>> show;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr clickSound;

  void Open();
  void Update() override;

 private:
  void HandOver();
  int32_t carried_ = 0;
  bool pending_ = false;
};

}  // namespace content
