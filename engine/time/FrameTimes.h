// The times of a run's frames as the player saw them (one swap to the next), for the windowed
// run's closing line and the benchmarks that read it: the mean frame rate hides the stutters a
// player feels, so the slow tail (95th and 99th percentile) is kept beside it.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class FrameTimes {
 public:
  void Add(double seconds) { samples_.push_back(seconds); }
  size_t count() const { return samples_.size(); }
  // Mean seconds a frame; 0 without samples.
  double Mean() const;
  // The nearest-rank percentile (0 < p <= 100) in seconds: no frame in p % of them was slower.
  // 0 without samples.
  double Percentile(double p) const;

 private:
  std::vector<double> samples_;
};

}  // namespace engine
