// The autoplay options are read as strictly as the others: a bad level or mode, or a bot option
// without --autoplay, exits 2 with what was wrong before a level is loaded.
#include <fcntl.h>
#include <gtest/gtest.h>

#include "tests/app/RunGame.h"

namespace {

struct BadAutoplay {
  std::vector<std::string> args;
  const char* says;
};

TEST(AutoplayOptions, BadValuesExitWith2AndSayWhatWasWrong) {
  const BadAutoplay kCases[] = {
      {{"--autoplay", "--level", "0"}, "--level takes a level from 1 to 10"},
      {{"--autoplay", "--level", "11"}, "--level takes a level from 1 to 10"},
      {{"--autoplay", "--level", "2.0"}, "--level takes a level from 1 to 10"},
      {{"--autoplay", "--mode", "5"}, "--mode takes a mode from 1 to 4"},
      {{"--autoplay", "--mode", "-1"}, "--mode takes a mode from 1 to 4"},
      {{"--autoplay", "--mode"}, "--mode needs a number"},
      {{"--level", "3"}, "go with --autoplay"},
      {{"--still"}, "go with --autoplay"},
      {{"--autoplay", "--frames", "10"}, "--autoplay plays the levels itself"},
      {{"--autoplay", "--script", "-"}, "--autoplay plays the levels itself"},
  };
  for (const BadAutoplay& c : kCases) {
    std::vector<std::string> args = {"--headless", "--store", ":memory:"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    apptest::Ran ran = apptest::RunGame(args);
    EXPECT_EQ(ran.code, 2) << ::testing::PrintToString(c.args) << "\n" << ran.out;
    EXPECT_NE(ran.out.find(c.says), std::string::npos) << ::testing::PrintToString(c.args) << "\n" << ran.out;
  }
}

}  // namespace
