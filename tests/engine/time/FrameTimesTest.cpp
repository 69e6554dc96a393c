#include <gtest/gtest.h>

#include <vector>

#include "engine/time/FrameTimes.h"

using engine::FrameTimes;

namespace {

FrameTimes Of(const std::vector<double>& ms) {
  FrameTimes t;
  for (double m : ms) t.Add(m / 1000);
  return t;
}

}  // namespace

TEST(FrameTimes, PercentilesAreNearestRankWhateverTheOrderOfArrival) {
  struct Case {
    std::vector<double> ms;
    double p, want;
  };
  // Ninety fast frames and ten stutters: the 95th percentile is a stutter, the median is not.
  std::vector<double> stutters(90, 16);
  stutters.insert(stutters.begin() + 40, 10, 40);
  const Case cases[] = {
      {{16}, 50, 16},
      {{16}, 99, 16},
      {{30, 10, 20}, 50, 20},
      {{30, 10, 20}, 100, 30},
      {{30, 10, 20}, 34, 20},  // the rank rounds up: 34 % of three is past the first
      {{30, 10, 20}, 33, 10},
      {stutters, 50, 16},
      {stutters, 90, 16},
      {stutters, 91, 40},
      {stutters, 95, 40},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Of(c.ms).Percentile(c.p) * 1000, c.want) << "p" << c.p << " of " << c.ms.size();
  }
}

TEST(FrameTimes, MeanAndAnEmptyRunReadZeroRatherThanNonsense) {
  EXPECT_EQ(FrameTimes().Mean(), 0);
  EXPECT_EQ(FrameTimes().Percentile(95), 0);
  EXPECT_DOUBLE_EQ(Of({10, 20, 60}).Mean() * 1000, 30);
  EXPECT_EQ(Of({10, 20, 60}).count(), 3u);
}
