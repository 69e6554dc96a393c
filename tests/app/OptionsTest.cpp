// Every option value is read strictly: a bad one says what was wrong and exits 2 before the game
// starts, instead of running with no scene or never ending.
#include <fcntl.h>
#include <gtest/gtest.h>

#include "tests/app/RunGame.h"

namespace {

using apptest::RunGame;

// One bad command line: args are appended to the common ones, and says is a fragment the output
// must contain, not the whole message.
struct BadOption {
  std::vector<std::string> args;
  const char* says;
};

TEST(Options, BadValuesExitWith2AndSayWhatWasWrong) {
  // Several values sit just past a limit: 2147483648 is one more than a signed 32-bit integer
  // holds, and 18446744073709551616 is one more than an unsigned 64-bit one. Scene 99 is a
  // well-formed number, so it expects the build list message instead of the format one. The last
  // case leaves the value out altogether.
  const BadOption kCases[] = {
      {{"--scene", "1e10"}, "--scene takes a build index"},
      {{"--scene", "nan"}, "--scene takes a build index"},
      {{"--scene", "2147483648"}, "--scene takes a build index"},
      {{"--scene", "-1"}, "--scene takes a build index"},
      {{"--scene", "2.5"}, "--scene takes a build index"},
      {{"--scene", "99"}, "--scene 99 is outside the build list"},
      {{"--frames", "nan"}, "--frames takes a whole number"},
      {{"--frames", "1e30"}, "--frames takes a whole number"},
      {{"--frames", "-3"}, "--frames takes a whole number"},
      {{"--frames", "10x"}, "--frames takes a whole number"},
      {{"--dt", "nan"}, "--dt takes a frame time"},
      {{"--dt", "inf"}, "--dt takes a frame time"},
      {{"--dt", "0"}, "--dt takes a frame time"},
      {{"--dt", "-0.01"}, "--dt takes a frame time"},
      {{"--dt", "1e-300"}, "--dt takes a frame time"},
      {{"--dt", "2"}, "--dt takes a frame time"},
      {{"--seed", "1.5"}, "--seed takes a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
      {{"--max-fps", "1e3"}, "--max-fps takes a whole number"},
      {{"--demo-count", "-1"}, "--demo-count takes a whole number"},
      {{"--frames"}, "--frames needs a number"},
  };
  for (const BadOption& c : kCases) {
    std::vector<std::string> args = {"--headless", "--store", ":memory:"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    apptest::Ran ran = RunGame(args);
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the printed
    // arguments tell which one failed.
    EXPECT_EQ(ran.code, 2) << ::testing::PrintToString(c.args) << "\n" << ran.out;
    EXPECT_NE(ran.out.find(c.says), std::string::npos) << ::testing::PrintToString(c.args) << "\n" << ran.out;
  }
}

// The accepted side of the limits: the largest unsigned 64-bit seed, zero frames, and a frame time
// of 1 where the test above refuses 2. Each case passes --frames, so the run has a set length.
TEST(Options, GoodValuesRun) {
  const std::vector<std::string> kCases[] = {
      {"--scene", "4", "--frames", "3", "--dt", "0.02", "--seed", "18446744073709551615"},
      {"--frames", "0"},
      {"--dt", "1", "--frames", "2", "--scene", "0"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = {"--headless", "--store", ":memory:"};
    args.insert(args.end(), c.begin(), c.end());
    apptest::Ran ran = RunGame(args);
    EXPECT_EQ(ran.code, 0) << ::testing::PrintToString(c) << "\n" << ran.out;
  }
}

}  // namespace
