// What every screen of the build list gets after its own objects: its answer to the back key (the
// buttons it presses, see engine/input/BackButtons.h), keys for its on-screen buttons, and its
// music loop, which carries on from screen to screen while the loop stays the same.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace content {

struct ScreenExtras {
  std::vector<const char*> back;       // button names, pressed first to last on the back key
  std::vector<const char*> focusLost;  // button names pressed when the application loses focus
  const char* music = nullptr;         // stock clip looped on the screen, or none
  // Buttons pressed by keys (KeyButtons), and virtual gamepad buttons held by further keys.
  std::vector<std::pair<const char*, std::vector<const char*>>> keys;
  std::vector<std::pair<const char*, const char*>> padKeys;
};

// The screen's builder followed by its extras. A button or object that is missing is logged.
std::function<void()> WithExtras(std::function<void()> build, ScreenExtras extras);

// The object that plays the music ("Music"); it survives scene loads.
inline constexpr const char* kMusicObject = "Music";
inline constexpr float kMusicVolume = 0.45f;

}  // namespace content
