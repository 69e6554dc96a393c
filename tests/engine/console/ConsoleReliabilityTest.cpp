// The console under values that look fine until they are converted, and writes the store could
// not save.
#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "tests/engine/console/ConsoleFixture.h"

namespace consoletest {
namespace {

using engine::CommandStatus;

TEST_F(ConsoleTest, FrameTimesAreCheckedAsTheFloatTheEngineSteps) {
  const char* kRefused[] = {"dt 1e-300", "dt 1e-46", "dt 0", "dt -1", "dt nan", "dt inf", "dt 2"};
  for (const char* line : kRefused) Run(line, CommandStatus::ScriptError);
  EXPECT_EQ(console.dt(), 1.f / 60.f);
  EXPECT_EQ(Run("dt 1e-30"), R"({"cmd":"dt","ok":true,"value":1e-30})");
  EXPECT_GT(console.dt(), 0.f);
}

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
