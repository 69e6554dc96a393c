/*
 * Keeps frame times in a ring of kFrames slots and works out the mean, the worst and the rate
 * afresh on each call.
 */
#include "engine/debug/FrameTimer.h"

#include <algorithm>

namespace engine::debug {

void FrameTimer::Add(double seconds) {
  times_[next_] = std::max(0.0, seconds);
  // After slot 59 comes slot 0, so a full ring overwrites its oldest time.
  next_ = (next_ + 1) % kFrames;
  count_ = std::min(count_ + 1, kFrames);
}

double FrameTimer::meanSeconds() const {
  if (count_ == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < count_; ++i) sum += times_[i];
  return sum / static_cast<double>(count_);
}

double FrameTimer::worstSeconds() const {
  double worst = 0;
  for (size_t i = 0; i < count_; ++i) worst = std::max(worst, times_[i]);
  return worst;
}

double FrameTimer::framesPerSecond() const {
  double mean = meanSeconds();
  return mean > 0 ? 1.0 / mean : 0;
}

}  // namespace engine::debug
