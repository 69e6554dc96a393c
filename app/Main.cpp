// ironshift: the game's executable. Parses the options and runs the build list (or the engine
// demo), headless or in a window.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/BuildList.h"
#include "content/autoplay/Autoplay.h"
#include "content/demo/Demo.h"
#include "engine/console/Console.h"
#include "engine/console/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/debug/FrameTrace.h"
#include "engine/log/Log.h"
#include "engine/platform/RunWindowed.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/WindowSettings.h"
#include "engine/store/DataPaths.h"

namespace {

// Upper limit for --frames. It lies below 2^31 - 1, so it also fits where long has only 32 bits.
// The error message in Parse spells the number out as text and has to be changed along with it.
constexpr long kMaxFrames = 1'000'000'000;

// Parse overwrites only the fields whose options are given, so the initialisers are the defaults.
// The -1 of frames and fullscreen is a value the command line cannot set, which keeps "not given"
// apart from a real 0: a headless run with --frames 0 steps no frame, and --windowed stores 0.
struct Options {
  bool headless = false;
  long frames = -1;  // -1: until quit
  float dt = 1.f / 60.f;
  int scene = 0;
  uint64_t seed = 0;
  // A flag of its own, because --seed accepts the whole 64-bit range and so leaves no value free
  // to mean "not given"; --seed 0 is a real seed.
  bool seedGiven = false;
  std::string store;
  bool tour = false;
  std::string script;  // empty: no script; "-": standard input
  std::string trace;   // empty: no frame trace
  bool traceGiven = false;
  bool traceReplace = false;  // --trace may replace a file that holds something else
  bool demo = false;
  int demoCount = 150;
  std::string screenshot;
  int fullscreen = -1;  // -1: as the last run left it
  int maxFps = 60;
  bool autoplay = false;
  // Kept apart from the values themselves: --mode 1 repeats the default, yet Parse must still
  // notice it and refuse it without --autoplay.
  bool autoplayAsked = false;  // --level, --mode or --still given
  content::autoplay::Options play;
};

// The defaults and ranges quoted here are plain text, not read from Options: 1/60, 150, 60, levels
// 1 to 10 and modes 1 to 4 need a change here whenever the initialisers or the checks in Parse
// change.
void PrintHelp() {
  std::cout << "Usage: ironshift [options]\n"
               "  --headless        run without window, GPU or sound\n"
               "  --frames N        stop after N frames (default: run until the game quits)\n"
               "  --dt S            fixed frame time in seconds of headless runs and scripts (default 1/60)\n"
               "  --scene I         start at build index I instead of the splash (0)\n"
               "  --seed N          seed of the random generator (default: from the clock; 1 with\n"
               "                    --script)\n"
               "  --store PATH      progress store file, or :memory: (default: $IRONSHIFT_STORE,\n"
               "                    else $XDG_DATA_HOME/ironshift/progress.db,\n"
               "                    else ~/.local/share/ironshift/progress.db)\n"
               "  --tour            visit every scene of the build list in turn (smoke test)\n"
               "  --script FILE|-   run a console script (- reads standard input): one JSON line per\n"
               "                    command; exit 1 at the first failing expect, 2 at a script error;\n"
               "                    in the window, showing every frame it steps, unless --headless\n"
               "  --demo            the engine's showcase scene instead of the build list\n"
               "  --demo-count N    buildings in the demo's city (default 150)\n"
               "  --screenshot PATH write a PNG of the last frame (frame N of --frames N, else 60);\n"
               "                    frames then step by --dt, so the picture is the same every run\n"
               "  --fullscreen, --windowed  start so (remembered, as F11 and Alt+Enter are)\n"
               "  --max-fps N       frame cap of the window (default 60; 0: none)\n"
               "  --autoplay        the bot plays every level of the mode (or --level N) with the\n"
               "                    player's controls, one JSON line per level; exit 1 when a level\n"
               "                    is not won (not lost with --still); on a store in memory unless\n"
               "                    --store names one\n"
               "  --level N         with --autoplay: only level N (1 to 10)\n"
               "  --mode M          with --autoplay: the mode (1 to 4, default 1)\n"
               "  --still           with --autoplay: the bot only starts the level, then stands still\n"
               "  --trace FILE      write every frame's object poses and random stream to FILE, to\n"
               "                    compare two runs (same seed and --dt) frame by frame; never\n"
               "                    through a link, onto the store or the files beside it, or over a\n"
               "                    file that holds no trace; a failed write ends the run with exit 2\n"
               "  --trace-replace   with --trace: replace FILE even if it holds something else\n"
               "  --help            this text\n";
}

// Whole decimal numbers only ("12"; not "1e3", "+4", " 5", "0x10"), within [min, max].
template <class T>
bool ParseWhole(const char* text, T min, T max, T& out) {
  const char* end = text + std::strlen(text);
  T n{};
  // from_chars skips no spaces, takes no plus sign and reports a number too large for T as an
  // error instead of wrapping it. It stops at the first character it cannot use, so "1e3" yields 1
  // with rest at the 'e'.
  auto [rest, error] = std::from_chars(text, end, n);
  // Comparing rest with end is what refuses trailing text; an empty string already fails with an
  // error. On refusal out keeps its former value.
  if (error != std::errc() || rest != end || n < min || n > max) return false;
  out = n;
  return true;
}

// A time in seconds: finite, more than 0 and at most max, also once it is a float.
bool ParseSeconds(const char* text, double max, float& out) {
  const char* end = text + std::strlen(text);
  double d = 0;
  auto [rest, error] = std::from_chars(text, end, d);
  // from_chars also reads "inf" and "nan" as numbers. NaN would slip through both comparisons,
  // since each is false for it, so isfinite has to test for it.
  if (error != std::errc() || rest != end || !std::isfinite(d) || d <= 0 || d > max) return false;
  float f = static_cast<float>(d);
  // A tiny double can round to zero as a float: "1e-60" passes the check above, becomes 0.f here
  // and is refused, so no run gets a frame time of 0.
  if (!(f > 0)) return false;
  out = f;
  return true;
}

// Returns 0 to go on, or an exit code.
int Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps i past the value, so the loop does not read it as an option; call it once per option.
    // The next argument is taken as it stands, even with a leading dash, which is what lets
    // "--script -" work.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "ironshift: " << a << " needs " << what << "\n";
        return nullptr;
      }
      return argv[++i];
    };
    // Returns the exit code 2 so that a caller can report and leave Parse in one statement.
    auto bad = [&](const char* v, const char* wanted) {
      std::cerr << "ironshift: " << a << " takes " << wanted << ", not '" << v << "'\n";
      return 2;
    };
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return -1;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--tour") {
      o.tour = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--fullscreen" || a == "--windowed") {
      o.fullscreen = a == "--fullscreen" ? 1 : 0;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--still") {
      o.play.still = true;
      o.autoplayAsked = true;
    } else if (a == "--level" || a == "--mode") {
      const char* v = value("a number");
      if (!v) return 2;
      const bool level = a == "--level";
      // The conditional yields a reference to one of the two fields, and ParseWhole writes
      // straight into it: --level 7 sets play.level, --mode 3 sets play.mode. Both fields must
      // stay int to match the limits from which T is deduced.
      if (!ParseWhole(v, 1, level ? 10 : 4, level ? o.play.level : o.play.mode))
        return bad(v, level ? "a level from 1 to 10" : "a mode from 1 to 4");
      o.autoplayAsked = true;
    } else if (a == "--screenshot") {
      const char* v = value("a file");
      if (!v || !*v) return 2;
      o.screenshot = v;
    } else if (a == "--demo-count" || a == "--max-fps") {
      const char* v = value("a number");
      if (!v) return 2;
      if (!ParseWhole(v, 0, 100000, a == "--demo-count" ? o.demoCount : o.maxFps))
        return bad(v, "a whole number from 0 to 100000");
    } else if (a == "--frames") {
      const char* v = value("a number");
      if (!v) return 2;
      // The lower limit is 0L because T is deduced from all the arguments; a plain 0 would be an
      // int against the long of frames and not compile.
      if (!ParseWhole(v, 0L, kMaxFrames, o.frames)) return bad(v, "a whole number from 0 to 1000000000");
    } else if (a == "--scene") {
      const char* v = value("a build index");
      if (!v) return 2;
      // The build list is not known yet; main checks the index against it.
      if (!ParseWhole(v, 0, 1000, o.scene)) return bad(v, "a build index (a whole number from 0)");
    } else if (a == "--seed") {
      const char* v = value("a number");
      if (!v) return 2;
      if (!ParseWhole<uint64_t>(v, 0, UINT64_MAX, o.seed)) return bad(v, "a whole number from 0 to 18446744073709551615");
      o.seedGiven = true;
    } else if (a == "--dt") {
      const char* v = value("a number");
      if (!v) return 2;
      if (!ParseSeconds(v, 1.0, o.dt)) return bad(v, "a frame time in seconds, more than 0 and at most 1");
    } else if (a == "--store") {
      const char* v = value("a path");
      if (!v) return 2;
      o.store = v;
    } else if (a == "--trace") {
      const char* v = value("a file");
      if (!v) return 2;
      if (!*v) {
        std::cerr << "ironshift: --trace needs a file\n";
        return 2;
      }
      o.trace = v;
      o.traceGiven = true;
    } else if (a == "--trace-replace") {
      o.traceReplace = true;
    } else if (a == "--script") {
      const char* v = value("a file, or - for standard input");
      if (!v) return 2;
      if (!*v) {
        std::cerr << "ironshift: --script needs a file, or - for standard input\n";
        return 2;
      }
      o.script = v;
    } else {
      std::cerr << "ironshift: unknown option " << a << " (try --help)\n";
      return 2;
    }
  }
  // A script decides the frames itself.
  if (!o.script.empty() && (o.tour || o.frames >= 0)) {
    std::cerr << "ironshift: --script steps the frames itself; leave out --tour and --frames\n";
    return 2;
  }
  // The checks on combinations come after the loop, so the order of the options on the command
  // line makes no difference.
  if (!o.screenshot.empty() && (o.headless || !o.script.empty())) {
    std::cerr << "ironshift: --screenshot needs a window; leave out --headless and --script\n";
    return 2;
  }
  if (o.traceReplace && !o.traceGiven) {
    std::cerr << "ironshift: --trace-replace goes with --trace\n";
    return 2;
  }
  if (o.autoplayAsked && !o.autoplay) {
    std::cerr << "ironshift: --level, --mode and --still go with --autoplay\n";
    return 2;
  }
  if (o.autoplay && (!o.script.empty() || o.tour || o.demo || o.frames >= 0 || !o.screenshot.empty())) {
    std::cerr << "ironshift: --autoplay plays the levels itself; leave out --script, --tour, --demo, "
                 "--frames and --screenshot\n";
    return 2;
  }
  // A picture of the last frame needs a last frame, so a run without --frames gets 60. A count
  // that was given, 0 included, is kept.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 60;
  return 0;
}

// Runs the script against the loaded game; its exit code becomes the process's.
int RunScript(engine::Console& console, engine::Engine& engine, const Options& opt, std::istream& in,
              std::ostream& out) {
  std::string name = opt.script == "-" ? "<stdin>" : opt.script;
  // Lets the script runner ask for the trace's failure text itself, which is why main returns a
  // script's code without passing it through traced.
  auto fault = [&engine] { return engine.System<engine::FrameTrace>().failure(); };
  int code = engine::RunConsoleScript(console, in, out, std::cerr, name, fault);
  engine::log::Info("ironshift: script ", name, " ended with ", code, " after ", engine.clock().frameCount,
                    " frames, scene ", engine.activeScene().buildIndex);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so the start time handed to the window run also covers parsing,
  // opening the store and building the engine.
  const auto processStart = std::chrono::steady_clock::now();
  Options opt;
  // 0 goes on. The -1 of --help stops the program too, but as a success, so it becomes exit code
  // 0; an error's 2 is passed on.
  if (int code = Parse(argc, argv, opt)) return code < 0 ? 0 : code;

  // An unreadable script is refused before anything is opened.
  std::istringstream scriptFile;
  if (!opt.script.empty() && opt.script != "-") {
    std::string text;
    if (!engine::ReadWholeFile(opt.script, &text)) {
      std::cerr << "ironshift: cannot read script " << opt.script << "\n";
      return 2;
    }
    scriptFile.str(std::move(text));
  }

  // The bot's levels are not the player's: without --store it plays on a throwaway store.
  std::string storePath = !opt.store.empty() ? opt.store : opt.autoplay ? ":memory:" : engine::DefaultStorePath();

  // The trace is a file named from outside: checked and opened before the store, the log or the
  // window settings are touched, so a refusal leaves everything as it was.
  int traceFd = -1;
  if (!opt.trace.empty()) {
    std::vector<std::string> own;
    if (storePath != ":memory:") {
      // The suffixes are those SQLite gives the files it keeps beside a database: progress.db
      // brings progress.db-wal and so on. Together with the log and the window settings they are
      // the paths a trace must not land on. A store in memory has none of them.
      for (const char* suffix : {"", "-wal", "-shm", "-journal"}) own.push_back(storePath + suffix);
      own.push_back(engine::LogPathBeside(storePath));
      own.push_back(engine::WindowSettings::PathBeside(storePath));
    }
    std::string why;
    traceFd = engine::FrameTrace::OpenFileFor(opt.trace, own, opt.traceReplace, &why);
    if (traceFd < 0) {
      std::cerr << "ironshift: cannot write the trace " << opt.trace << ": " << why << "\n";
      return 2;
    }
  }

  // Runs before the engine is built, so that its first messages can reach the file. If the folder
  // cannot be made, the run goes on without setting a log file.
  if (storePath != ":memory:" && engine::EnsureParentFolder(storePath))
    engine::log::SetFile(engine::LogPathBeside(storePath));

  engine::EngineOptions eo;
  eo.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // --seed wins over the script's fixed 1, and that wins over the clock. An autoplay run without
  // --seed keeps the clock's seed, so two such runs can differ.
  if (opt.seedGiven) eo.seed = opt.seed;
  else if (!opt.script.empty()) eo.seed = 1;  // scripts are tests: without a seed they still replay alike
  eo.storePath = storePath;
  // Scripts drive the frames themselves; in a window, every frame they step is shown.
  const bool windowed = !opt.headless;
  eo.headless = !windowed;
  engine::Engine engine(eo);
  content::InstallGame();
  // The descriptor opened above passes to the trace here, before a scene is loaded or a frame
  // stepped. No path between the two calls returns, so keep early exits out of that stretch.
  if (traceFd >= 0) engine.System<engine::FrameTrace>().OpenFile(traceFd, opt.trace);
  // A trace that could not be written ends the run: exit 2 with the reason.
  auto traced = [&engine](int code) {
    // Read only when traced is called, so the run must be over by then. A failure replaces
    // whatever code the run gave: a 0 or the bot's 1 becomes 2.
    const std::string& why = engine.System<engine::FrameTrace>().failure();
    if (why.empty()) return code;
    std::cerr << "ironshift: " << why << "\n";
    return 2;
  };
  engine::log::Info("ironshift: progress store ", engine.store().Describe());

  int count = static_cast<int>(engine.buildList().size());
  int scene = opt.scene;
  // The demo brings its own scene and ignores the index, so it is not checked there. With 5 scenes
  // in the list, --scene 5 is refused as outside 0 to 4.
  if (scene >= count && !opt.demo) {
    std::cerr << "ironshift: --scene " << scene << " is outside the build list (0 to " << count - 1 << ")\n";
    return 2;
  }
  if (opt.demo)
    content::LoadDemo(engine, {opt.demoCount});
  else
    engine.LoadSceneNow(scene);
  if (opt.autoplay && !windowed) return traced(content::autoplay::RunHeadless(engine, opt.play, opt.dt, std::cout));
  // A reference, not a copy: both streams outlive the headless and the windowed run that read from
  // it. Without a script it refers to the empty scriptFile, which is then not read.
  std::istream& scriptIn = opt.script == "-" ? std::cin : scriptFile;
  if (!opt.script.empty() && !windowed) {
    engine::Console console(engine, opt.dt);
    // The script says what went wrong itself; its code already is 2.
    return RunScript(console, engine, opt, scriptIn, std::cout);
  }

  // Frames per scene. 600 frames over 6 scenes give 100 each; 3 frames over 6 scenes would give 0,
  // so the share is raised to 1. A share of 0 means no tour, and the lambda tests it before
  // dividing by it.
  const long tourShare = opt.tour && opt.frames > 0 ? std::max<long>(1, opt.frames / count) : 0;
  auto tour = [&](long f) {
    // Frame 0 is left out because the first scene is already loaded. With a share of 100, frame
    // 200 asks for index 2. The modulo covers the remainder: 605 frames over 6 scenes still reach
    // frame 600, which wraps to index 0.
    if (tourShare && f > 0 && f % tourShare == 0) engine.RequestLoad(static_cast<int>((f / tourShare) % count));
  };
  if (windowed) {
    engine::WindowOptions wo;
    wo.settingsPath = engine::WindowSettings::PathBeside(storePath);
    wo.fullscreen = opt.fullscreen;
    wo.frames = opt.frames;
    wo.screenshotPath = opt.screenshot;
    if (!opt.screenshot.empty()) wo.fixedDt = opt.dt;
    wo.maxFps = opt.maxFps;
    // Vertical sync would hold the frames to the display's rate, so --max-fps 0, which asks for no
    // cap, has to switch it off too.
    wo.vsync = opt.maxFps != 0;
    wo.beforeFrame = tour;
    // Declared outside the if because the callbacks below use it by reference while the window
    // runs, and its exit code is read afterwards.
    std::unique_ptr<content::autoplay::Session> bot;
    if (opt.autoplay) {
      bot = std::make_unique<content::autoplay::Session>(engine, opt.play, std::cout);
      // Replaces the tour callback set above; nothing is lost, since Parse refuses --tour together
      // with --autoplay.
      wo.beforeFrame = [&](long) {
        // Unscaled time keeps the bot's own timing going when the game slows or stops its clock.
        bot->BeforeFrame(engine.clock().unscaledDeltaTime);
        if (bot->done()) engine.RequestQuit();
      };
      wo.measureFrame = [&] { return bot->playing(); };
    }
    wo.processStart = processStart;
    if (!opt.script.empty()) {
      // Makes each step last --dt, as in the headless script run, instead of depending on how fast
      // the window draws.
      wo.fixedDt = opt.dt;
      wo.script = [&](engine::Console& console, std::ostream& answers) {
        return RunScript(console, engine, opt, scriptIn, answers);
      };
    }
    int code = engine::RunWindowed(engine, wo);
    // The order of these three returns matters. The bot's verdict counts only if the window run
    // itself succeeded; a script's code is returned even when it is 0; any other failure goes
    // through traced. Only a plain run that succeeded reaches the closing log line.
    if (bot && !code) return traced(bot->exitCode());
    if (!opt.script.empty()) return code;  // a script names a failed trace write itself
    if (code) return traced(code);
  } else {
    // A negative count loops until the game asks to quit. That request is looked at after the
    // step, so the frame that makes it is still completed and counted; the tour asks for its scene
    // before the step.
    for (long f = 0; opt.frames < 0 || f < opt.frames; ++f) {
      tour(f);
      engine.Step(opt.dt);
      if (engine.quitRequested()) break;
    }
  }
  engine::log::Info("ironshift: ran ", engine.clock().frameCount, " frames, ", engine.liveObjects(),
                    " live objects at the end, scene ", engine.activeScene().buildIndex);
  return traced(0);
}
