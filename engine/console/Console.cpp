/*
 * Runs console script lines one at a time against a running engine and answers each with a JSON
 * object. Execute splits a line into words, Dispatch picks the handler for the first word, and the
 * handler returns a Reply that Execute turns into status and JSON. Handlers report bad input by
 * calling Fail, whose ScriptError unwinds to Execute. Commands that wait, such as scene, frames
 * and seconds, step the engine themselves with the shared frame time dt_, so game time moves on
 * while they run. Two more pieces of state carry over between lines: which fingers are down, and
 * inExpect_, which bars loading a scene or setting the time scale.
 */
#include "engine/console/Console.h"

#include <cfloat>
#include <cmath>
#include <map>

#include "engine/console/ConsoleSupport.h"
#include "engine/console/Json.h"
#include "engine/console/ObjectLookup.h"
#include "engine/console/PointerPress.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

using console::Fail;
using console::Need;

// A zero, negative or NaN frame time fails the comparison and falls back to 1/60 s, so later
// divisions by dt_ in Seconds have a positive divisor.
Console::Console(Engine& engine, float dt) : engine_(engine), dt_(dt > 0 ? dt : 1.f / 60.f) {}

// A line without words returns the default result with empty JSON, so the caller has nothing to
// print for it. The line number goes into the answer only when it is above 0.
CommandResult Console::Execute(std::string_view line, int lineNumber) {
  CommandResult result;
  std::string command;
  Reply reply;
  std::string error;
  if (auto words = SplitScriptLine(line, error)) {
    if (words->empty()) return result;
    // Set before anything can fail, so an error answer still names its command. When the line
    // can't even be split, it stays empty and "cmd" is left out.
    command = words->front().text;
    try {
      if (words->front().quoted) Fail("a command is a bare word, not a quoted one");
      Words args(words->begin() + 1, words->end());
      reply = Dispatch(command, args);
    } catch (const console::ScriptError& e) {
      error = e.what();
    }
  }

  JsonWriter w;
  w.BeginObject();
  if (lineNumber > 0) w.Key("line").Number(lineNumber);
  if (!command.empty()) w.Key("cmd").String(command);
  if (!error.empty()) {
    result.status = CommandStatus::ScriptError;
    result.message = error;
    w.Key("ok").Bool(false).Key("error").String(error);
  } else {
    // A failed expectation is not a script error: the command ran, so its value and extras are
    // still written, with "ok" false and the failure text as "error".
    if (reply.expectFailed) {
      result.status = CommandStatus::ExpectFailed;
      result.message = reply.failure;
    }
    w.Key("ok").Bool(!reply.expectFailed);
    if (reply.hasValue) w.Key("value").Raw(reply.value.ToJson());
    // Extras are pairs of a key and finished JSON, written as they are. A handler must pass them
    // through JsonQuote or JsonNumber first, or the whole answer becomes invalid.
    for (const auto& [key, json] : reply.extra) w.Key(key).Raw(json);
    if (reply.expectFailed) w.Key("error").String(reply.failure);
  }
  w.EndObject();
  result.json = w.str();
  return result;
}

Console::Reply Console::Dispatch(const std::string& command, const Words& args) {
  using Handler = Reply (Console::*)(const Words&);
  // Built on the first dispatch and shared by every Console after that. A new command needs an
  // entry here to be reachable.
  static const std::map<std::string, Handler, std::less<>> kHandlers = {
      {"scene", &Console::Scene},     {"frames", &Console::Frames},
      {"seconds", &Console::Seconds}, {"dt", &Console::SetDt},
      {"seed", &Console::Seed},       {"timescale", &Console::TimeScale},
      {"press", &Console::Press},     {"touch", &Console::TouchAt},
      {"release", &Console::Release}, {"axis", &Console::Axis},
      {"key", &Console::Key},         {"call", &Console::Call},
      {"get", &Console::Get},         {"set", &Console::Set},
      {"static", &Console::Static},   {"active", &Console::Active},
      {"exists", &Console::Exists},   {"text", &Console::TextOf},
      {"pos", &Console::Pos},         {"tag", &Console::Tag},
      {"find", &Console::Find},       {"tree", &Console::Tree},
      {"store", &Console::Store},     {"log", &Console::Log},
      {"expect", &Console::Expect},   {"screenshot", &Console::Screenshot},
      {"help", &Console::Help},
  };
  auto it = kHandlers.find(command);
  if (it == kHandlers.end()) Fail("unknown command '", command, "' (try help)");
  return (this->*(it->second))(args);
}

// Reads dt_ afresh for each frame, so a dt command changes the frames stepped after it and none
// before.
void Console::Step(long frames) {
  for (long i = 0; i < frames; ++i) engine_.Step(dt_);
}

namespace {
void AddClock(std::vector<std::pair<std::string, std::string>>& extra, Engine& e) {
  extra.emplace_back("frame", JsonNumber(static_cast<double>(e.clock().frameCount)));
  extra.emplace_back("time", JsonNumber(e.clock().time));
}
}  // namespace

Console::Reply Console::Scene(const Words& a) {
  Need(a, 0, 1, "scene");
  if (a.empty()) {  // which scene is active
    SceneInfo now = engine_.activeScene();
    Reply r;
    r.hasValue = true;
    r.value = ConsoleValue::Text(now.name);
    r.extra.emplace_back("index", JsonNumber(now.buildIndex));
    return r;
  }
  // Comes after the form without arguments, so an expectation may still ask which scene is active.
  if (inExpect_) Fail("expect can not load a scene");
  const auto& list = engine_.buildList();
  int index = -1;
  long long n = 0;
  // A bare 2 is a build index, while a quoted "2" is looked up as a name, which lets a script
  // reach a scene whose name is a number. The range is checked on the long long, before the cast
  // to int could cut it.
  if (!a[0].quoted && ParseScriptInt(a[0].text, n)) {
    if (n < 0 || n >= static_cast<long long>(list.size()))
      Fail("no scene with build index ", n, " (the build list has ", list.size(), ")");
    index = static_cast<int>(n);
  } else {
    index = engine_.BuildIndexOf(a[0].text);
    if (index < 0) {
      std::vector<std::string> names;
      for (const SceneEntry& s : list) names.push_back(s.name);
      Fail("no scene named '", a[0].text, "' (the build list: ", console::ListNames(names), ")");
    }
  }
  // The handle tells a fresh load from the scene already running. Reloading the active scene keeps
  // the build index, so comparing the index alone would report success after the first frame,
  // before the reload had happened.
  const uint32_t before = engine_.activeScene().handle;
  engine_.RequestLoad(index);
  for (int f = 1; f <= kSceneWaitFrames; ++f) {
    Step(1);
    SceneInfo now = engine_.activeScene();
    if (now.handle != before && now.buildIndex == index) {
      Reply r;
      r.extra.emplace_back("scene", JsonQuote(now.name));
      r.extra.emplace_back("index", JsonNumber(index));
      AddClock(r.extra, engine_);
      return r;
    }
  }
  Fail("scene ", list[static_cast<size_t>(index)].name, " did not become active within ", kSceneWaitFrames,
       " frames");
}

Console::Reply Console::Frames(const Words& a) {
  Need(a, 1, 1, "frames");
  // 0 is accepted: nothing is stepped and the answer just reports the clock.
  Step(static_cast<long>(console::IntArg(a[0], "frames", 0, kMaxFrames)));
  Reply r;
  AddClock(r.extra, engine_);
  return r;
}

Console::Reply Console::Seconds(const Words& a) {
  Need(a, 1, 1, "seconds");
  // The upper limit scales with dt_, so this command steps no more than kMaxFrames frames, like
  // frames itself.
  double s = console::NumberArg(a[0], "seconds", 0, kMaxFrames * static_cast<double>(dt_));
  // Whole frames covering at least S, as the test harness counts them.
  Step(static_cast<long>(std::ceil(s / dt_ - 1e-6)));
  Reply r;
  AddClock(r.extra, engine_);
  return r;
}

Console::Reply Console::SetDt(const Words& a) {
  Need(a, 1, 1, "dt");
  double s = console::NumberArg(a[0], "dt", 0, 1);
  // Checked as the float the engine steps with: 1e-300 is more than 0 but becomes 0.
  const float f = static_cast<float>(s);
  if (!(f > 0)) Fail("dt must be more than 0 (", a[0].text, " is 0 as a frame time)");
  dt_ = f;
  Reply r;
  r.hasValue = true;
  r.value = ConsoleValue::Number(TidyFloat(dt_));
  return r;
}

Console::Reply Console::Seed(const Words& a) {
  Need(a, 1, 1, "seed");
  // The lower bound of 0 keeps the cast to unsigned from changing the number the script wrote.
  engine_.random().Seed(static_cast<uint64_t>(console::IntArg(a[0], "seed", 0, INT64_MAX)));
  return {};
}

Console::Reply Console::TimeScale(const Words& a) {
  Need(a, 0, 1, "timescale");
  if (a.size() == 1) {
    if (inExpect_) Fail("expect can not set the time scale");
    engine_.clock().timeScale = static_cast<float>(console::NumberArg(a[0], "time scale", 0, 100));
  }
  Reply r;
  r.hasValue = true;
  r.value = ConsoleValue::Number(TidyFloat(engine_.clock().timeScale));
  return r;
}

Console::Reply Console::Press(const Words& a) {
  Need(a, 1, 1, "press");
  GameObject& target = ObjectAt(a[0]);
  PressOutcome outcome = TapButton(target);
  if (outcome == PressOutcome::NoButton) Fail("'", a[0].text, "' has no Button");
  Reply r;
  r.hasValue = true;
  // Only a missing Button is a script error. Any other outcome that isn't a click answers false,
  // so a script can test for a button that doesn't react.
  r.value = ConsoleValue::Bool(outcome == PressOutcome::Clicked);
  return r;
}

Console::Reply Console::TouchAt(const Words& a) {
  Need(a, 2, 3, "touch");
  Vector2 at{static_cast<float>(console::NumberArg(a[0], "x", 0, 1e6)),
             static_cast<float>(console::NumberArg(a[1], "y", 0, 1e6))};
  int finger = a.size() == 3 ? static_cast<int>(console::IntArg(a[2], "finger", 0, 9)) : 0;
  // A finger already down moves; the change lands at the start of the next frame.
  if (fingersDown_.count(finger))
    Input::MoveTouch(finger, at);
  else
    Input::BeginTouch(finger, at);
  fingersDown_.insert(finger);
  return {};
}

Console::Reply Console::Release(const Words& a) {
  Need(a, 0, 1, "release");
  int finger = a.size() == 1 ? static_cast<int>(console::IntArg(a[0], "finger", 0, 9)) : 0;
  // The erase both tests and clears the finger, so a second release without a touch between them
  // fails here and sends no end of touch to Input.
  if (!fingersDown_.erase(finger)) Fail("finger ", finger, " is not down");
  Input::EndTouch(finger);
  return {};
}

Console::Reply Console::Axis(const Words& a) {
  Need(a, 2, 2, "axis");
  if (a[0].text.empty()) Fail("an axis needs a name");
  Input::SetAxis(a[0].text, static_cast<float>(console::NumberArg(a[1], "axis value", -1e6, 1e6)));
  return {};
}

Console::Reply Console::Key(const Words& a) {
  Need(a, 2, 2, "key");
  if (a[0].text.empty() || a[0].text.size() > 32) Fail("a key name has 1 to 32 characters");
  if (a[1].text != "down" && a[1].text != "up") Fail("key takes down or up, not '", a[1].text, "'");
  Input::InjectKey(a[0].text, a[1].text == "down");
  return {};
}

namespace {
ConsoleValue OpResult(const OpArg& r) {
  if (auto* i = std::get_if<int>(&r)) return ConsoleValue::Number(*i);
  if (auto* f = std::get_if<float>(&r)) return ConsoleValue::Number(TidyFloat(*f));
  if (auto* b = std::get_if<bool>(&r)) return ConsoleValue::Bool(*b);
  if (auto* s = std::get_if<std::string>(&r)) return ConsoleValue::Text(*s);
  // Whatever holds none of the four types, such as the result of an operation that returns
  // nothing, becomes None.
  return ConsoleValue::None();
}

// The article is part of the name because the caller puts it straight into "needs ... argument".
const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "no";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::String:
      return "a string";
  }
  return "no";
}
}  // namespace

Console::Reply Console::Call(const Words& a) {
  Need(a, 3, 4, "call");
  GameObject& object = ObjectAt(a[0]);
  Component& component = ComponentOf(object, a[1]);
  const std::string& name = a[2].text;
  const Operation* op = component.GetClass().FindOperation(name);
  if (!op) {
    std::vector<std::string> names;
    // Walks up through the base classes, so the message also offers inherited operations.
    for (const ClassInfo* k = &component.GetClass(); k; k = k->base())
      for (const Operation& o : k->operations()) names.push_back(o.name);
    Fail(component.className(), " has no operation '", name, "' (operations: ", console::ListNames(names),
         ")");
  }
  OpArg arg;
  if (a.size() == 4) {
    const std::string what = log::Cat("the argument of ", name);
    switch (op->arg) {
      case ArgKind::None:
        // Fail throws, so control doesn't run on into the Int case.
        Fail(name, " takes no argument");
      case ArgKind::Int:
        arg = static_cast<int>(console::IntArg(a[3], what, INT32_MIN, INT32_MAX));
        break;
      case ArgKind::Float:
        arg = static_cast<float>(console::NumberArg(a[3], what, -FLT_MAX, FLT_MAX));
        break;
      case ArgKind::Bool:
        arg = console::BoolArg(a[3], what);
        break;
      case ArgKind::String:
        arg = a[3].text;
        break;
    }
  } else if (op->arg != ArgKind::None) {
    Fail(name, " needs ", ArgKindName(op->arg), " argument");
  }

  Reply r;
  r.hasValue = true;
  // A sequence is only started here and runs on over later frames, so the answer carries
  // "sequence" instead of a result. A script has to step frames before it checks the effect.
  if (op->isSequence) {
    component.StartCoroutine(name, arg);
    r.extra.emplace_back("sequence", "true");
    return r;
  }
  // A throwing operation is the game's fault, not the script's: logged like a failed hook.
  try {
    // If this throws, the value keeps its default and the answer gains "failed", but "ok" stays
    // true and the script's status is not an error.
    r.value = OpResult(op->call(component, arg));
  } catch (const std::exception& e) {
    engine_.LogFailure(component, name.c_str(), e.what());
    r.extra.emplace_back("failed", JsonQuote(e.what()));
  }
  return r;
}

Console::Reply Console::Screenshot(const Words& a) {
  Need(a, 1, 1, "screenshot");
  const std::string& file = a[0].text;
  // Only a plain relative .png name: no way out of the working folder, nothing else to overwrite.
  bool plain = !file.empty() && file.size() <= 200 && file.front() != '/' && file.ends_with(".png");
  for (char ch : file)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.' || ch == '/'))
      plain = false;
  // The character test lets dots and slashes through, so these sequences are refused separately.
  // "shots/a.png" passes; "../a.png" and also "a..b.png" do not.
  if (file.find("..") != std::string::npos || file.find("//") != std::string::npos) plain = false;
  if (!plain)
    Fail("screenshot takes a relative name of letters, digits, _ - . / ending in .png, not '", file, "'");
  Reply r;
  // Without a screenshot callback the command succeeds as skipped, so one script runs with or
  // without a window. The name was checked before this, so a bad one fails in both kinds of run.
  if (!screenshot_) {
    r.extra.emplace_back("skipped", JsonQuote("no window"));
    return r;
  }
  std::string error;
  if (!screenshot_(file, error)) Fail("screenshot ", file, " failed: ", error);
  r.extra.emplace_back("file", JsonQuote(file));
  return r;
}

Console::Reply Console::Help(const Words& a) {
  Need(a, 0, 0, "help");
  Reply r;
  r.hasValue = true;
  r.value = ConsoleValue::List(console::AllUsages());
  return r;
}

}  // namespace engine
