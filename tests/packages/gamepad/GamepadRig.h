// The gameplay scene's gamepad in small: a canvas with the gamepad panel holding a joystick
// ("playerjoystick", 200 x 200, radius 100, knob child), a fire button, a run button writing
// "run", and a look pad. The headless screen is 1280 x 720 and so is the canvas: one canvas unit
// is one pixel.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "packages/gamepad/TouchButton.h"
#include "packages/gamepad/TouchJoystick.h"
#include "packages/gamepad/TouchPad.h"

namespace gamepadtest {

struct Rig {
  engine::Ref<engine::GameObject> panel;
  engine::Ref<packages::gamepad::TouchJoystick> joystick;
  engine::Ref<engine::RectTransform> knob;
  engine::Ref<packages::gamepad::TouchButton> fire;
  engine::Ref<packages::gamepad::TouchButton> run;
  engine::Ref<packages::gamepad::TouchPad> look;
};

// Call inside a fixture build.
Rig BuildRig();

// The pointer position (pixels from the bottom-left) at an object's centre, plus `offset`.
engine::Vector2 PointerOn(const engine::Component& control, engine::Vector2 offset = {0, 0});

}  // namespace gamepadtest
