// The gameplay scene's vehicles: the car and the bike made drivable with their follow cameras,
// the transformation object with its models, and the form buttons of the control groups.
#pragma once

#include "content/models/Materials.h"
#include "content/ui/Hud.h"
#include "engine/core/GameObject.h"
#include "game/level/GamePlayController.h"

namespace content {

struct VehicleForms {
  engine::Ref<engine::GameObject> car, carCam, bike, bikeCam;
};

void BuildVehicles(const VehicleForms& forms, const Hud& hud, GamePlayController& gc,
                   engine::GameObject& transformAnim, const Palette& palette);

}  // namespace content
