// A remaining time beyond what the display's integers hold (set from a script or the console)
// shows clamped minutes and seconds instead of undefined conversions ("0-2147483648:0-8").
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/GameplayFixture.h"

using namespace gametest;

namespace {

class ClockRange : public GameplayTest {};

TEST_F(ClockRange, HugeAndOddRemainingTimesShowClampedParts) {
  Load(2);
  rig.clock->SetEnabled(true);
  h.Frames(1);
  struct Case {
    float remaining;
    const char* shown;
  };
  const Case kCases[] = {
      {1e30f, "02147483647:07"},  // seconds and minutes both held at INT32_MAX
      {3e9f, "050000000:07"},
      {std::numeric_limits<float>::infinity(), "02147483647:07"},
      {std::numeric_limits<float>::quiet_NaN(), "00:00"},
      {2147483520.f, "035791392:00"},  // the largest float below 2^31 still converts as it is
  };
  for (const Case& c : kCases) {
    rig.clock->timeToCompleteLevel = c.remaining;
    h.Frames(1);
    EXPECT_EQ(rig.timeText->text(), c.shown) << c.remaining;
  }
}

}  // namespace
