// The game's class-wide values go back to their process-start state before every test's harness.
#include <gtest/gtest.h>

#include "game/player/PlayerClassWide.h"
#include "game/progress/ClassResets.h"

namespace {
class GameClassResets : public ::testing::Environment {
 public:
  void SetUp() override {
    RegisterGameClassResets();
    RegisterPlayerClassWide();
  }
};

[[maybe_unused]] ::testing::Environment* const kGameClassResets =
    ::testing::AddGlobalTestEnvironment(new GameClassResets);
}  // namespace
