// Holds a frame rate on a slow GPU (a phone's browser) by drawing the 3D view at a share of the
// screen's resolution: frame times are averaged over a window of frames (or of half a second,
// whichever is shorter); frames that run long
// lower the share, frames with room to spare raise it again, always between `lowest` and
// `highest`. Frames longer than `stall` (a hidden tab, a page busy elsewhere) say nothing about
// the GPU and are left out.
#pragma once

namespace engine {

class RenderScaleGovernor {
 public:
  struct Settings {
    float lowest = 0.5f, highest = 1.0f;
    float start = 1.0f;
    float step = 0.1f;           // a lowering; twice this when frames run twice too long
    float raiseStep = 0.05f;     // raised more gently than lowered: no see-saw around the edge
    double slowSeconds = 1.0 / 36;  // an average above this lowers the scale
    double fastSeconds = 1.0 / 50;  // below this raises it
    double stallSeconds = 1.0;   // a phone that draws 4 frames a second is slow, not stalled
    int window = 20;             // frames averaged for each decision, or fewer when
    double windowSeconds = 0.5;  // they take this long (a slow GPU is not left slow for long)
    int fewestFrames = 3;
  };

  RenderScaleGovernor() : RenderScaleGovernor(Settings{}) {}
  explicit RenderScaleGovernor(const Settings& settings);

  // One frame's duration in seconds; true when the scale changed.
  bool NoteFrame(double seconds);
  float scale() const { return scale_; }
  // Starts counting afresh (after a pause, a resize): frames before it say nothing of what follows.
  void Restart();

 private:
  Settings s_;
  float scale_;
  double sum_ = 0;
  int frames_ = 0;
};

}  // namespace engine
