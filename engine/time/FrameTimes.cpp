#include "engine/time/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

double FrameTimes::Mean() const {
  if (samples_.empty()) return 0;
  return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
}

double FrameTimes::Percentile(double p) const {
  if (samples_.empty()) return 0;
  p = std::clamp(p, 0.0, 100.0);
  // Nearest rank: the smallest sample with at least p % of the samples at or below it.
  const auto n = static_cast<double>(samples_.size());
  size_t rank = static_cast<size_t>(std::ceil(p * n / 100.0));
  rank = std::clamp<size_t>(rank, 1, samples_.size());
  std::vector<double> sorted(samples_);
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1), sorted.end());
  return sorted[rank - 1];
}

}  // namespace engine
