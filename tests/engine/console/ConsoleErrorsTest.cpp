/*
 * Feeds the console lines it must refuse and checks the status, the message and the shape of the
 * JSON answer. The rows of the table run one after another on the same fixture with no reset
 * between them. The checks after the loop can therefore show that hp, label and the store came
 * through all of them unchanged. A separate test covers a line over the length limit.
 */
#include <gtest/gtest.h>

#include "ConsoleFixture.h"

using namespace engine;
using consoletest::ConsoleTest;

// Every mistake a script can make is a script error that says what is wrong; none changes the game.
TEST_F(ConsoleTest, ScriptErrorsSayWhatIsWrong) {
  // `says` is a piece of the message and may stand anywhere in it. A row can thus stop early, as
  // the one for Explode does in the middle of the list of operations.
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"jump Player", "unknown command 'jump'"},
      {"\"get\" Player Gauge hp", "a command is a bare word"},
      {"get Nobody Gauge hp", "no object 'Nobody'"},
      {"get Crate Gauge hp", "'Crate' names 2 objects: Crate, Crate"},
      {"get Player Health hp", "'Player' has no component Health (it has: Transform, Gauge)"},
      {"get Player Gauge HP", "Gauge has no field 'HP' (fields: hp, speed, armed, label, aim, target, form)"},
      {"get Player Gauge", "usage: get PATH COMPONENT FIELD"},
      {"set Player Gauge hp ten", "Gauge.hp must be a whole number, not 'ten'"},
      {"set Player Gauge hp 1.5", "Gauge.hp must be a whole number"},
      {"set Player Gauge speed 1e999", "Gauge.speed must be a number"},
      {"set Player Gauge speed nan", "Gauge.speed must be a number"},
      {"set Player Gauge armed yes", "Gauge.armed must be true or false"},
      {"set Player Gauge aim (1, 2)", "Gauge.aim must be a vector like (1, 2, 3)"},
      {"set Player Gauge target Player",
       "Gauge.target is a object reference and can not be set from a script"},
      {"call Player Gauge Explode", "Gauge has no operation 'Explode' (operations: Hit, SetForm"},
      {"call Player Gauge Hit", "Hit needs an int argument"},
      {"call Player Gauge Hit two", "the argument of Hit must be a whole number"},
      {"call Player Gauge IsArmed 1", "IsArmed takes no argument"},
      {"static get Nobody x", "no class-wide values registered for 'Nobody'"},
      {"static get GlobalScripts level",
       "GlobalScripts has no class-wide value 'level' (it has: CurrLevelIndex, mode)"},
      {"static set GamePlayController instance Player", "can not be set from a script"},
      {"frames -1", "frames must be between 0 and 10000000"},
      {"frames 2.5", "frames must be a whole number"},
      {"dt 0", "dt must be more than 0"},
      {"seconds 0x10", "seconds must be a number"},
      {"key space sideways", "key takes down or up"},
      {"find name Player", "usage: find tag TAG"},
      {"store set Coins many", "a store value must be a whole number"},
      {"store drop", "usage: store get KEY"},
      {"text Player", "'Player' has no text"},
      {"get Player Gauge \"hp", "unclosed quote"},
      {"set Player Gauge aim (1, 2, 3", "unclosed ("},
      {"set Player Gauge label ab\"c", "stray \" inside a word"},
      {"set Player Gauge label \"a\\qb\"", "unknown escape \\q"},
      {"get Player\x01 Gauge hp", "control character"},
      {"expect frames 3 == 3", "expect needs a query"},
      {"expect tree == 1", "expect needs a query"},
      {"expect get Player Gauge label < b", "texts compare with == or != only"},
      {"expect get Player Gauge hp == ten", "the expected value must be a number"},
      {"expect store set Coins 3 == 3", "expect can only read the store"},
      {"expect timescale 0 == 0", "expect can not set the time scale"},
      {"expect expect scene == x", "expect needs a query"},
  };
  // Numbers have to be finite plain decimals: 1e999, nan and 0x10 are refused, although the C
  // library's strtod reads all three.
  for (const Case& c : cases) {
    CommandResult r = console.Execute(c.line, 4);
    // This holds for the `expect` rows too: wrapping a command that is no query, or one that would
    // write, is a mistake in the script and not a failed expectation.
    EXPECT_EQ(r.status, CommandStatus::ScriptError) << c.line;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << c.line << "\n  said: " << r.message;
    // The 4 passed to Execute has to come back as the first member; rfind from position 0 matches
    // only there.
    EXPECT_EQ(r.json.rfind("{\"line\":4,", 0), 0u) << r.json;
    EXPECT_NE(r.json.find("\"ok\":false"), std::string::npos) << r.json;
  }
  // These are the fixture's starting values, so a refused `set`, `call` or `store set` that still
  // wrote something would show here.
  EXPECT_EQ(player->hp, 10);
  EXPECT_EQ(player->label, "idle");
  EXPECT_EQ(h.Key("Coins"), 0);
}

TEST_F(ConsoleTest, AnOverlongLineIsAScriptError) {
  // "text " adds five characters to kMaxScriptLine letters, so the line is five over the limit.
  // The complaint has to be about the length, not about an object of that name.
  std::string line = "text " + std::string(kMaxScriptLine, 'a');
  CommandResult r = console.Execute(line);
  EXPECT_EQ(r.status, CommandStatus::ScriptError);
  EXPECT_NE(r.message.find("line longer than"), std::string::npos);
}
