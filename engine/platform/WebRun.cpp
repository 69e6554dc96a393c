// The windowed run in the browser. The page owns the loop: every frame is one call from
// requestAnimationFrame (emscripten_set_main_loop), which steps the engine by the real time passed
// and hands control back, so there is no frame cap of ours and nothing sleeps. RunWindowed starts
// the loop and does not return; the engine lives on in main's frame, which the browser keeps.
//
// Touch only: SDL also turns every touch into a mouse press; those copies are dropped, so a tap
// counts once. A hidden tab pauses the application (the game shows its pause dialog) and the
// page mutes the sound (web/shell.html).
//
// The page's CSS pixels are density-independent pixels (a browser sizes them so on every phone),
// so the UI's density is 160 dpi times the drawn pixels in a CSS pixel. The canvas draws at the
// device's pixel ratio, capped by the page (web/pixel-ratio.js); the 3D view draws at a share
// of that which the measured frame time decides (RenderScaleGovernor), the UI always at full size.
//
// Phones take the WebGL context away from a page in the background. Then the game pauses, every
// GL object is given up while the context is gone (deleting them then is harmless, using them in
// the restored context is not) and all of them are made again when the browser gives it back.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "engine/console/Console.h"
#include "engine/console/ObjectLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayDensity.h"
#include "engine/platform/RenderScaleGovernor.h"
#include "engine/platform/RunWindowed.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// A frame longer than this (a tab in the background, a stall) steps as this long.
constexpr float kLongestFrame = 0.1f;

class WebLoop;
WebLoop* gLoop = nullptr;

class FramePresenter : public EngineSystem {
 public:
  WebLoop* loop = nullptr;
  void EndFrame() override;
};

class WebLoop {
 public:
  WebLoop(Engine& engine, const WindowOptions& options) : engine_(engine), o_(options) {}

  int Start() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch is a touch, not also a click
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log::Error("web: no video: ", SDL_GetError());
      return 1;
    }
    // WebGL 2 is OpenGL ES 3.0: the renderer's ES path.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    int cssW = 0, cssH = 0;
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    cssW = std::max(1, static_cast<int>(w));
    cssH = std::max(1, static_cast<int>(h));
    window_ = SDL_CreateWindow(o_.title.c_str(), 0, 0, cssW, cssH,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      log::Error("web: no canvas window: ", SDL_GetError());
      return 1;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      log::Error("web: no WebGL 2 context: ", SDL_GetError());
      return 1;
    }
    SDL_GL_MakeCurrent(window_, context_);
    RenderSystem& render = engine_.System<RenderSystem>();
    if (!render.Start(true)) return 1;
    int textures = ProceduralTextures::Generate(engine_.System<TextureLibrary>());
    log::Info("web: ", textures, " procedural textures made");
    Application::SetLaunchUrls(true);
    sdl::OpenControllers();
    Resize();
    overlay_.Start(true);
    engine_.System<FramePresenter>().loop = this;
    console_ = std::make_unique<Console>(engine_, 1.f / 60.f);
    emscripten_set_visibilitychange_callback(this, false, &WebLoop::OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebLoop::OnResize);
    emscripten_set_webglcontextlost_callback("#canvas", this, false, &WebLoop::OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", this, false, &WebLoop::OnContextRestored);
    render.SetRenderScale(governor_.scale());
    PublishScale();
    last_ = began_ = emscripten_get_now();
    gLoop = this;
    log::Info("web: ", Screen::Current().width, " x ", Screen::Current().height, " canvas, WebGL 2");
    EM_ASM({ Module.ironshiftLoopStarted = true; });
    // Never returns: main's frame, and the engine in it, stay alive for the page's life.
    emscripten_set_main_loop_arg(&WebLoop::Frame, this, 0, 1);
    return 0;
  }

  void Present() {
    RenderSystem& render = engine_.System<RenderSystem>();
    if (overlay_.started() && engine_.System<InputSystem>().GetKeyDown(DebugOverlay::kToggleKey))
      overlay_.SetOpen(!overlay_.open());
    overlay_.Draw(engine_, render.stats());
    const double now = emscripten_get_now();
    overlay_.NoteFrame((now - shown_) / 1000.0);
    shown_ = now;
    if (++presented_ == 1) {
      const double ms = EM_ASM_DOUBLE({ return performance.now(); });
      log::Info("web: first frame on screen ", static_cast<long>(ms), " ms after the page began");
      EM_ASM({ if (Module.ironshiftFirstFrame) Module.ironshiftFirstFrame($0); }, ms);
    }
    Pump();
  }

  std::string Command(const std::string& line) {
    CommandResult r = console_->Execute(line);
    return r.json.empty() ? r.message : r.json;
  }

  long presented() const { return presented_; }

 private:
  static void Frame(void* self) { static_cast<WebLoop*>(self)->Step(); }

  void Step() {
    const double now = emscripten_get_now();
    const double took = (now - last_) / 1000.0;
    float dt = std::min(static_cast<float>(took), kLongestFrame);
    last_ = now;
    if (!paused() && governor_.NoteFrame(took)) {
      engine_.System<RenderSystem>().SetRenderScale(governor_.scale());
      PublishScale();
    }
    if (o_.beforeFrame) o_.beforeFrame(frame_);
    engine_.Step(dt);  // shown at its end by the FramePresenter
    ++frame_;
    for (const std::string& command : overlay_.TakeCommands())
      overlay_.AddResult(command, console_->Execute(command));
    if (engine_.quitRequested()) {
      // A page cannot close itself; the last picture stays and the loop ends.
      log::Info("web: the game quit after ", frame_, " frames");
      emscripten_cancel_main_loop();
    }
  }

  void Resize() {
    Screen& s = Screen::Current();
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (dw > 0 && dh > 0) {
      s.width = dw;
      s.height = dh;
    }
    s.dpiScale = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    UiSystem::Current().SetDisplayDpi(kBaselineDpi * s.dpiScale);
    Input::ForgetMousePosition();  // the pointer's pixels were of the old size
    governor_.Restart();  // a new size is a new load
  }

  void PublishScale() const {
    EM_ASM({ Module.ironshiftRenderScale = $0; }, governor_.scale());
  }

  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
    WebLoop& loop = *static_cast<WebLoop*>(self);
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    if (w >= 1 && h >= 1) SDL_SetWindowSize(loop.window_, static_cast<int>(w), static_cast<int>(h));
    loop.Resize();
    return EM_FALSE;
  }

  // Called by the browser at once, also while the tab's frames have stopped.
  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    WebLoop& loop = *static_cast<WebLoop*>(self);
    loop.hidden_ = e->hidden != 0;
    log::Info("web: ", loop.hidden_ ? "tab hidden" : "tab visible again");
    loop.Pause(loop.paused());
    return EM_FALSE;
  }

  static EM_BOOL OnContextLost(int, const void*, void* self) {
    static_cast<WebLoop*>(self)->LoseContext();
    return EM_TRUE;  // the page may have it back
  }

  static EM_BOOL OnContextRestored(int, const void*, void* self) {
    static_cast<WebLoop*>(self)->RestoreContext();
    return EM_TRUE;
  }

  void LoseContext() {
    if (contextLost_) return;
    contextLost_ = true;
    log::Warning("web: the WebGL context was lost; paused until the browser gives it back");
    // Given up now, while deleting is harmless: the restored context knows none of them.
    engine_.System<RenderSystem>().Shutdown();
    overlay_.Shutdown();
    Pause(true);
  }

  void RestoreContext() {
    if (!contextLost_) return;
    RenderSystem& render = engine_.System<RenderSystem>();
    if (!render.Start(true)) {
      log::Error("web: the WebGL context came back but the renderer could not start in it");
      return;
    }
    overlay_.Start(true);
    contextLost_ = false;
    governor_.Restart();
    log::Info("web: the WebGL context is back; every GL object was made again");
    Pause(paused());
  }

  bool paused() const { return hidden_ || contextLost_ || held_; }

 public:
  // Another tab has the progress store now: this one pauses for good (its page says so and
  // offers to play here again, which reloads it).
  void Hold() {
    if (held_) return;
    held_ = true;
    log::Info("web: the game is open in another tab; paused here");
    Pause(true);
  }

 private:

  void Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    log::Info("web: application ", paused ? "paused" : "running again");
    if (paused) {
      sdl::FeedInput(FocusLost());  // fingers and keys held while hidden never come up
      web::RequestStoreSync();
    }
    engine_.ApplicationPause(paused);
    last_ = emscripten_get_now();  // the hidden time is not one long frame
  }

  static bool PointerLocked() {
    EmscriptenPointerlockChangeEvent status{};
    return emscripten_get_pointerlock_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isActive;
  }

  SDL_Event FocusLost() const {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(window_);
    return e;
  }

  void Pump() {
    SDL_Event e;
    sdl::ApplyPointerCapture();
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) continue;  // the tab closing; the store is synced on pagehide
      // SDL's own copies of touches as mouse presses (the hint stops most of them).
      if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.which == SDL_TOUCH_MOUSEID)
        continue;
      if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) continue;
      // The game holds the pointer before the browser grants the lock (at the next click or key,
      // as browsers allow): until then the cursor is free, and moving it to a button is no look.
      if (e.type == SDL_MOUSEMOTION && SDL_GetRelativeMouseMode() && !PointerLocked()) continue;
      const bool overlayOnly = overlay_.TakeEvent(e);
      if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          Resize();
        // The canvas losing keyboard focus is not the page going away: only visibility pauses.
        // Input still hears of it, and of the pointer leaving and the canvas changing size.
        sdl::FeedInput(e);
        continue;
      }
      if (!overlayOnly) sdl::FeedInput(e);
    }
  }

  Engine& engine_;
  WindowOptions o_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  DebugOverlay overlay_;
  std::unique_ptr<Console> console_;
  bool paused_ = false;
  bool hidden_ = false, contextLost_ = false, held_ = false;
  RenderScaleGovernor governor_;
  long frame_ = 0;
  long presented_ = 0;
  double began_ = 0, last_ = 0, shown_ = 0;
};

void FramePresenter::EndFrame() {
  if (loop) loop->Present();
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
  if (options.script) {
    log::Error("web: console scripts run headless under Node, not in the page");
    return 2;
  }
  // Lives as long as the page.
  auto* loop = new WebLoop(engine, options);
  return loop->Start();
}

}  // namespace engine

// The page's (and the browser tests') way in: one console command between frames, its JSON back.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ironshift_web_command(const char* line) {
  static std::string answer;
  answer = engine::gLoop ? engine::gLoop->Command(line ? line : "") : std::string("{\"ok\":false}");
  return answer.c_str();
}

// Where a control is on the page, for the browser tests' fingers: "x y width height" in CSS pixels
// from the canvas's top-left corner, or "" when the object is not laid out on a canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ironshift_web_rect(const char* path) {
  static std::string answer;
  answer.clear();
  if (!engine::gLoop || !path) return answer.c_str();
  engine::GameObject* object = engine::LookUpObject(path).object;
  engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return answer.c_str();
  std::optional<engine::UiQuad> quad = engine::UiSystem::Current().ScreenQuad(*rect);
  if (!quad) return answer.c_str();
  const float scale = engine::Screen::Current().dpiScale > 0 ? engine::Screen::Current().dpiScale : 1;
  const engine::Vector2 lo = quad->Min() / scale, size = quad->Size() / scale;
  answer = std::to_string(lo.x) + " " + std::to_string(lo.y) + " " + std::to_string(size.x) + " " +
           std::to_string(size.y);
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void ironshift_web_hold() {
  if (engine::gLoop) engine::gLoop->Hold();
}

// The browser let go of the pointer lock (its Esc, which the page never hears, or the window
// losing focus) while the game still held the pointer: what the player meant is the game's Esc,
// so the game hears one and lets the pointer go.
extern "C" EMSCRIPTEN_KEEPALIVE void ironshift_web_pointer_released() {
  if (!engine::gLoop || !engine::Input::pointerCaptured()) return;
  engine::log::Info("web: the browser released the pointer; the game hears Esc");
  engine::Input::SetPointerCaptured(false);
  engine::Input::InjectKey("escape", true);
  engine::Input::InjectKey("escape", false);
}

// Every control a finger can press now, for the browser tests' measure of thumb sizes: a JSON
// list of {"name", "text", "x", "y", "w", "h", "guard", "tx", "ty", "tw", "th"} in CSS pixels from
// the canvas's top-left corner; "guard" is the fewest dp a unit of the control's canvas may take
// (0: none), t* the rectangle a finger reaches the control on.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ironshift_web_controls() {
  static std::string answer;
  answer = "[";
  if (engine::gLoop) {
    const float scale = engine::Screen::Current().dpiScale > 0 ? engine::Screen::Current().dpiScale : 1;
    auto quoted = [](const std::string& s) {
      std::string q = "\"";
      for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        q += c;
      }
      return q + "\"";
    };
    bool first = true;
    engine::Engine::Current().ForEachRoot([&](engine::GameObject& root) {
      for (engine::Selectable* s : root.GetComponentsInChildren<engine::Selectable>(false)) {
        if (!s->isActiveAndEnabled() || !s->interactable()) continue;
        auto* rect = s->gameObject().GetComponent<engine::RectTransform>();
        std::optional<engine::UiQuad> quad = rect ? engine::UiSystem::Current().ScreenQuad(*rect) : std::nullopt;
        if (!quad) continue;
        std::string label;
        for (engine::Text* t : s->gameObject().GetComponentsInChildren<engine::Text>(false))
          if (!t->text().empty()) {
            label = t->text();
            break;
          }
        const engine::Vector2 lo = quad->Min() / scale, size = quad->Size() / scale;
        engine::UiSystem::PixelRect touch = *engine::UiSystem::Current().TouchArea(*rect);
        float guard = 0;
        for (engine::Transform* t = &s->gameObject().transform(); t; t = t->parent())
          if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) guard = std::max(guard, canvas->minUnitDp);
        answer += (first ? "" : ",") + std::string("{\"name\":") + quoted(s->gameObject().name()) +
                  ",\"text\":" + quoted(label) + ",\"x\":" + std::to_string(lo.x) + ",\"y\":" +
                  std::to_string(lo.y) + ",\"w\":" + std::to_string(size.x) + ",\"h\":" + std::to_string(size.y) + ",\"guard\":" + std::to_string(guard) +
                  ",\"tx\":" + std::to_string(touch.x / scale) + ",\"ty\":" + std::to_string(touch.y / scale) +
                  ",\"tw\":" + std::to_string(touch.w / scale) + ",\"th\":" + std::to_string(touch.h / scale) + "}";
        first = false;
      }
      return true;
    });
  }
  answer += "]";
  return answer.c_str();
}

#endif  // __EMSCRIPTEN__
