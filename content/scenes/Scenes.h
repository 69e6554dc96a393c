// One function per scene of the build list; each builds that scene's objects.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace content {

void BuildSplash();
void BuildMainMenu();
void BuildSelection();
void BuildGarage();
void BuildGameplay();
// Loaded by name ("_Drone_VR") from the gaze selector.
void BuildDroneVR();
// The cities the challenge lists load by name ("The City 1", "The City 3").
void BuildTheCity1();
void BuildTheCity3();

// What every scene has: the main camera (tagged "MainCamera", with the listener) at `position`
// looking at `target`, and the sun. Returns the camera's object.
engine::GameObject& BuildCameraAndLight(engine::Vector3 position = {0, 3, -10},
                                        engine::Vector3 target = {0, 1, 0});

// The ad manager comes with the first scene that needs one and outlives every load; a scene that
// finds one already there leaves it alone.
void EnsureAdManager();
// Adds the ad manager and its fallback banner to `object`, with the build's advert ids.
void ConfigureAdManager(engine::GameObject& object);

}  // namespace content
