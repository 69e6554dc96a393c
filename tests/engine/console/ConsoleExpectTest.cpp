/*
 * Checks how `expect` compares the answer of a query with the value written after it, which
 * depends on whether the answer is a number, a truth value, a text, a vector, a reference or a
 * list. A comparison that does not hold gives ExpectFailed, a status apart from ScriptError, and
 * reports both sides. The last test shows that `expect log` only looks at the log, while `log`
 * uses it up.
 */
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "engine/log/Log.h"

using namespace engine;
using consoletest::ConsoleTest;

TEST_F(ConsoleTest, ExpectComparesByTheKindOfAnswer) {
  log::SetEchoToStderr(false);
  // The line that the two `expect log` rows of the table search.
  log::Info("droid Alpha spawned");
  log::SetEchoToStderr(true);
  // Set through the harness, so the store rows do not depend on `store set`.
  h.SetKey("Coins", 2);
  struct Case {
    const char* line;
    bool passes;
  } cases[] = {
      {"expect store Coins == 2", true},
      {"expect store get Coins 2", true},  // == when no operator is given
      {"expect store Coins != 2", false},
      {"expect store Coins < 3", true},
      {"expect store Coins <= 2", true},
      {"expect store Coins > 2", false},
      {"expect store Coins >= 3", false},
      {"expect get Player Gauge speed == 2.5", true},
      {"expect get Player Gauge speed == 2.500001", true},  // float noise is not a difference
      {"expect get Player Gauge speed == 2.51", false},
      {"expect get Player Gauge speed > 2.4999", true},
      {"expect get Player Gauge hp == 10.0", true},
      {"expect get Player Gauge hp == 11", false},
      {"expect store Coins == 2.000001", true},  // within the precision a field's text shows
      {"expect get Player Gauge armed false", true},
      {"expect get Player Gauge armed != true", true},
      {"expect get Player Gauge label idle", true},
      {"expect get Player Gauge label \"idle \"", false},
      {"expect get Player Gauge aim == (1, 2, 3)", true},
      {"expect get Player Gauge aim (1,2,3.01)", false},
      {"expect get Player Gauge target none", true},
      {"expect get Player Gauge target != null", false},
      {"expect static GamePlayController instance Player", true},
      {"expect static GamePlayController instance none", false},
      {"expect static get TimeController isGamePaused false", true},
      {"expect active Canvas/Hidden/Back true", false},
      {"expect active Play true", true},
      {"expect exists Nobody false", true},
      {"expect text Timer \"05:00\"", true},
      {"expect text Timer 05:00", true},
      {"expect text Play != Stop", true},
      {"expect pos Player (1, 2, 3)", true},
      {"expect tag Player Player", true},
      {"expect find tag Pickup == 2", true},
      {"expect find tag Pickup > 2", false},
      {"expect find tag Player Player", true},
      {"expect find tag Player \"2\"", false},  // quoted: a path, not a count
      {"expect timescale == 1", true},
      {"expect scene Fixture", true},
      {"expect log \"Alpha spawned\"", true},
      {"expect log != \"Beta spawned\"", true},
      {"expect call Player Gauge Scaled 2 == 5", true},
      {"expect call Player Gauge IsArmed true", false},
      {"expect press Locked false", true},
  };
  // The rows share one fixture, so none may change what a later one reads. Numbers have a small
  // tolerance: 2.500001 passes for 2.5 and 2.51 does not. Both `none` and `null` stand for an
  // empty reference. For `find tag`, a bare 2 is compared with the number of objects found, here
  // the two crates, and other text with the path.
  for (const Case& c : cases) {
    CommandResult r = console.Execute(c.line);
    // A false row has to give ExpectFailed exactly; ScriptError would mean that the line was not
    // understood.
    EXPECT_EQ(r.status, c.passes ? CommandStatus::Ok : CommandStatus::ExpectFailed)
        << c.line << "\n  " << r.json;
  }
}

TEST_F(ConsoleTest, AFailingExpectSaysWhatWasExpectedAndWhatWasFound) {
  CommandResult r = console.Execute("expect get Player Gauge hp >= 12", 9);
  EXPECT_EQ(r.status, CommandStatus::ExpectFailed);
  // The expected side is repeated as the script wrote it, as the text "12", while the found value
  // keeps its own type, the number 10.
  EXPECT_EQ(r.json,
            R"({"line":9,"cmd":"expect","ok":false,"query":"get Player Gauge hp","op":">=","expected":"12",)"
            R"("found":10,"error":"expect failed: get Player Gauge hp >= 12, found 10"})");
  EXPECT_EQ(r.message, "expect failed: get Player Gauge hp >= 12, found 10");

  r = console.Execute("expect text Timer \"04:59\"");
  // The line had no operator, so the message fills in the `==` that was used. Texts are shown in
  // quotes.
  EXPECT_EQ(r.message, R"(expect failed: text Timer == "04:59", found "05:00")");
}

TEST_F(ConsoleTest, ExpectDoesNotUseUpTheLog) {
  log::SetEchoToStderr(false);
  log::Error("shield down");
  log::SetEchoToStderr(true);
  // A line can be matched with its level in front or, as in the next check, by its text alone.
  // Both pass, so the first did not use the line up.
  Run("expect log \"error: shield down\"");
  Run("expect log \"shield down\"");
  Run("log");
  // `log` has handed the line out, so the expectation that held before now fails.
  Run("expect log \"shield down\"", CommandStatus::ExpectFailed);
}
