// The windowed run: opens the window and the renderer, then every frame pumps SDL's events (window
// events here, the rest to the input), steps the engine by the real time passed, draws and
// swaps, at most `maxFps` times a second. F11 and Alt+Enter toggle fullscreen, remembered in the
// window settings file. Losing focus or being minimised pauses the application; coming back
// only reports that it may go on (the game decides whether play resumes). F1 toggles the debug
// overlay (engine/debug/DebugOverlay.h); commands typed in its box run between frames.
//
// Every frame the engine steps is shown, whoever steps it: the loop itself, a command typed in
// the overlay or a script's `frames` and `seconds`.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {

class Console;
class Engine;

struct WindowOptions {
  std::string title = "Ironshift";
  std::string settingsPath;    // window.ini; empty: nothing is remembered
  int fullscreen = -1;         // -1 as remembered, 0 windowed, 1 fullscreen (and remembered so)
  long frames = -1;            // stop after this many frames; -1 runs until the game quits
  std::string screenshotPath;  // a PNG of the last frame (needs `frames`)
  float fixedDt = 0;           // > 0: every frame steps this long (reproducible screenshots)
  int maxFps = 60;             // 0: as fast as the GPU goes (measurements)
  bool vsync = true;
  // Called before each frame's step with the frame's number from 0 (the app's scene tour).
  std::function<void(long frame)> beforeFrame;
  // Whether the frame just shown counts in the closing line's frame times (swap to swap: mean,
  // 50th, 95th and 99th percentile); unset, every frame after the first counts. The bot counts
  // only the frames of a level in play, not its loading and briefing.
  std::function<bool()> measureFrame;
  // When the process started, for the time-to-first-frame line in the log.
  std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
  // Runs instead of the loop's own frames: a console script in the open window, one command
  // after the other, stepping `fixedDt` (else 1/60 s) a frame. `screenshot` writes the window's
  // picture; lines written to `answers` go to standard output and into the overlay's console.
  // Its result becomes the exit code; `frames`, `screenshotPath` and `beforeFrame` are not used.
  std::function<int(Console& console, std::ostream& answers)> script;
};

// Returns the process's exit code: 0 (or the script's), or 1 when no window, GL context or
// shaders could be had, or when no display is there and SDL would fall back on its invisible
// offscreen driver (a driver named in SDL_VIDEODRIVER is used as it is).
int RunWindowed(Engine& engine, const WindowOptions& options);

}  // namespace engine
