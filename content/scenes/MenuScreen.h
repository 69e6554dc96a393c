// The placeholder look of the front-end screens until their own components arrive: a showroom
// with the robot turning on a platform in front of a few towers, and a canvas with the screen's
// title, a line of text and a row of buttons, each loading a scene through SceneButton.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/math/Math.h"

namespace content {

struct MenuButton {
  const char* name;     // object name, for scripts and tests
  const char* caption;  // what the button says
  int32_t scene;        // build index it loads
  engine::Color color;
};

void BuildMenuScreen(const char* title, const char* line, std::initializer_list<MenuButton> buttons);

}  // namespace content
