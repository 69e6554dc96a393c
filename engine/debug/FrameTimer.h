// Frame times of the last second or so, for the overlay's numbers: one frame's time jumps about
// too much to read, so the overlay shows the mean and the worst of the last kFrames frames.
#pragma once

#include <array>
#include <cstddef>

namespace engine::debug {

class FrameTimer {
 public:
  static constexpr size_t kFrames = 60;

  // The real time between two frames on screen, seconds.
  void Add(double seconds);
  size_t count() const { return count_; }
  double meanSeconds() const;
  double worstSeconds() const;
  // 0 before the first frame.
  double framesPerSecond() const;

 private:
  std::array<double, kFrames> times_{};
  size_t next_ = 0;
  size_t count_ = 0;
};

}  // namespace engine::debug
