/*
 * Switches off the object's own renderer at start; without one, nothing happens.
 */
#include "game/enemies/Waypoint.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

IRON_CLASS(Waypoint) {}

void Waypoint::Start() {
  if (engine::Renderer* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}
