/*
 * Plays the click, then hides one set of objects and shows another; an object in both ends up
 * active.
 */
#include "content/scenes/PanelSwitch.h"

#include "game/frontend/FrontendSupport.h"

namespace content {

IRON_CLASS(PanelSwitch) { c.Op("Open", &PanelSwitch::Open); }

void PanelSwitch::Open() {
  frontend::Click(audioSource, clickSound);
  frontend::SetAllActive(hide, false);
  frontend::SetAllActive(show, true);
}

}  // namespace content
