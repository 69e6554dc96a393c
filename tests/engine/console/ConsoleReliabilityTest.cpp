// The console under values that look fine until they are converted, and writes the store could
// not save.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "tests/engine/console/ConsoleFixture.h"

namespace consoletest {
namespace {

using engine::CommandStatus;

// A frame time is judged after its conversion to float, since a value can be positive as a double
// and still round to zero. 1e-300 and 1e-46 both do, so they are refused like a plain 0, while
// 1e-30 is small but survives as a float and is accepted.
TEST_F(ConsoleTest, FrameTimesAreCheckedAsTheFloatTheEngineSteps) {
  const char* kRefused[] = {"dt 1e-300", "dt 1e-46", "dt 0", "dt -1", "dt nan", "dt inf", "dt 2"};
  for (const char* line : kRefused) Run(line, CommandStatus::ScriptError);
  // A refused line must leave the frame time as it was, here still the starting 1/60.
  EXPECT_EQ(console.dt(), 1.f / 60.f);
  EXPECT_EQ(Run("dt 1e-30"), R"({"cmd":"dt","ok":true,"value":1e-30})");
  EXPECT_GT(console.dt(), 0.f);
}

// A failed save has two sides: the command reports ScriptError with the store's own reason in its
// JSON, yet the new value stays in memory, so the later get answers 1500.
TEST_F(ConsoleTest, AStoreWriteThatWasNotSavedAnswersOkFalseWithTheReason) {
  h.engine().SetStore(std::make_unique<engine::MemoryStore>("the disk is full"));
  engine::CommandResult r = console.Execute("store set Coins 1500");
  EXPECT_EQ(r.status, CommandStatus::ScriptError);
  EXPECT_NE(r.json.find(R"("ok":false)"), std::string::npos) << r.json;
  EXPECT_NE(r.json.find("the disk is full"), std::string::npos) << r.json;
  // Still readable for the rest of the run, as the game sees it.
  EXPECT_EQ(Run("store get Coins"), R"({"cmd":"store","ok":true,"value":1500})");
}

}  // namespace
}  // namespace consoletest

namespace consoletest {
namespace {

// A component with list fields of each kind the console reads.
class Tables : public engine::Component {
  IRON_COMPONENT(Tables, engine::Component)

 public:
  std::vector<int32_t> targets{900, 1200, 1500};
  // Both numbers are exact in a float, so the expected JSON needs no rounding.
  std::array<float, 2> limits{300.5f, 450};
  // The second key contains quotes, so reading it back also shows that string entries are escaped.
  std::vector<std::string> keys{"LevelLock1", "say \"hi\""};
  std::vector<engine::Ref<engine::GameObject>> forms;
  // std::vector<bool> hands out proxy objects instead of bool references, so reading and setting
  // its entries cannot work through a plain bool pointer.
  std::vector<bool> flags{true, false};
};

// The names given here are the ones the console lines below must use.
IRON_CLASS(Tables) {
  c.Field("targets", &Tables::targets);
  c.Field("limits", &Tables::limits);
  c.Field("keys", &Tables::keys);
  c.Field("forms", &Tables::forms);
  c.Field("flags", &Tables::flags);
}

TEST_F(ConsoleTest, ListFieldsReadWholeAndByEntryAndEntriesCanBeSet) {
  Tables& t = player->gameObject().AddComponent<Tables>();
  // The second reference is left empty to show that it reads as null within the list.
  t.forms = {engine::Ref<engine::GameObject>(&player->gameObject()), {}};
  const std::pair<const char*, const char*> kReads[] = {
      {"get Player Tables targets", R"({"cmd":"get","ok":true,"value":[900,1200,1500]})"},
      {"get Player Tables targets[1]", R"({"cmd":"get","ok":true,"value":1200})"},
      {"get Player Tables limits", R"({"cmd":"get","ok":true,"value":[300.5,450]})"},
      {"get Player Tables keys[1]", R"({"cmd":"get","ok":true,"value":"say \"hi\""})"},
      {"get Player Tables forms", R"({"cmd":"get","ok":true,"value":["Player",null]})"},
      {"get Player Tables forms[0]", R"({"cmd":"get","ok":true,"value":"Player"})"},
      {"get Player Tables flags", R"({"cmd":"get","ok":true,"value":[true,false]})"},
      {"set Player Tables targets[2] 300", R"({"cmd":"set","ok":true,"value":300})"},
      {"set Player Tables limits[0] 12.5", R"({"cmd":"set","ok":true,"value":12.5})"},
      {"set Player Tables flags[1] true", R"({"cmd":"set","ok":true,"value":true})"},
      {"set Player Tables keys[0] Coins", R"({"cmd":"set","ok":true,"value":"Coins"})"},
  };
  // The lines run in table order on one component, so the whole-list reads have to come before the
  // sets that change those lists. A set answers with the value it stored.
  for (const auto& [line, json] : kReads) EXPECT_EQ(Run(line), json) << line;
  EXPECT_EQ(t.targets, (std::vector<int32_t>{900, 1200, 300}));
  EXPECT_EQ(t.limits[0], 12.5f);
  EXPECT_TRUE(t.flags[1]);
  Run("expect get Player Tables targets[2] == 300");
  Run("expect get Player Tables targets[0] < 1000");

  // The valid indexes of targets are 0 to 2, so [3] is the first one past the end. 1.5 does not
  // fit an int entry, and 1e39 is a valid double but above the float maximum of about 3.4e38.
  // Whole lists and object references cannot be set from text, and hp takes no index because it is
  // not a list.
  const char* kRefused[] = {
      "get Player Tables targets[3]",     "get Player Tables targets[-1]",
      "get Player Tables targets[x]",     "get Player Gauge hp[0]",
      "set Player Tables targets 5",      "set Player Tables targets[9] 5",
      "set Player Tables targets[0] 1.5", "set Player Tables forms[0] none",
      "set Player Tables limits[1] 1e39",
  };
  for (const char* line : kRefused) Run(line, engine::CommandStatus::ScriptError);
  // None of the refused sets may write part of its value: entry 0 is still 900 after the attempt
  // with 1.5.
  EXPECT_EQ(t.targets, (std::vector<int32_t>{900, 1200, 300}));
}

}  // namespace
}  // namespace consoletest
