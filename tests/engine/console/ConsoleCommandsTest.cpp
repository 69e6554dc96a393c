#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ConsoleFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace engine;
using consoletest::Clicks;
using consoletest::ConsoleTest;
using consoletest::Gauge;
using consoletest::Globals;

namespace {
struct Case {
  const char* line;
  const char* json;  // the whole answer, without the "cmd" member
};
// Puts the cmd member in front by replacing the opening brace of `rest`: "scene" with {"ok":true}
// becomes {"cmd":"scene","ok":true}. `rest` has to start with a brace and hold at least one
// member, or the result is not valid JSON.
std::string Answer(const std::string& cmd, const char* rest) {
  std::string r = rest;
  return "{\"cmd\":\"" + cmd + "\"," + r.substr(1);
}
}  // namespace

TEST_F(ConsoleTest, QueriesAnswerOneJsonLineWithTheValue) {
  // The values are those the fixture sets up. Objects answer to a full path or to a bare name, and
  // inactive ones are found too. Back is active itself but sits under the inactive Hidden, which
  // is why its value is false and its self true. The fixture scene is not in the build list, so
  // its index is -1.
  Case cases[] = {
      {"get Player Gauge hp", R"({"ok":true,"value":10})"},
      {"get Player Gauge speed", R"({"ok":true,"value":2.5})"},
      {"get Player Gauge armed", R"({"ok":true,"value":false})"},
      {"get Player Gauge label", R"({"ok":true,"value":"idle"})"},
      {"get Player Gauge aim", R"({"ok":true,"value":[1,2,3]})"},
      {"get Player Gauge target", R"({"ok":true,"value":null})"},
      {"get Player/Gun Gauge hp", R"({"ok":true,"value":3})"},
      {"get Canvas/Menu/Locked Selectable interactable", R"({"ok":true,"value":false})"},
      {"static get GlobalScripts CurrLevelIndex", R"({"ok":true,"value":0})"},
      {"static GlobalScripts mode", R"({"ok":true,"value":"Story"})"},
      {"static get GamePlayController instance", R"({"ok":true,"value":"Player"})"},
      {"active Canvas/Hidden/Back", R"({"ok":true,"value":false,"self":true})"},
      {"active Hidden", R"({"ok":true,"value":false,"self":false})"},
      {"active Player", R"({"ok":true,"value":true,"self":true})"},
      {"exists Back", R"({"ok":true,"value":true})"},
      {"exists Nobody", R"({"ok":true,"value":false})"},
      {"text Timer", R"({"ok":true,"value":"05:00"})"},
      {"pos Player/Gun", R"({"ok":true,"value":[1,2,3]})"},
      {"tag Player", R"({"ok":true,"value":"Player"})"},
      {"tag Label", R"({"ok":true,"value":"Untagged"})"},
      {"find tag Pickup", R"({"ok":true,"value":["Crate","Crate"]})"},
      {"find tag Nothing", R"({"ok":true,"value":[]})"},
      {"store get Coins", R"({"ok":true,"value":0})"},
      {"timescale", R"({"ok":true,"value":1})"},
      {"scene", R"({"ok":true,"value":"Fixture","index":-1})"},
      {"call Player Gauge IsArmed", R"({"ok":true,"value":false})"},
      {"call Player Gauge Scaled 4", R"({"ok":true,"value":10})"},
      {"tree Canvas/Hidden",
       R"({"ok":true,"value":{"name":"Hidden","active":false,"inHierarchy":false,"components":[],)"
       R"("children":[{"name":"Back","active":true,"inHierarchy":false,"components":["Button"]}]}})"},
  };
  for (const Case& c : cases) {
    // The answer repeats the first word of the line. For a line without a space, such as "scene",
    // find gives npos and substr keeps the whole line.
    std::string cmd = std::string(c.line).substr(0, std::string(c.line).find(' '));
    EXPECT_EQ(Run(c.line), Answer(cmd, c.json)) << c.line;
  }
}

TEST_F(ConsoleTest, SetAndCallReachTheComponent) {
  // Each write is read back from the C++ member, so a console that only answered correctly would
  // still fail.
  EXPECT_EQ(Run("set Player Gauge hp 7"), R"({"cmd":"set","ok":true,"value":7})");
  EXPECT_EQ(player->hp, 7);
  Run("set Player Gauge speed -0.5");
  EXPECT_FLOAT_EQ(player->speed, -0.5f);
  Run("set Player Gauge armed true");
  EXPECT_TRUE(player->armed);
  Run(R"(set Player Gauge label "two words")");
  EXPECT_EQ(player->label, "two words");
  Run("set Player Gauge aim (0, -1, 4.5)");
  EXPECT_EQ(player->aim, Vector3(0, -1, 4.5f));

  Run("call Player Gauge Hit 3");
  // hp was set to 7 above, so a hit of 3 leaves 4.
  EXPECT_EQ(player->hp, 4);
  Run("call Player Gauge SetForm Car");
  EXPECT_EQ(player->form, "Car");
  EXPECT_EQ(Run("call Player Gauge IsArmed"), R"({"cmd":"call","ok":true,"value":true})");

  // A sequence operation starts and runs in game time.
  EXPECT_EQ(Run("call Player Gauge Drain"), R"({"cmd":"call","ok":true,"value":null,"sequence":true})");
  // Drain waits one second before it writes, so right after the call hp is still 4.
  EXPECT_EQ(player->hp, 4);
  // A little more than Drain's one-second wait, so the wait is over by the last frame.
  Run("seconds 1.05");
  EXPECT_EQ(player->hp, 0);

  Run("static set GlobalScripts CurrLevelIndex 3");
  EXPECT_EQ(Globals::CurrLevelIndex, 3);
  Run("static set TimeController isGamePaused true");
  EXPECT_TRUE(Globals::isGamePaused);
  // The fixture makes this button not interactable, so the press below counts only because of this
  // write.
  Run("set Canvas/Menu/Locked Button interactable true");
  Run("press Locked");
  EXPECT_EQ(clicks.locked, 1);
}

TEST_F(ConsoleTest, AnOperationThatThrowsIsLoggedAndTheScriptGoesOn) {
  // The error is expected, so it is kept off stderr. It is still recorded, which the Contains
  // check below needs.
  log::SetEchoToStderr(false);
  std::string json = Run("call Player Gauge Fumble");
  log::SetEchoToStderr(true);
  // The status stays Ok, as Run checks; the failure is told only by this member and by the log.
  EXPECT_NE(json.find("\"failed\":"), std::string::npos) << json;
  EXPECT_TRUE(log::Contains("Fumble of Gauge on 'Player' failed", LogLevel::Error));
  Run("call Player Gauge Hit 1");
  // hp starts at 10, so 9 shows that the line after the failure ran as usual.
  EXPECT_EQ(player->hp, 9);
}

TEST_F(ConsoleTest, PressClicksOnlyWhatAFingerCould) {
  struct PressCase {
    const char* path;
    const char* json;
    // Points to the counter that the button's listener raises, so one loop can check different
    // buttons. `clicks` is the running total after the press: Play is pressed twice, first by path
    // and then by name, and so expects 1 and then 2.
    int Clicks::*counter;
    int clicks;
  } cases[] = {
      {"Canvas/Menu/Play", R"({"cmd":"press","ok":true,"value":true})", &Clicks::play, 1},
      {"Play", R"({"cmd":"press","ok":true,"value":true})", &Clicks::play, 2},
      {"Locked", R"({"cmd":"press","ok":true,"value":false})", &Clicks::locked, 0},  // not interactable
      {"Back", R"({"cmd":"press","ok":true,"value":false})", &Clicks::back, 0},      // parent inactive
  };
  for (const PressCase& c : cases) {
    EXPECT_EQ(Run(std::string("press ") + c.path), c.json) << c.path;
    EXPECT_EQ(clicks.*c.counter, c.clicks) << c.path;
    Run("frames 1");  // a button clicks at most once per frame
  }
  Run("press Player", CommandStatus::ScriptError);  // no button there
}

// `press` taps the button's middle through the same pointer path as a finger: whatever lies on
// top there takes the tap, and the answer says whether the named button clicked.
TEST_F(ConsoleTest, PressTapsWhereAFingerWouldAndTheTopmostTargetTakesIt) {
  struct Case {
    const char* path;
    std::function<void()> before;
    bool clicked;
    std::vector<int Clicks::*> counted;  // each went up by one; every other count stays
  };
  const Case kCases[] = {
      {"Under", nullptr, false, {}},  // the panel drawn over it takes the tap
      {"Beneath", nullptr, false, {&Clicks::close}},  // the popup's button does
      {"Away", nullptr, false, {}},  // beyond the screen's edge
      {"Close", nullptr, true, {&Clicks::close}},
      {"Under", [this] { h.Find("Cover")->SetActive(false); }, true, {&Clicks::under}},
      {"Beneath", [this] { h.Find("Popup")->SetActive(false); }, true, {&Clicks::beneath}},
  };
  for (const Case& c : kCases) {
    if (c.before) c.before();
    const Clicks was = clicks;
    EXPECT_EQ(Run(std::string("press ") + c.path),
              std::string(R"({"cmd":"press","ok":true,"value":)") + (c.clicked ? "true" : "false") + "}")
        << c.path;
    for (int Clicks::*counter : {&Clicks::play, &Clicks::under, &Clicks::beneath, &Clicks::close, &Clicks::away}) {
      const bool up = std::find(c.counted.begin(), c.counted.end(), counter) != c.counted.end();
      EXPECT_EQ(clicks.*counter, was.*counter + (up ? 1 : 0)) << c.path;
    }
    Run("frames 1");
  }
}

TEST_F(ConsoleTest, InputReachesComponentsFromTheNextFrame) {
  Run("axis Throttle 0.75");
  Run("key space down");
  Run("touch 120 40");
  // Gauge copies the input in its Update, so nothing can show here before a frame has run.
  EXPECT_FALSE(player->spaceHeld);
  Run("frames 1");
  EXPECT_FLOAT_EQ(player->throttle, 0.75f);
  EXPECT_TRUE(player->spaceHeld);
  EXPECT_EQ(player->touches, 1);
  EXPECT_EQ(player->touchAt, Vector2(120, 40));
  Run("touch 200 50");  // the same finger moves
  Run("frames 1");
  // Still one touch: a second touch line moves the finger that is down instead of adding another.
  EXPECT_EQ(player->touches, 1);
  EXPECT_EQ(player->touchAt, Vector2(200, 50));
  Run("key space up");
  Run("release");
  Run("frames 2");
  EXPECT_FALSE(player->spaceHeld);
  EXPECT_EQ(player->touches, 0);
  Run("release", CommandStatus::ScriptError);  // no finger left
}

TEST_F(ConsoleTest, SteppingCommandsMoveTheClock) {
  const uint64_t start = h.engine().clock().frameCount;
  Run("frames 3");
  EXPECT_EQ(h.engine().clock().frameCount, start + 3);
  EXPECT_EQ(Run("dt 0.1"), R"({"cmd":"dt","ok":true,"value":0.1})");
  EXPECT_FLOAT_EQ(console.dt(), 0.1f);
  const double before = h.engine().clock().time;
  Run("seconds 0.25");  // three frames cover it
  EXPECT_EQ(h.engine().clock().frameCount, start + 6);
  // Time moves in whole frames, so at 0.1 a frame the 0.25 seconds asked for become 0.3.
  EXPECT_NEAR(h.engine().clock().time - before, 0.3, 1e-5);
  Run("timescale 0");
  EXPECT_EQ(Time::timeScale(), 0);
  Run("frames 5");
  EXPECT_NEAR(h.engine().clock().time - before, 0.3, 1e-5);  // scaled time stands still
  Run("frames 0");
  // 3 + 3 + 5 frames make 11: frames are counted even at time scale 0, and `frames 0` is accepted
  // and adds none.
  EXPECT_EQ(h.engine().clock().frameCount, start + 11);
}

TEST_F(ConsoleTest, SeedReplaysTheSameDraws) {
  Run("seed 99");
  int first[4];
  for (int& n : first) n = h.engine().random().Range(0, 1000000);
  Run("seed 99");
  // The numbers have to match one by one in the order drawn. The wide range makes a match by
  // chance very unlikely.
  for (int n : first) EXPECT_EQ(h.engine().random().Range(0, 1000000), n);
}

TEST_F(ConsoleTest, StoreCommandsReadWriteAndClear) {
  EXPECT_EQ(Run("store set Coins 250"), R"({"cmd":"store","ok":true,"value":250})");
  // Reads the store through the harness, so the write is checked without the console's own `store
  // get`.
  EXPECT_EQ(h.Key("Coins"), 250);
  Run("store set Level_2 -1");
  EXPECT_EQ(Run("store list"), R"({"cmd":"store","ok":true,"value":{"Coins":250,"Level_2":-1}})");
  EXPECT_EQ(Run("store get Coins"), R"({"cmd":"store","ok":true,"value":250})");
  Run("store Coins", CommandStatus::ScriptError);  // the short form is for expect lines only
  Run("store clear");
  EXPECT_EQ(Run("store list"), R"({"cmd":"store","ok":true,"value":{}})");
  // One more than 2147483647, the largest signed 32-bit number, so it has to be refused rather
  // than wrap to a negative count.
  Run("store set Coins 2147483648", CommandStatus::ScriptError);
}

TEST_F(ConsoleTest, LogGivesTheLinesSinceTheLastLog) {
  log::SetEchoToStderr(false);
  // The quotes and the tab have to come out escaped, or the answer would not be one line of valid
  // JSON.
  log::Warning("dial \"9\"\tnow");
  EXPECT_EQ(Run("log"), R"({"cmd":"log","ok":true,"value":[{"level":"warning","text":"dial \"9\"\tnow"}]})");
  // The first `log` already handed the line out, so nothing is left.
  EXPECT_EQ(Run("log"), R"({"cmd":"log","ok":true,"value":[]})");
  log::SetEchoToStderr(true);
}

TEST_F(ConsoleTest, DestroyedObjectsAreGoneAtOnce) {
  // No frame runs between this and the queries, so the lookup itself has to pass over a destroyed
  // object. `exists` then answers false, while a command that needs the object is a script error.
  Destroy(*Find("Label"));
  EXPECT_EQ(Run("exists Label"), R"({"cmd":"exists","ok":true,"value":false})");
  Run("tag Label", CommandStatus::ScriptError);
}

TEST_F(ConsoleTest, SceneLoadsByIndexOrNameAndWaitsUntilActive) {
  // A scene's place in this list is its index: Alpha is 0 and Beta is 1, so `scene 2` below is out
  // of range.
  h.engine().SetBuildList({
      {"Alpha", [] { GameObject::Create("InAlpha"); }},
      {"Beta", [] { GameObject::Create("InBeta"); }},
  });
  const uint64_t start = h.engine().clock().frameCount;
  // rfind from position 0 can match only at the start, which makes this a prefix check. The frame
  // number after it is left open.
  EXPECT_EQ(Run("scene Beta").rfind(R"({"cmd":"scene","ok":true,"scene":"Beta","index":1,"frame":)", 0), 0u);
  EXPECT_EQ(h.engine().activeScene().name, "Beta");
  // The command steps the one frame the load needs, so the next line can already use the new
  // scene's objects.
  EXPECT_EQ(h.engine().clock().frameCount, start + 1);
  EXPECT_EQ(Run("exists InBeta"), R"({"cmd":"exists","ok":true,"value":true})");
  Run("scene 0");
  EXPECT_EQ(h.engine().activeScene().name, "Alpha");
  Run("scene 0");  // reloading the active scene builds it afresh
  EXPECT_EQ(h.engine().activeScene().name, "Alpha");
  Run("scene 2", CommandStatus::ScriptError);
  Run("scene Gamma", CommandStatus::ScriptError);
}

TEST_F(ConsoleTest, ScreenshotGoesToTheWindowsWriterUnderACheckedName) {
  // Without a writer the command still succeeds and says it was skipped, so the same script can
  // run without a window.
  EXPECT_EQ(Run("screenshot shots/menu.png"), R"({"cmd":"screenshot","ok":true,"skipped":"no window"})");
  std::vector<std::string> written;
  console.SetScreenshotWriter([&](const std::string& file, std::string&) {
    written.push_back(file);
    return true;
  });
  Run("screenshot shots/menu.png");
  // Covers an absolute path, `..` at the start and in the middle, a wrong extension, a space, `~`,
  // an empty path part and a semicolon. The names are quoted when sent, so the one with a space
  // arrives as a single argument.
  const char* refused[] = {"/tmp/x.png", "../x.png", "shots/../../x.png", "x.txt",
                           "a b.png",    "~/x.png",  "shots//x.png",      "x.png;rm"};
  for (const char* name : refused)
    Run(std::string("screenshot \"") + name + "\"", CommandStatus::ScriptError);
  // One entry only: the refused names never reached the writer, and the first screenshot was taken
  // before it was set.
  EXPECT_EQ(written, std::vector<std::string>{"shots/menu.png"});
  // A writer that returns false turns the command into a script error, and the text it leaves in
  // `error` is passed on in the answer.
  console.SetScreenshotWriter([](const std::string&, std::string& error) {
    error = "disk full";
    return false;
  });
  EXPECT_NE(Run("screenshot x.png", CommandStatus::ScriptError).find("disk full"), std::string::npos);
}

TEST_F(ConsoleTest, BlankAndCommentLinesAnswerNothing) {
  for (const char* line : {"", "   ", "# frames 100", "\t# note"}) {
    CommandResult r = console.Execute(line);
    EXPECT_EQ(r.status, CommandStatus::Ok) << line;
    EXPECT_EQ(r.json, "") << line;
  }
  // The comment after the command is ignored, and the line number given to Execute comes first in
  // the answer. The 33 characters compared end inside `true`, so the members after it are left
  // open.
  EXPECT_EQ(console.Execute("frames 1 # one more", 12).json.substr(0, 33),
            R"({"line":12,"cmd":"frames","ok":tr)");
}
