#include "engine/platform/RunWindowed.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a stall, a debugger) steps as this long, so physics does not jump.
constexpr float kLongestFrame = 0.1f;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  SDL_Keycode k = key.keysym.sym;
  return k == SDLK_F11 || ((key.keysym.mod & KMOD_ALT) && (k == SDLK_RETURN || k == SDLK_KP_ENTER));
}

class WindowedLoop {
 public:
  WindowedLoop(Engine& engine, const WindowOptions& options) : engine_(engine), o_(options) {}

  int Run() {
    WindowSettings settings = WindowSettings::Load(o_.settingsPath);
    if (o_.fullscreen >= 0) settings.fullscreen = o_.fullscreen == 1;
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

    Clock::time_point last = Clock::now(), began = last;
    double drawCalls = 0;
    long frame = 0;
    bool quit = false;
    while (!quit && (o_.frames < 0 || frame < o_.frames)) {
      Clock::time_point start = Clock::now();
      quit = Pump();
      if (quit) break;
      float dt =
          o_.fixedDt > 0 ? o_.fixedDt : std::min(static_cast<float>(Seconds(start - last)), kLongestFrame);
      last = start;
      if (o_.beforeFrame) o_.beforeFrame(frame);
      engine_.Step(dt);  // draws in the engine's end of frame
      ++frame;
      drawCalls += render.stats().drawCalls;
      if (frame == o_.frames && !o_.screenshotPath.empty()) {
        const Screen& s = Screen::Current();
        Screenshot::WritePng(o_.screenshotPath, s.width, s.height, render.ReadPixels(s.width, s.height));
      }
      window_.Swap();
      if (frame == 1)
        log::Info("windowed: first frame on screen ",
                  static_cast<long>(Seconds(Clock::now() - o_.processStart) * 1000), " ms after start");
      if (engine_.quitRequested()) break;
      if (o_.maxFps > 0)
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(1.0 / o_.maxFps)));
    }
    double seconds = Seconds(Clock::now() - began);
    const RenderStats& st = render.stats();
    log::Info("windowed: ", frame, " frames in ", seconds, " s, ", seconds > 0 ? frame / seconds : 0.0,
              " frames a second, ", frame > 0 ? drawCalls / frame : 0.0,
              " draw calls a frame (last frame: ", st.drawCalls, " calls, ", st.shadowDrawCalls,
              " for shadows, ", st.screenDrawCalls, " for the screen, ", st.instances, " sub-meshes, ",
              st.culled, " culled, ", st.triangles, " triangles, ", st.particles, " particles)");
    window_.NoteWindowedSize();
    window_.settings().Save(o_.settingsPath);
    render.Shutdown();
    window_.Close();
    return 0;
  }

 private:
  // Returns true when the window was closed.
  bool Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          return true;
        case SDL_WINDOWEVENT:
          if (e.window.windowID == window_.id()) OnWindowEvent(e.window);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (IsFullscreenToggle(e.key)) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
            break;
          }
          sdl::FeedInput(e);
          break;
        default:
          sdl::FeedInput(e);
          break;
      }
    }
    return false;
  }

  void OnWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreen(window_);
        window_.NoteWindowedSize();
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
  bool paused_ = false;
  bool minimised_ = false;
};

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) { return WindowedLoop(engine, options).Run(); }

}  // namespace engine
