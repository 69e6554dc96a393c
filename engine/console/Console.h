// The engine console: runs one command line against the current engine context and answers with
// one line of JSON. Scripts (ironshift --script) feed it line by line; the debug overlay's input
// box calls Execute the same way. The commands are listed in kConsoleUsage (Console.cpp) and in
// the README. Nothing here runs shell commands or opens files: the only file a command can cause
// is a screenshot, written by the window's writer under a checked relative name.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/console/ConsoleValue.h"
#include "engine/console/ScriptLine.h"

namespace engine {

class Engine;
class GameObject;
class Component;
struct FieldInfo;

enum class CommandStatus {
  Ok,
  ExpectFailed,  // a script stops here with exit code 1
  ScriptError,   // unknown command, object, component, field or operation, bad value: exit code 2
};

struct CommandResult {
  CommandStatus status = CommandStatus::Ok;
  std::string json;     // one line, no newline; empty for a blank or comment line
  std::string message;  // for a failure: what went wrong, in words
};

class Console {
 public:
  static constexpr long kMaxFrames = 10'000'000;  // per frames/seconds command
  static constexpr int kSceneWaitFrames = 600;

  explicit Console(Engine& engine, float dt = 1.f / 60.f);

  // Runs one command line; `lineNumber` (when not 0) goes into the JSON and the message.
  CommandResult Execute(std::string_view line, int lineNumber = 0);

  // Frame time of frames/seconds/scene stepping, seconds.
  float dt() const { return dt_; }

  // The window installs this; without it `screenshot` is skipped (headless runs).
  using ScreenshotWriter = std::function<bool(const std::string& file, std::string& error)>;
  void SetScreenshotWriter(ScreenshotWriter writer) { screenshot_ = std::move(writer); }

 private:
  using Words = std::vector<ScriptWord>;
  struct Reply {
    bool hasValue = false;
    ConsoleValue value;
    std::vector<std::pair<std::string, std::string>> extra;  // key, JSON
    bool expectFailed = false;
    std::string failure;
  };

  Reply Dispatch(const std::string& command, const Words& args);
  void Step(long frames);

  // Actions.
  Reply Scene(const Words& a);
  Reply Frames(const Words& a);
  Reply Seconds(const Words& a);
  Reply SetDt(const Words& a);
  Reply Seed(const Words& a);
  Reply TimeScale(const Words& a);
  Reply Press(const Words& a);
  Reply TouchAt(const Words& a);
  Reply Release(const Words& a);
  Reply Axis(const Words& a);
  Reply Key(const Words& a);
  Reply Call(const Words& a);
  Reply Screenshot(const Words& a);
  Reply Help(const Words& a);

  // Queries and setters.
  Reply Get(const Words& a);
  Reply Set(const Words& a);
  Reply Static(const Words& a);
  Reply Active(const Words& a);
  Reply Exists(const Words& a);
  Reply TextOf(const Words& a);
  Reply Pos(const Words& a);
  Reply Tag(const Words& a);
  Reply Find(const Words& a);
  Reply Tree(const Words& a);
  Reply Store(const Words& a);
  Reply Log(const Words& a);
  Reply Expect(const Words& a);

  GameObject& ObjectAt(const ScriptWord& path);
  Component& ComponentOf(GameObject& object, const ScriptWord& className);
  const FieldInfo& FieldOf(Component& component, const ScriptWord& field);

  Engine& engine_;
  float dt_;
  ScreenshotWriter screenshot_;
  std::set<int> fingersDown_;
  bool inExpect_ = false;
};

}  // namespace engine
