#include <gtest/gtest.h>

#include "engine/debug/FrameTimer.h"

using engine::debug::FrameTimer;

namespace {

TEST(FrameTimer, ShowsTheMeanAndWorstOfTheLastFramesOnly) {
  FrameTimer t;
  EXPECT_EQ(t.framesPerSecond(), 0);  // nothing shown yet, no division by zero
  t.Add(0.5);                         // a stall at start-up
  for (size_t i = 0; i < FrameTimer::kFrames - 1; ++i) t.Add(0.02);
  EXPECT_NEAR(t.worstSeconds(), 0.5, 1e-12);
  t.Add(0.02);  // the stall leaves the window
  EXPECT_EQ(t.count(), FrameTimer::kFrames);
  EXPECT_NEAR(t.meanSeconds(), 0.02, 1e-12);
  EXPECT_NEAR(t.worstSeconds(), 0.02, 1e-12);
  EXPECT_NEAR(t.framesPerSecond(), 50, 1e-9);
}

}  // namespace
