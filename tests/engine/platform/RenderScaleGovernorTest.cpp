/*
 * Feeds made-up frame times to a RenderScaleGovernor and checks the render scale that comes out.
 * One test runs a table of frame sequences, each through a new governor, and compares only the
 * final scale. The other follows a single governor call by call, checking what NoteFrame returns
 * and what a restart keeps. Times are passed in as plain seconds, so nothing is rendered or waited
 * for.
 */
#include "engine/platform/RenderScaleGovernor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

struct FrameRun {
  const char* what;
  std::vector<double> frames;  // seconds, in the order they came
  float start;
  float expected;
};

std::vector<double> Repeat(double seconds, int n) { return std::vector<double>(static_cast<size_t>(n), seconds); }

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(RenderScaleGovernorTest, FollowsTheMeasuredFrameTimeWithinItsBounds) {
  RenderScaleGovernor::Settings s;  // 0.5 .. 1, windows of 20 frames
  // A slow window costs 0.1, or 0.2 when frames are far too long, and a fast one gives back 0.05:
  // 40 frames at 30 fps are two windows, 1.0 to 0.8, and 60 at 60 fps are three, 0.5 to 0.65.
  const std::vector<FrameRun> runs = {
      {"a steady 60 fps at full scale stays there", Repeat(1.0 / 60, 200), 1.0f, 1.0f},
      {"frames a little long step down once a window", Repeat(1.0 / 30, 40), 1.0f, 0.8f},
      {"frames twice too long step down twice as fast", Repeat(1.0 / 10, 5), 1.0f, 0.8f},
      {"a GPU that never keeps up stops at the floor", Repeat(0.2, 400), 1.0f, 0.5f},
      {"very slow frames decide every half second, not every 20 frames", Repeat(0.2, 3), 1.0f, 0.8f},
      {"a third of a second a frame is a slow GPU, not a stall", Repeat(0.3, 6), 1.0f, 0.6f},
      {"catch-up frames between slow ones do not raise it",
       {0.4, 0.005, 0.4, 0.005, 0.4, 0.005, 0.4, 0.005, 0.4, 0.005}, 0.7f, 0.5f},
      {"room to spare climbs back, gently", Repeat(1.0 / 60, 60), 0.5f, 0.65f},
      {"and not past the top", Repeat(1.0 / 60, 1000), 0.5f, 1.0f},
      {"a frame rate in the band keeps the scale", Repeat(1.0 / 40, 400), 0.7f, 0.7f},
      {"an unfinished window decides nothing", Repeat(0.05, 9), 1.0f, 1.0f},
      {"stalls (a hidden tab) are left out", Join(Repeat(5.0, 50), Repeat(1.0 / 60, 19)), 0.7f, 0.7f},
      {"nonsense times are left out", {NAN, -1, 0, INFINITY}, 0.7f, 0.7f},
  };
  for (const FrameRun& r : runs) {
    s.start = r.start;
    RenderScaleGovernor g(s);
    for (double f : r.frames) g.NoteFrame(f);
    EXPECT_NEAR(g.scale(), r.expected, 1e-4) << r.what;
  }
}

TEST(RenderScaleGovernorTest, ReportsChangesAndStartsInsideItsBounds) {
  RenderScaleGovernor::Settings s;
  s.window = 2;
  // Two frames of 0.1 s come nowhere near 10 s, so here the frame count closes the window.
  s.windowSeconds = 10;
  s.start = 3;  // out of range: the top
  RenderScaleGovernor g(s);
  EXPECT_FLOAT_EQ(g.scale(), 1.0f);
  EXPECT_FALSE(g.NoteFrame(0.1));
  EXPECT_TRUE(g.NoteFrame(0.1));
  EXPECT_FLOAT_EQ(g.scale(), 0.8f);
  // A restart drops the half-counted window: one slow frame after it decides nothing yet.
  EXPECT_FALSE(g.NoteFrame(0.1));
  g.Restart();
  EXPECT_FALSE(g.NoteFrame(0.1));
  EXPECT_TRUE(g.NoteFrame(0.1));
  // One 0.2 step below 0.8: the restart kept the scale and dropped only the count.
  EXPECT_FLOAT_EQ(g.scale(), 0.6f);
}

}  // namespace
}  // namespace engine
