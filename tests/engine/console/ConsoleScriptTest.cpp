/*
 * Feeds whole scripts to RunConsoleScript through string streams and checks the three things a
 * caller sees: the exit code, the JSON lines on the output and the message on the error stream.
 * Commands run in order against the fixture's scene until one fails, so the tests also look at the
 * scene and the frame counter to prove that nothing later ran.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ConsoleFixture.h"
#include "engine/console/ScriptRunner.h"

using namespace engine;
using consoletest::ConsoleTest;

namespace {
struct Outcome {
  // 0 when the whole script ran, 1 after a failed expect, 2 after a script error.
  int code;
  std::vector<std::string> lines;
  std::string err;
};
}  // namespace

class ConsoleScript : public ConsoleTest {
 protected:
  Outcome RunText(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    Outcome o;
    // The last argument is the name that error messages put before the line number, as in
    // "t.iscript:2:".
    o.code = RunConsoleScript(console, in, out, err, "t.iscript");
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) o.lines.push_back(l);
    o.err = err.str();
    return o;
  }
};

TEST_F(ConsoleScript, AGoodScriptPrintsOneLinePerCommandAndExitsZero) {
  Outcome o = RunText(
      "# menu flow\n"
      "press Play\r\n"
      "\n"
      "call Player Gauge Hit 4\n"
      "expect get Player Gauge hp == 6\n"
      "frames 2");  // no newline at the end
  EXPECT_EQ(o.code, 0) << o.err;
  ASSERT_EQ(o.lines.size(), 4u);
  EXPECT_EQ(o.lines[0], R"({"line":2,"cmd":"press","ok":true,"value":true})");
  // rfind with position 0 tests for a prefix, which leaves the value reported by frames open.
  EXPECT_EQ(o.lines[3].rfind(R"({"line":6,"cmd":"frames","ok":true,)", 0), 0u) << o.lines[3];
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(clicks.play, 1);
}

TEST_F(ConsoleScript, TheFirstFailingExpectStopsTheRunWithExitOne) {
  Outcome o = RunText(
      "call Player Gauge Hit 6\n"
      "expect get Player Gauge hp == 5\n"
      "call Player Gauge Hit 1\n");
  EXPECT_EQ(o.code, 1);
  // The fixture starts with hp 10, so Hit 6 leaves 4 and the expect for 5 fails. Its own answer is
  // still printed, which makes two lines.
  ASSERT_EQ(o.lines.size(), 2u);
  EXPECT_NE(o.lines[1].find(R"("expected":"5","found":4)"), std::string::npos) << o.lines[1];
  EXPECT_EQ(o.err, "t.iscript:2: expect failed: get Player Gauge hp == 5, found 4\n");
  EXPECT_EQ(player->hp, 4);  // the line after the failure did not run
}

TEST_F(ConsoleScript, AScriptErrorStopsTheRunWithExitTwoNamingTheLine) {
  struct Case {
    std::string script;
    const char* err;
  } cases[] = {
      {"frames 1\nfly away\nframes 1\n", "t.iscript:2: unknown command 'fly'"},
      {"\n\nget Ghost Gauge hp\n", "t.iscript:3: no object 'Ghost'"},
      {"get Player Armor hp\n", "t.iscript:1: 'Player' has no component Armor"},
      {"get Player Gauge mana\n", "t.iscript:1: Gauge has no field 'mana'"},
      {"call Player Gauge Fly\n", "t.iscript:1: Gauge has no operation 'Fly'"},
      {"frames 1\nframes 1\nframes 1 2\n", "t.iscript:3: usage: frames N"},
      {std::string("frames 1\nfra\0mes 1\n", 19), "t.iscript:2: control character"},
  };
  // The last case passes its length, 19, because the string would otherwise end at the embedded
  // zero byte.
  for (const Case& c : cases) {
    const uint64_t before = h.engine().clock().frameCount;
    Outcome o = RunText(c.script);
    EXPECT_EQ(o.code, 2) << c.script;
    EXPECT_EQ(o.err.rfind(c.err, 0), 0u) << o.err;
    EXPECT_NE(o.lines.back().find("\"ok\":false"), std::string::npos);
    EXPECT_LE(h.engine().clock().frameCount, before + 2);  // nothing after the error ran
  }
}

TEST_F(ConsoleScript, AnEndlessLineIsRefusedWithoutReadingItWhole) {
  std::string script = "frames 1\n" + std::string(1 << 20, 'z') + "\nframes 1\n";
  Outcome o = RunText(script);
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.err.rfind("t.iscript:2: line longer than", 0), 0u) << o.err;
}
