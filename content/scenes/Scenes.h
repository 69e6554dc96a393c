// One function per scene of the build list; each builds that scene's objects.
#pragma once

namespace content {

void BuildSplash();
void BuildMainMenu();
void BuildSelection();
void BuildGarage();
void BuildGameplay();

// What every scene has: the main camera and the sun.
void BuildCameraAndLight();

}  // namespace content
