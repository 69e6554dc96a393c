/*
 * Adds up frame times until a window fills, then moves the scale by at most one step from their
 * average and starts a new window.
 */
#include "engine/platform/RenderScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderScaleGovernor::RenderScaleGovernor(const Settings& settings) : s_(settings) {
  // The negated comparisons also catch NaN; lowest is settled first because highest and the clamp
  // of start depend on it.
  if (!(s_.lowest > 0) || !std::isfinite(s_.lowest)) s_.lowest = 0.5f;
  if (!(s_.highest >= s_.lowest) || !std::isfinite(s_.highest)) s_.highest = std::max(1.0f, s_.lowest);
  if (s_.window < 1) s_.window = 1;
  if (s_.fewestFrames < 1) s_.fewestFrames = 1;
  scale_ = std::isfinite(s_.start) ? std::clamp(s_.start, s_.lowest, s_.highest) : s_.highest;
}

void RenderScaleGovernor::Restart() {
  sum_ = 0;
  frames_ = 0;
}

bool RenderScaleGovernor::NoteFrame(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0 || seconds > s_.stallSeconds) return false;
  sum_ += seconds;
  ++frames_;
  // With the defaults, frames of 0.2 s decide at the third, when the sum reaches 0.6 s.
  if (frames_ < s_.window && !(sum_ >= s_.windowSeconds && frames_ >= s_.fewestFrames)) return false;
  const double average = sum_ / frames_;
  Restart();
  float next = scale_;
  if (average > s_.slowSeconds)
    next = scale_ - (average > 2 * s_.slowSeconds ? 2 * s_.step : s_.step);
  else if (average < s_.fastSeconds)
    next = scale_ + s_.raiseStep;
  next = std::clamp(next, s_.lowest, s_.highest);
  // At a limit the clamp cancels the step, so no change is reported.
  if (std::fabs(next - scale_) < 1e-4f) return false;
  scale_ = next;
  return true;
}

}  // namespace engine
