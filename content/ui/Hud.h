// The gameplay scene's canvas (1280 x 720 reference): score and target, the level clock, the
// health bar, the minimap with its camera, the control groups of the three forms and the shared
// ones, the virtual gamepad's panel (the "playerjoystick" joystick, RUN, a look pad over the right
// half) with the attacks on its buttons "Attack1".."Attack3", the pause button, and the mission,
// results and pause dialogs with their buttons bound to the dialogs' operations.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/GameDialogs.h"
#include "packages/minimap/MinimapCanvas.h"

namespace content {

struct Hud {
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Text> scoreText, targetText, timeText;
  engine::Ref<engine::Image> healthBar;
  engine::Ref<packages::minimap::MinimapCanvas> map;
  // Control groups in the level controller's order: robot, car, bike, the car's second group.
  std::array<engine::Ref<engine::GameObject>, 4> formControls;
  engine::Ref<engine::GameObject> sharedControls, pauseButton, gamepadPanel;
  engine::Ref<engine::GameObject> dialogMission, success, failed, paused, victoryAnim, failAnim;
};

// Builds the canvas and the minimap camera; the dialogs' buttons call `dialogs`, which gets its
// panels from here too.
Hud BuildHud(GameDialogs& dialogs);

}  // namespace content
