// The windowed loop on SDL's offscreen driver: events pushed into SDL's queue as a window
// manager or a player would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunWindowed.h"
#include "tests/windowed/WindowedFixture.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/ProgressStore.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class PauseRecorder : public Component {
  IRON_COMPONENT(PauseRecorder, Component)

 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

}  // namespace

IRON_CLASS(PauseRecorder) {}

namespace {

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
}

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

bool IsFullscreen() { return SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN; }

class Windowed : public windowedtest::WindowedFixture {
 protected:
  Windowed() : WindowedFixture("ironshift-windowed-") {}
};

}  // namespace

TEST_F(Windowed, F11AndAltEnterToggleFullscreenAndTheNextRunRemembers) {
  test::Harness h;
  h.Fixture([] {});
  bool startedFullscreen = true;
  options_.frames = 4;
  options_.beforeFrame = [&](long f) {
    if (f == 0) startedFullscreen = IsFullscreen();
    if (f == 1) PushKey(SDLK_F11);
  };
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  EXPECT_FALSE(startedFullscreen);
  EXPECT_TRUE(WindowSettings::Load(options_.settingsPath).fullscreen);

  bool fullscreenAtStart = false, fullscreenAtEnd = true;
  options_.beforeFrame = [&](long f) {
    if (f == 0) fullscreenAtStart = IsFullscreen();
    if (f == 1) PushKey(SDLK_RETURN, KMOD_LALT);
    if (f == 3) fullscreenAtEnd = IsFullscreen();
  };
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  EXPECT_TRUE(fullscreenAtStart);
  EXPECT_FALSE(fullscreenAtEnd);
  EXPECT_FALSE(WindowSettings::Load(options_.settingsPath).fullscreen);
  // A plain Enter is the game's, not the window's.
  options_.beforeFrame = [&](long f) {
    if (f == 1) PushKey(SDLK_RETURN);
  };
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  EXPECT_FALSE(WindowSettings::Load(options_.settingsPath).fullscreen);
}

TEST_F(Windowed, LosingFocusPausesOnceAndComingBackOnlyReportsIt) {
  test::Harness h;
  Ref<PauseRecorder> rec;
  h.Fixture([&] { rec = GameObject::Create("Recorder").AddComponent<PauseRecorder>(); });
  options_.frames = 8;
  options_.beforeFrame = [&](long f) {
    if (f == 1) {
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // the same pause, not a second one
    }
    if (f == 3) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: no resume yet
    if (f == 5) PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    if (f == 6) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  };
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  EXPECT_EQ(rec->calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(h.engine().clock().frameCount, 8);  // the frames went on; the game decides what pauses
  EXPECT_TRUE(Application::launchUrls());
}

TEST_F(Windowed, ClosingTheWindowEndsTheRunAndResizingReachesTheScreen) {
  test::Harness h;
  h.Fixture([] {});
  int widthAfterResize = 0;
  options_.frames = 100;
  options_.beforeFrame = [&](long f) {
    if (f == 1) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 600);
    if (f == 3) {
      widthAfterResize = Screen::Current().width;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  EXPECT_EQ(widthAfterResize, 800);
  EXPECT_EQ(h.engine().clock().frameCount, 4);
  // The renderer let go of the GPU with the window.
  EXPECT_FALSE(h.engine().System<RenderSystem>().started());
  WindowSettings s = WindowSettings::Load(options_.settingsPath);
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 600);
}

TEST_F(Windowed, AWriteRightBeforeTheWindowCloses) {
  const std::string path = (folder_ / "progress.db").string();
  EngineOptions eo = test::DefaultOptions();
  eo.storePath = path;
  test::Harness h(eo);
  h.Fixture([] {});
  options_.frames = 100;
  options_.beforeFrame = [&](long f) {
    if (f != 2) return;
    h.SetKey("Coins", 4321);
    SDL_Event quit{};
    quit.type = SDL_QUIT;  // the window's close box, in the same frame
    SDL_PushEvent(&quit);
  };
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  EXPECT_EQ(h.engine().clock().frameCount, 3);
  // Another reader of the file, while the game's own store is still open, finds the write: it
  // was committed with the write, not with the window or the store going.
  EXPECT_EQ(OpenProgressStore(path)->GetInt("Coins"), 4321);
}

TEST_F(Windowed, TheLastFrameBecomesAPng) {
  test::Harness h;
  h.Fixture([] {});
  options_.frames = 3;
  options_.screenshotPath = (folder_ / "shot.png").string();
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  ASSERT_TRUE(std::filesystem::exists(options_.screenshotPath));
  EXPECT_GT(std::filesystem::file_size(options_.screenshotPath), 100u);
}

TEST_F(Windowed, TheClosingLineTimesOnlyTheFramesAskedFor) {
  test::Harness h;
  h.Fixture([] {});
  options_.frames = 12;
  // The first shown frame has no swap before it and is not asked about; of the eleven after it,
  // the sixth on count.
  long shown = 0;
  options_.measureFrame = [&] { return ++shown > 5; };
  engine::log::ClearRecent();
  ASSERT_EQ(RunWindowed(h.engine(), options_), 0);
  EXPECT_TRUE(engine::log::Contains("windowed: frame times over 6 frames: mean ")) << "frames 7 to 12 are timed";
  EXPECT_TRUE(engine::log::Contains(" ms, p99 "));
}
