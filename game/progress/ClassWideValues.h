// Makes the game's class-wide values visible to the console and the inspector
// (`GlobalScripts.CurrLevelIndex`, `TimeController.isGamePaused`, the published instances).
#pragma once

void RegisterGameClassWideValues();
