/*
 * Runs the overlay in two stages: Start only remembers the current window and GL context, and the
 * first SetOpen(true) builds ImGui through Create. While open, Draw builds the windows and leaves
 * their rectangles and ImGui's capture wishes in gate_, which TakeEvent consults to decide whether
 * the game sees the events that follow. Typed commands leave through TakeCommands, and their
 * answers come back through AddResult into a bounded list. Shutdown undoes Create and has to run
 * while the GL context still exists.
 */
#include "engine/debug/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "engine/console/Console.h"
#include "engine/debug/OverlayUi.h"
#include "engine/log/Log.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {

constexpr float kTextSize = 16;
constexpr float kMonoSize = 15;

// ImGui stops the process on a font file it cannot read, so only files that exist are offered.
ImFont* AddFont(const char* file, float size) {
  const std::string path = std::string(FontLibrary::kDefaultFolder) + "/" + file;
  std::error_code ec;
  // The error_code form makes an unreadable path count as a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    log::Warning("Overlay: no font ", path, "; using ImGui's own");
    return nullptr;
  }
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), size);
}

// Works on the current ImGui context, so it must come after CreateContext.
void SetStyle() {
  ImGui::StyleColorsDark();
  ImGuiStyle& s = ImGui::GetStyle();
  s.WindowRounding = 4;
  s.FrameRounding = 3;
  s.GrabRounding = 3;
  s.WindowPadding = ImVec2(8, 8);
  s.ItemSpacing = ImVec2(8, 5);
  // Nearly opaque: the game behind must not make the numbers hard to read.
  s.Colors[ImGuiCol_WindowBg].w = 0.94f;
  s.Colors[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0.25f);
}

}  // namespace

DebugOverlay::DebugOverlay() : ui_(std::make_unique<Ui>()) {}

// Does little more than close the overlay if Shutdown already ran; otherwise the GL context must
// still be alive here.
DebugOverlay::~DebugOverlay() { Shutdown(); }

// Mind the names: this reports ui_->ready (Start succeeded), while ui_->started means that ImGui
// exists and is what created() returns.
bool DebugOverlay::started() const { return ui_->ready; }

bool DebugOverlay::created() const { return ui_->started; }

bool DebugOverlay::Start(bool es) {
  if (ui_->ready) return true;
#ifndef __EMSCRIPTEN__  // the browser build's ImGui is compiled with its OpenGL ES 3 backend
  if (es) {
    log::Warning("Overlay: the debug overlay needs desktop OpenGL; F1 does nothing on OpenGL ES");
    return false;
  }
#endif
  // SDL reports what is current on the calling thread, so the window's context must have been made
  // current before Start.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  if (!window || !context) {
    log::Warning("Overlay: no current GL window; F1 does nothing");
    return false;
  }
  ui_->window = window;
  ui_->context = context;
  ui_->ready = true;
  log::Info("Overlay: ready (F1)");
  return true;
}

// Each failure path tears down just what was already made, in reverse, and clears ready so that
// later F1 presses don't try again.
bool DebugOverlay::Create() {
  if (ui_->started) return true;
  if (!ui_->ready) return false;
  SDL_Window* window = ui_->window;
  SDL_GLContext context = ui_->context;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written into the player's working folder
  io.LogFilename = nullptr;
  SetStyle();
  ui_->text = AddFont("DejaVuSans.ttf", kTextSize);
  ui_->mono = AddFont("DejaVuSansMono.ttf", kMonoSize);
  // Only the text font gets a replacement; ui_->mono may stay null.
  if (!ui_->text) io.Fonts->AddFontDefault();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
    log::Warning("Overlay: ImGui does not take the SDL window; F1 does nothing");
    ImGui::DestroyContext();
    ui_->ready = false;
    return false;
  }
#ifdef __EMSCRIPTEN__
  const char* glsl = "#version 300 es";  // WebGL 2; ImGui is built with its ES 3 backend there
#else
  const char* glsl = "#version 330 core";
#endif
  if (!ImGui_ImplOpenGL3_Init(glsl)) {
    log::Warning("Overlay: ImGui cannot draw on this OpenGL; F1 does nothing");
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ui_->ready = false;
    return false;
  }
  // Set only once both backends are up, because Draw, TakeEvent and Shutdown take it as leave to
  // call them.
  ui_->started = true;
  return true;
}

void DebugOverlay::Shutdown() {
  // Cleared first, so a later SetOpen(true) cannot build ImGui on a window that is going away.
  ui_->ready = false;
  ui_->window = nullptr;
  ui_->context = nullptr;
  if (!ui_->started) {
    SetOpen(false);
    return;
  }
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ui_->started = false;
  // The fonts belonged to the destroyed context's atlas, so these pointers no longer refer to
  // anything.
  ui_->text = ui_->mono = nullptr;
  SetOpen(false);
}

void DebugOverlay::SetOpen(bool open) {
  // When ImGui cannot be made, the overlay simply stays closed.
  if (open && !Create()) return;
  // Focus is requested only on the change from closed to open; opening it again while open leaves
  // the user's focus alone.
  if (open && !gate_.open) {
    focusInput_ = consoleInput_;
    focusPanel_ = true;
  }
  gate_.open = open;
  if (!open) {
    // What the last drawn frame claimed no longer holds once nothing is on screen.
    gate_.wantsKeyboard = gate_.wantsMouse = false;
    gate_.rects.clear();
  }
}

// While open, ImGui is given each event, even those the game will see too. The decision rests on
// the rectangles and flags of the last Draw.
bool DebugOverlay::TakeEvent(const SDL_Event& e) {
  if (!ui_->started || !gate_.open) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  using debug::WindowInput;
  WindowInput kind = WindowInput::Other;
  float x = 0, y = 0;
  bool toggle = false;
  // SDL gives finger positions as fractions of the window, while the gate compares window
  // coordinates: 0.5 across a 1280 wide window becomes 640. If the window is not found, the point
  // falls to (0, 0).
  auto finger = [&](const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(window, &w, &h);
    x = f.x * static_cast<float>(w);
    y = f.y * static_cast<float>(h);
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      kind = e.type == SDL_KEYDOWN ? WindowInput::KeyDown : WindowInput::KeyUp;
      toggle = e.key.keysym.sym == SDLK_F1;
      break;
    case SDL_TEXTINPUT:
      kind = WindowInput::Text;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowInput::PointerDown : WindowInput::PointerUp;
      x = static_cast<float>(e.button.x);
      y = static_cast<float>(e.button.y);
      break;
    case SDL_MOUSEMOTION:
      kind = WindowInput::PointerMove;
      x = static_cast<float>(e.motion.x);
      y = static_cast<float>(e.motion.y);
      break;
    case SDL_MOUSEWHEEL: {
      kind = WindowInput::Wheel;
      int mx = 0, my = 0;
      // The wheel's place is taken from the current mouse position, so scrolling can be matched to
      // the window under the pointer.
      SDL_GetMouseState(&mx, &my);
      x = static_cast<float>(mx);
      y = static_cast<float>(my);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      kind = e.type == SDL_FINGERDOWN     ? WindowInput::PointerDown
             : e.type == SDL_FINGERMOTION ? WindowInput::PointerMove
                                          : WindowInput::PointerUp;
      finger(e.tfinger);
      break;
    default:
      break;
  }
  return !gate_.GameSees(kind, x, y, toggle);
}

void DebugOverlay::Draw(Engine& engine, const RenderStats& stats) {
  if (!ui_->started || !gate_.open) return;
  // Both backends start their frame before ImGui does, since NewFrame uses the display size and
  // input they supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Rebuilt each frame so that the gate follows windows the user drags or resizes.
  gate_.rects.clear();
  auto noteRect = [this] {
    ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    gate_.rects.push_back({p.x, p.y, s.x, s.y});
  };

  const ImGuiViewport* view = ImGui::GetMainViewport();
  const ImVec2 origin = view->WorkPos, size = view->WorkSize;
  // A 1280 wide view gives 460.8; 800 would give 288 and is raised to 300, 1920 would give 691.2
  // and is cut to 480.
  const float panelWidth = std::clamp(size.x * 0.36f, 300.0f, 480.0f);
  const float margin = 8;

  // Opening puts the console's box in front, ready for typing, when it takes commands; else
  // the panel. Neither takes the focus by appearing, which would end the typing.
  const bool typing = consoleInput_;
  bool keepOpen = true;
  // FirstUseEver leaves later moves by the user alone. With no ini file, the layout lasts only as
  // long as the ImGui context.
  ImGui::SetNextWindowPos(ImVec2(origin.x + margin, origin.y + margin), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(panelWidth, size.y - 2 * margin), ImGuiCond_FirstUseEver);
  if (focusPanel_ && !typing) ImGui::SetNextWindowFocus();
  if (ImGui::Begin("Ironshift debug (F1)", &keepOpen, ImGuiWindowFlags_NoFocusOnAppearing)) {
    DrawStats(engine, stats);
    if (ImGui::CollapsingHeader("Scenes", ImGuiTreeNodeFlags_DefaultOpen)) DrawTree(engine);
    if (ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen)) DrawInspector();
    if (ImGui::CollapsingHeader("Class-wide values", ImGuiTreeNodeFlags_DefaultOpen)) DrawClassWide();
  }
  // Begin returns false for a collapsed window, but its rectangle still counts and End must still
  // be called.
  noteRect();
  ImGui::End();

  // The console along the bottom right, clear of the panel, so the middle of the game stays in view.
  ImGui::SetNextWindowPos(ImVec2(origin.x + panelWidth + 2 * margin, origin.y + size.y * 0.68f),
                          ImGuiCond_FirstUseEver);
  // Three margins: left of the panel, between the windows and right of the console. In a 1280 wide
  // view the console starts at 476.8, is 795.2 wide and ends at 1272.
  ImGui::SetNextWindowSize(ImVec2(size.x - panelWidth - 3 * margin, size.y * 0.32f - margin),
                           ImGuiCond_FirstUseEver);
  if (focusPanel_ && typing) ImGui::SetNextWindowFocus();
  if (ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoFocusOnAppearing)) DrawConsole();
  noteRect();
  ImGui::End();
  focusPanel_ = false;

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  const ImGuiIO& io = ImGui::GetIO();
  gate_.wantsKeyboard = io.WantCaptureKeyboard;
  gate_.wantsMouse = io.WantCaptureMouse;
  RunDeferred();
  // Closing comes last because SetOpen(false) clears the capture flags, which the lines above
  // would otherwise set again.
  if (!keepOpen) SetOpen(false);
}

// Swapping empties the queue before the caller runs anything, so a command added meanwhile waits
// for the next call.
std::vector<std::string> DebugOverlay::TakeCommands() {
  std::vector<std::string> out;
  out.swap(pending_);
  return out;
}

void DebugOverlay::AddResult(const std::string& command, const CommandResult& result) {
  if (result.json.empty()) return;  // a blank line or a comment
  results_.push_back({command, result.json, result.status == CommandStatus::Ok});
  while (results_.size() > kMaxResults) results_.pop_front();
  scrollResults_ = true;
}

// Success is read from the text itself: only the exact characters "ok":false, with no space, mark
// a line as failed. The command stays empty because nobody typed one.
void DebugOverlay::AddScriptLine(const std::string& json) {
  if (json.empty()) return;
  results_.push_back({"", json, json.find("\"ok\":false") == std::string::npos});
  while (results_.size() > kMaxResults) results_.pop_front();
  scrollResults_ = true;
}

void DebugOverlay::SetConsoleInput(bool enabled, std::string why) {
  consoleInput_ = enabled;
  consoleWhy_ = std::move(why);
  // Drops a pending focus request, as the box takes no typing now.
  if (!enabled) focusInput_ = false;
}

}  // namespace engine
