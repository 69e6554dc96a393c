// A frame-by-frame record of the game's state, to tell two runs apart: after every frame, one
// line with the frame's number, the count of active objects, a digest of all their poses and of
// the random stream, then one line for each thing that moves (rigid bodies and navigation
// agents) with its exact position. Two runs with the same seed and frame time must write the same
// file; where they part, the first differing line names the frame and the object.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

class FrameTrace final : public EngineSystem {
 public:
  // Starts writing to `out` (nullptr stops); the stream must outlive the tracing.
  void Open(std::ostream* out) { out_ = out; }
  bool open() const { return out_ != nullptr; }
  void EndFrame() override;

  // The trace text of the engine's current state (what EndFrame writes).
  static std::string Describe(Engine& engine);

 private:
  std::ostream* out_ = nullptr;
};

}  // namespace engine
