// The debug overlay of windowed runs, toggled with F1: frame time and frames per second, draw
// calls and objects drawn, the loaded scenes' tree with active flags (click to select), the
// selected object's components with their registered fields edited live, the class-wide values,
// and a box for console commands with their JSON answers. Dear ImGui on the window's SDL window
// and desktop OpenGL context; the window loop offers it every event first and draws it after the
// renderer's frame, before the swap.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/debug/FrameTimer.h"
#include "engine/debug/InputGate.h"

union SDL_Event;

namespace engine {

class Engine;
struct CommandResult;
struct RenderStats;

class DebugOverlay {
 public:
  static constexpr const char* kToggleKey = "f1";  // as engine input names it
  static constexpr size_t kMaxResults = 200;

  DebugOverlay();
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // Needs the window's GL context current. False, with the reason in the log, on OpenGL ES (the
  // packaged backend is built for desktop GL only): F1 then does nothing. Dear ImGui itself, its
  // fonts and its GL objects are only made when the overlay is first opened, so a player who
  // never presses F1 never pays for them.
  bool Start(bool es);
  // Call while the GL context still exists.
  void Shutdown();
  bool started() const;  // F1 opens it
  bool created() const;  // Dear ImGui has been made (the overlay was opened once)

  bool open() const { return gate_.open; }
  void SetOpen(bool open);

  // Every event the window pumps, before the game's input gets it: true when the game must not
  // see it (typing in the overlay, a press on it).
  bool TakeEvent(const SDL_Event& event);

  // Real time between two frames on screen, for the numbers shown.
  void NoteFrame(double seconds) { timer_.Add(seconds); }

  // Draws the overlay into the default framebuffer when it is open; nothing when it is closed.
  void Draw(Engine& engine, const RenderStats& stats);

  // Commands typed in the box, oldest first. The loop runs them between frames (a command may
  // step frames) and hands the answers back.
  std::vector<std::string> TakeCommands();
  void AddResult(const std::string& command, const CommandResult& result);
  // A script's answer line, shown in the box's list as it runs.
  void AddScriptLine(const std::string& json);
  // While a script drives the frames the box takes nothing; `why` says so in its place.
  void SetConsoleInput(bool enabled, std::string why = {});

  const debug::InputGate& gate() const { return gate_; }

 private:
  struct Result {
    std::string command;
    std::string json;
    bool ok = true;
  };
  struct Ui;

  // Makes Dear ImGui on the window Start found; false (logged, and F1 off) when it cannot.
  bool Create();
  void DrawStats(Engine& engine, const RenderStats& stats);
  void DrawTree(Engine& engine);
  void DrawInspector();
  void DrawClassWide();
  void DrawConsole();
  // Activation and enabling run game hooks, which may change the lists being drawn: they wait
  // until the overlay has been drawn.
  void Later(std::function<void()> change) { deferred_.push_back(std::move(change)); }
  void RunDeferred();

  std::unique_ptr<Ui> ui_;
  debug::InputGate gate_;
  debug::FrameTimer timer_;
  std::deque<Result> results_;
  std::vector<std::string> pending_;
  std::string typed_;
  bool consoleInput_ = true;
  std::string consoleWhy_;
  bool focusInput_ = false;
  bool focusPanel_ = false;
  std::vector<std::function<void()>> deferred_;
  bool scrollResults_ = false;
};

}  // namespace engine
