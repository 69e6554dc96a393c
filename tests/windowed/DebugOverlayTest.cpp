// The debug overlay in the windowed loop on SDL's offscreen driver: F1, typing a command into its
// box and pressing on it, with events pushed into SDL's queue as a player would make them; and
// a script driving the window.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/platform/RunWindowed.h"
#include "tests/windowed/WindowedFixture.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace overlaytest {

// What the game's input let through, frame by frame.
class InputWatch : public Component {
  IRON_COMPONENT(InputWatch, Component)

 public:
  int aPresses = 0;
  int clicks = 0;
  void Update() override {
    if (Input::GetKeyDown("a")) ++aPresses;
    if (Input::GetMouseButtonDown(0)) ++clicks;
  }
};

}  // namespace overlaytest

using overlaytest::InputWatch;

IRON_CLASS(InputWatch) {}

namespace {

Uint32 WindowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

void PushKey(SDL_Keycode key, SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = code;
  SDL_PushEvent(&e);
}

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void PushClick(int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

class DebugOverlayWindow : public windowedtest::WindowedFixture {
 protected:
  DebugOverlayWindow() : WindowedFixture("ironshift-overlay-") {}
};

}  // namespace

// Events pushed before frame f are pumped at its end and seen by the game's input in f + 1.
TEST_F(DebugOverlayWindow, TypingAndPressingOnItStayOutOfTheGame) {
  test::Harness h;
  Ref<InputWatch> watch;
  h.Fixture([&] { watch = GameObject::Create("Watch").AddComponent<InputWatch>(); });
  int pressesWhileOpen = -1, clicksWhileOpen = -1;
  options_.frames = 30;
  options_.beforeFrame = [&](long f) {
    switch (f) {
      case 1:  // F1 opens it, with the command box ready for typing
        PushKey(SDLK_F1, SDL_SCANCODE_F1, true);
        break;
      case 2:
        PushKey(SDLK_F1, SDL_SCANCODE_F1, false);
        break;
      case 8:
        PushKey(SDLK_a, SDL_SCANCODE_A, true);
        PushText("store set Coins 5");
        break;
      case 9:
        PushKey(SDLK_a, SDL_SCANCODE_A, false);
        PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
        break;
      case 10:
        PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, false);
        break;
      case 11:  // the box is still ready after Enter
        PushText("store set Gems 2");
        break;
      case 12:
        PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
        break;
      case 13:
        PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, false);
        break;
      case 15:  // on the panel
        PushClick(100, 300, true);
        break;
      case 16:
        PushClick(100, 300, false);
        break;
      case 18:  // on the game, clear of the panel and the console
        PushClick(900, 200, true);
        break;
      case 19:
        PushClick(900, 200, false);
        break;
      case 21:
        pressesWhileOpen = watch->aPresses;
        clicksWhileOpen = watch->clicks;
        PushKey(SDLK_F1, SDL_SCANCODE_F1, true);  // closed again: keys are the game's
        break;
      case 22:
        PushKey(SDLK_F1, SDL_SCANCODE_F1, false);
        break;
      case 25:
        PushKey(SDLK_a, SDL_SCANCODE_A, true);
        break;
      case 26:
        PushKey(SDLK_a, SDL_SCANCODE_A, false);
        break;
      default:
        break;
    }
  };
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  EXPECT_EQ(h.Key("Coins"), 5);  // the typed commands ran
  EXPECT_EQ(h.Key("Gems"), 2);
  EXPECT_EQ(pressesWhileOpen, 0);  // the "a" typed into the box
  EXPECT_EQ(clicksWhileOpen, 1);   // only the press beside the overlay
  EXPECT_EQ(watch->aPresses, 1);   // after closing, "a" is the game's again
}

TEST_F(DebugOverlayWindow, AScriptDrivesTheWindowAndItsScreenshotsShowTheOverlay) {
  test::Harness h;
  h.Fixture([] {});
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder_);  // screenshot names are relative to the working folder
  std::string answers;
  options_.script = [&](Console& console, std::ostream& out) {
    for (const char* line : {"frames 3", "screenshot plain.png", "key f1 down", "frames 1", "key f1 up",
                             "frames 3", "screenshot overlay.png"}) {
      CommandResult r = console.Execute(line);
      out << r.json << '\n';
      if (r.status != CommandStatus::Ok) return 2;
    }
    return 7;  // whatever the script says becomes the run's exit code
  };
  testing::internal::CaptureStdout();
  int code = RunWindowed(h.engine(), options_);
  answers = testing::internal::GetCapturedStdout();
  std::filesystem::current_path(before);
  EXPECT_EQ(code, 7);
  EXPECT_NE(answers.find("\"file\":\"overlay.png\""), std::string::npos) << answers;
  EXPECT_EQ(h.engine().clock().frameCount, 7u);  // the script's frames, no more

  // The panel's title bar, top left: ImGui's focused title colour with the overlay, not without.
  auto titlePixel = [&](const char* file) {
    int w = 0, hgt = 0, n = 0;
    unsigned char* data = stbi_load((folder_ / file).string().c_str(), &w, &hgt, &n, 3);
    EXPECT_NE(data, nullptr) << file;
    if (!data) return std::array<int, 3>{-1, -1, -1};
    const unsigned char* p = data + (static_cast<size_t>(18) * w + 300) * 3;
    std::array<int, 3> rgb{p[0], p[1], p[2]};
    stbi_image_free(data);
    return rgb;
  };
  const auto with = titlePixel("overlay.png"), without = titlePixel("plain.png");
  EXPECT_NEAR(with[0], 41, 12);
  EXPECT_NEAR(with[1], 74, 12);
  EXPECT_NEAR(with[2], 122, 12);
  EXPECT_GT(std::abs(with[2] - without[2]) + std::abs(with[0] - without[0]), 40);
}

// Dear ImGui (its fonts, its GL objects) is only made when the overlay is first opened; a run that
// never presses F1 never holds it.
TEST_F(DebugOverlayWindow, ImGuiIsMadeWhenTheOverlayIsFirstOpened) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("overlay", 0, 0, 320, 200, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  ASSERT_NE(context, nullptr) << SDL_GetError();
  {
    DebugOverlay overlay;
    overlay.SetOpen(true);
    EXPECT_FALSE(overlay.open()) << "nothing opens before Start";
    ASSERT_TRUE(overlay.Start(false));
    EXPECT_TRUE(overlay.started());
    EXPECT_FALSE(overlay.created());
    overlay.SetOpen(true);
    EXPECT_TRUE(overlay.open());
    EXPECT_TRUE(overlay.created());
    overlay.SetOpen(false);
    overlay.SetOpen(true);  // opened again on the same ImGui
    EXPECT_TRUE(overlay.open() && overlay.created());
    overlay.Shutdown();
    EXPECT_FALSE(overlay.started() || overlay.created() || overlay.open());
    overlay.SetOpen(true);
    EXPECT_FALSE(overlay.open()) << "F1 does nothing once shut down";
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
