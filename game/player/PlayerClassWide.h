// The class-wide values of the player's components: shown to the console and the inspector, and
// put back to their start state before each test harness. Call once per process.
#pragma once

void RegisterPlayerClassWide();
