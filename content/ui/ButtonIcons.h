// The pictures on the gameplay HUD's buttons: a glyph of the icon font above each button's caption
// (on the pause button in place of its "II", which stays on the button unseen for the scripts).
// A button is found by its object name anywhere under the canvas; one that is not there is skipped.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"

namespace content::ui {

struct ButtonIcon {
  const char* button;    // the button object's name
  uint32_t codepoint;    // in ui::kIcons
  bool replacesCaption;  // the caption is hidden and the icon fills the button
};

// Adds an "Icon" text to every button of the table under `canvas`. Without the icon font the
// buttons keep their captions alone (one warning).
void AddButtonIcons(engine::GameObject& canvas);

}  // namespace content::ui
