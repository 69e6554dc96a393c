// The gameplay scene's skin painter: the player's robot, car and bike wear the skin chosen in the
// garage.
#pragma once

#include "content/models/Materials.h"

namespace content {

// Adds the object "PlayerSkin" whose AssignSelectedTexture paints the palette's three skin
// materials when the scene starts.
void AddPlayerSkin(const Palette& palette);

}  // namespace content
