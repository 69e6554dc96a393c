#include "engine/platform/RunWindowed.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <thread>

#include "engine/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayDensity.h"
#include "engine/platform/QuietStderr.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameTimes.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a stall, a debugger) steps as this long, so physics does not jump.
constexpr float kLongestFrame = 0.1f;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A line a frame for finding slow frames (IRONSHIFT_FRAME_LOG=file): the swap-to-swap time
// split into the engine's step and the swap, beside what the frame did besides drawing.
constexpr const char* kFrameLogHeader =
    "frame,measured,interval_ms,step_ms,render_ms,swap_ms,draws,shadow_draws,triangles,particles,mesh_uploads,"
    "texture_uploads,programs_built,objects\n";

// Only a new file or one that already holds a frame log is written: a mistyped name never
// replaces anything else.
FILE* OpenFrameLog(const char* path) {
  if (FILE* f = std::fopen(path, "wx")) return f;
  char first[32] = {};
  if (FILE* old = std::fopen(path, "r")) {
    const size_t n = std::fread(first, 1, sizeof first - 1, old);
    std::fclose(old);
    if (n >= 6 && std::strncmp(first, kFrameLogHeader, 6) == 0) return std::fopen(path, "w");
  }
  log::Error("windowed: the frame log '", path, "' holds something else; no frame log is written");
  return nullptr;
}

// Keeps SDL's video started from the display probe to the end of the run, so opening the window
// does not try the drivers again (and print their complaints again).
struct VideoHold {
  bool held = false;
  ~VideoHold() {
    if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// SDL falls back on its offscreen driver when no display answers, which would run the game in a
// window nobody sees. A driver named on purpose (SDL_VIDEODRIVER, as the windowed tests do) is
// taken as it is. Returns false, after saying so in one line, when there is nothing to show on.
bool HaveDisplay(VideoHold& hold) {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if ((chosen && *chosen) || SDL_GetHint(SDL_HINT_VIDEODRIVER)) return true;
  {
    QuietStderr quiet;  // Wayland's complaint about a missing compositor
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return true;  // the window's own open reports it
  }
  hold.held = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) return true;
  log::Error("windowed: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); run with "
             "--headless, or name a video driver in SDL_VIDEODRIVER");
  return false;
}

void UpdateScreen(const Window& window) {
  Screen& s = Screen::Current();
  int dw = 0, dh = 0, ww = 0, wh = 0;
  window.DrawableSize(dw, dh);
  window.WindowSize(ww, wh);
  if (dw > 0 && dh > 0) {
    s.width = dw;
    s.height = dh;
  }
  s.dpiScale = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  // The UI keeps its touch controls a thumb wide by the display's density.
  UiSystem::Current().SetDisplayDpi(DisplayDpi(window.displayIndex()));
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  SDL_Keycode k = key.keysym.sym;
  return k == SDLK_F11 || ((key.keysym.mod & KMOD_ALT) && (k == SDLK_RETURN || k == SDLK_KP_ENTER));
}

// Standard output of a windowed script: every line also shows in the overlay's console.
class OverlayEcho : public std::streambuf {
 public:
  OverlayEcho(std::ostream& target, DebugOverlay& overlay) : target_(target), overlay_(overlay) {}

 protected:
  int overflow(int ch) override {
    if (ch == traits_type::eof()) return 0;
    target_.put(static_cast<char>(ch));
    if (ch == '\n') {
      overlay_.AddScriptLine(line_);
      line_.clear();
    } else {
      line_ += static_cast<char>(ch);
    }
    return ch;
  }
  int sync() override {
    target_.flush();
    return 0;
  }

 private:
  std::ostream& target_;
  DebugOverlay& overlay_;
  std::string line_;
};

class WindowedLoop;

// Shows each frame at the engine's end of frame, after the renderer (it is made after it): the
// overlay on top, the swap, then the events for the next frame. So a frame a console command
// steps is shown like one the loop steps.
class FramePresenter : public EngineSystem {
 public:
  WindowedLoop* loop = nullptr;
  void EndFrame() override;
};

class WindowedLoop {
 public:
  WindowedLoop(Engine& engine, const WindowOptions& options) : engine_(engine), o_(options) {}

  int Run() {
#if defined(__GLIBC__)
    // Software GL draws on a thread per core, and glibc gives each thread that allocates a heap
    // of its own that keeps what it freed: one heap shared by all holds about 3 MB less, at the
    // same frame rate (the drawing threads seldom allocate).
    mallopt(M_ARENA_MAX, 1);
#endif
    WindowSettings settings = WindowSettings::Load(o_.settingsPath);
    if (o_.fullscreen >= 0) settings.fullscreen = o_.fullscreen == 1;
    VideoHold video;
    if (!HaveDisplay(video)) return 1;
    if (!window_.Open(o_.title, settings, o_.vsync)) return 1;
    RenderSystem& render = engine_.System<RenderSystem>();
    if (!render.Start(window_.isEs())) {
      window_.Close();
      return 1;
    }
    int textures = ProceduralTextures::Generate(engine_.System<TextureLibrary>());
    log::Info("windowed: ", textures, " procedural textures made");
    Application::SetLaunchUrls(true);
    sdl::OpenControllers();
    UpdateScreen(window_);
    overlay_.Start(window_.isEs());
    FramePresenter& presenter = engine_.System<FramePresenter>();
    presenter.loop = this;

    const float dt = o_.fixedDt > 0 ? o_.fixedDt : 1.f / 60.f;
    // A fixed frame time promises the same frames every run: the navigation mesh may not arrive
    // whenever its worker threads happen to finish.
    if (o_.fixedDt > 0) engine_.System<NavigationSystem>().SetWaitForBakes(true);
    Console console(engine_, dt);
    console.SetScreenshotWriter(
        [this](const std::string& file, std::string& error) { return WriteScreenshot(file, error); });

    if (const char* path = std::getenv("IRONSHIFT_FRAME_LOG"); path && *path)
      if ((frameLog_ = OpenFrameLog(path))) std::fputs(kFrameLogHeader, frameLog_);

    began_ = paced_ = shown_ = stepBegan_ = Clock::now();
    closed_ = Pump();
    int code = 0;
    if (o_.script) {
      overlay_.SetConsoleInput(false, "A script is driving the frames; the box takes commands in free play.");
      OverlayEcho echo(std::cout, overlay_);
      std::ostream answers(&echo);
      code = o_.script(console, answers);
    } else {
      FreeRun(console);
    }

    double seconds = Seconds(Clock::now() - began_);
    const RenderStats& st = render.stats();
    log::Info("windowed: ", presented_, " frames in ", seconds, " s, ",
              seconds > 0 ? presented_ / seconds : 0.0, " frames a second, ",
              presented_ > 0 ? drawCalls_ / presented_ : 0.0,
              " draw calls a frame (last frame: ", st.drawCalls, " calls, ", st.shadowDrawCalls,
              " for shadows, ", st.screenDrawCalls, " for the screen, ", st.instances, " sub-meshes, ",
              st.culled, " culled, ", st.triangles, " triangles, ", st.particles, " particles)");
    // One line for the benchmarks: what the player saw, from the swaps.
    log::Info("windowed: frame times over ", swaps_.count(), " frames: mean ", swaps_.Mean() * 1000, " ms (",
              swaps_.Mean() > 0 ? 1 / swaps_.Mean() : 0.0, " fps), p50 ", swaps_.Percentile(50) * 1000, " ms, p95 ",
              swaps_.Percentile(95) * 1000, " ms, p99 ", swaps_.Percentile(99) * 1000, " ms");
    presenter.loop = nullptr;
    if (frameLog_) std::fclose(frameLog_);
    frameLog_ = nullptr;
    overlay_.Shutdown();
    window_.NoteWindowedSize();
    window_.settings().Save(o_.settingsPath);
    render.Shutdown();
    window_.Close();
    return code;
  }

  // The end of every engine frame while the window is open.
  void Present() {
    RenderSystem& render = engine_.System<RenderSystem>();
    // The toggle is read from the engine's input, so `key f1 down` in a script opens it too.
    if (overlay_.started() && engine_.System<InputSystem>().GetKeyDown(DebugOverlay::kToggleKey))
      overlay_.SetOpen(!overlay_.open());
    overlay_.Draw(engine_, render.stats());
    drawCalls_ += render.stats().drawCalls;
    if (shotPending_) {
      shotPending_ = false;
      const Screen& s = Screen::Current();
      Screenshot::WritePng(o_.screenshotPath, s.width, s.height, render.ReadPixels(s.width, s.height));
    }
    const Clock::time_point swapping = Clock::now();
    window_.Swap();
    const Clock::time_point now = Clock::now();
    const bool measured = presented_ > 0 && (!o_.measureFrame || o_.measureFrame());
    if (measured) swaps_.Add(Seconds(now - shown_));
    if (frameLog_) {
      const RenderStats& st = render.stats();
      std::fprintf(frameLog_, "%ld,%d,%.3f,%.3f,%.3f,%.3f,%d,%d,%ld,%d,%d,%d,%d,%zu\n", presented_, measured ? 1 : 0,
                   Seconds(now - shown_) * 1000, Seconds(swapping - std::max(stepBegan_, shown_)) * 1000,
                   st.cpuSeconds * 1000, Seconds(now - swapping) * 1000, st.drawCalls, st.shadowDrawCalls,
                   st.triangles, st.particles, st.meshUploads, st.textureUploads, st.programsBuilt,
                   engine_.liveObjects());
    }
    overlay_.NoteFrame(Seconds(now - shown_));
    shown_ = now;
    if (++presented_ == 1)
      log::Info("windowed: first frame on screen ", static_cast<long>(Seconds(now - o_.processStart) * 1000),
                " ms after start");
    if (o_.maxFps > 0) {
      std::this_thread::sleep_until(paced_ + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(1.0 / o_.maxFps)));
      paced_ = Clock::now();
    }
    if (Pump()) closed_ = true;
  }

 private:
  // The loop's own frames: real time (or `fixedDt`) a frame until the game quits, the window
  // closes or `frames` have run. Commands typed in the overlay run between frames.
  void FreeRun(Console& console) {
    Clock::time_point last = Clock::now();
    long frame = 0;
    while (!closed_ && (o_.frames < 0 || frame < o_.frames)) {
      Clock::time_point start = Clock::now();
      stepBegan_ = start;
      float dt =
          o_.fixedDt > 0 ? o_.fixedDt : std::min(static_cast<float>(Seconds(start - last)), kLongestFrame);
      last = start;
      if (o_.beforeFrame) o_.beforeFrame(frame);
      shotPending_ = frame + 1 == o_.frames && !o_.screenshotPath.empty();
      engine_.Step(dt);  // shown at its end by the FramePresenter
      ++frame;
      if (engine_.quitRequested()) break;
      for (const std::string& command : overlay_.TakeCommands())
        overlay_.AddResult(command, console.Execute(command));
    }
  }

  // The window's picture for the console's `screenshot`. The frame on screen was swapped away
  // and the back buffer is undefined after a swap, so the same state is drawn once more.
  bool WriteScreenshot(const std::string& file, std::string& error) {
    RenderSystem& render = engine_.System<RenderSystem>();
    const Screen& s = Screen::Current();
    render.Render(s.width, s.height);
    overlay_.Draw(engine_, render.stats());
    return Screenshot::WritePngInside(file, s.width, s.height, render.ReadPixels(s.width, s.height), &error);
  }

  // Returns true when the window was closed. The overlay, when open, sees every event first and
  // keeps what it uses from the game.
  bool Pump() {
    SDL_Event e;
    bool quit = false;
    sdl::ApplyPointerCapture();
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        quit = true;
        continue;
      }
      const bool overlayOnly = overlay_.TakeEvent(e);
      switch (e.type) {
        case SDL_WINDOWEVENT:
          if (e.window.windowID == window_.id()) OnWindowEvent(e.window);
          sdl::FeedInput(e);  // focus loss lets go of held keys and fingers
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (IsFullscreenToggle(e.key)) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
            break;
          }
          if (!overlayOnly) sdl::FeedInput(e);
          break;
        default:
          if (!overlayOnly) sdl::FeedInput(e);
          break;
      }
    }
    return quit;
  }

  void OnWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreen(window_);
        window_.NoteWindowedSize();
        break;
      case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // moved onto a display of another density
        UpdateScreen(window_);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        Pause(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        Pause(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
        minimised_ = false;
        UpdateScreen(window_);
        Pause(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!minimised_) Pause(false);
        break;
      default:
        break;
    }
  }

  void Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    log::Info("windowed: application ", paused ? "paused (focus lost)" : "back in focus");
    engine_.ApplicationPause(paused);
  }

  void ToggleFullscreen() {
    window_.SetFullscreen(!window_.fullscreen());
    UpdateScreen(window_);
    window_.settings().Save(o_.settingsPath);
  }

  Engine& engine_;
  const WindowOptions& o_;
  Window window_;
  DebugOverlay overlay_;  // after the window: shut down while its GL context still exists
  bool paused_ = false;
  bool minimised_ = false;
  bool closed_ = false;
  bool shotPending_ = false;
  long presented_ = 0;
  double drawCalls_ = 0;
  FrameTimes swaps_;
  Clock::time_point began_, paced_, shown_, stepBegan_;
  FILE* frameLog_ = nullptr;
};

void FramePresenter::EndFrame() {
  if (loop) loop->Present();
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) { return WindowedLoop(engine, options).Run(); }

}  // namespace engine
