// Feeds SDL's keyboard, mouse, touch and game-controller events into the engine's input state
// (windowed runs only; headless runs inject input directly).
#pragma once

union SDL_Event;

namespace engine::sdl {

// Called by the window for every event it pumps, before the frame steps.
void FeedInput(const SDL_Event& event);
// Holds and hides the pointer (SDL's relative mode) while the game has it captured, and lets it
// go again when the game does.
void ApplyPointerCapture();
// Opens game controllers already plugged in; later ones arrive as hot-plug events.
void OpenControllers();

}  // namespace engine::sdl
