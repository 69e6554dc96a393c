// Puts every class-wide value of the game back to its process-start state before each test
// harness starts. Call once per process (the game's test binary does).
#pragma once

void RegisterGameClassResets();
