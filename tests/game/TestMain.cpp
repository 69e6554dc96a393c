// The game's class-wide values go back to their process-start state before every test's harness.
#include <gtest/gtest.h>

#include "game/player/PlayerClassWide.h"
#include "game/progress/ClassResets.h"
#include "game/progress/Progress.h"

namespace {
class GameClassResets : public ::testing::Environment {
 public:
  void SetUp() override {
    RegisterGameClassResets();
    RegisterPlayerClassWide();
    progress::RegisterKeyRanges();
  }
};

[[maybe_unused]] ::testing::Environment* const kGameClassResets =
    ::testing::AddGlobalTestEnvironment(new GameClassResets);
}  // namespace
