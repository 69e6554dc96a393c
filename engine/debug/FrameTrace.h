// A frame-by-frame record of the game's state, to tell two runs apart: after every frame, one
// line with the frame's number, the count of active objects, a digest of all their poses and of
// the random stream, then one line for each thing that moves (rigid bodies and navigation
// agents) with its exact position. Two runs with the same seed and frame time must write the same
// file; where they part, the first differing line names the frame and the object.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

class FrameTrace final : public EngineSystem {
 public:
  ~FrameTrace() override;

  // Starts writing to `out` (nullptr stops); the stream must outlive the tracing.
  void Open(std::ostream* out) { out_ = out; }
  // Starts writing to the open file `fd`, which the trace owns from then on. A trace with a gap
  // is no use for comparing runs: a write that fails stops the trace, says why in failure() and
  // asks the engine to end the run.
  void OpenFile(int fd, std::string name);
  bool open() const { return out_ != nullptr || fd_ >= 0; }
  // Why the trace stopped short; empty while it writes (and when it never ran).
  const std::string& failure() const { return failure_; }
  void EndFrame() override;

  // The trace text of the engine's current state (what EndFrame writes).
  static std::string Describe(Engine& engine);
  // Whether a file that starts with `head` was written by a trace (an earlier run's).
  static bool LooksLikeTrace(std::string_view head);

  // Opens the file a player named for the trace: refused (-1 and *error) when it is empty, when
  // a link lies anywhere on the way, when it is not a plain file of its own, when it is one of
  // `keepOff` (the game's own files: the store and the files beside it, existing or not), or when
  // it holds something other than a trace and `replaceAny` is false. Otherwise the file, created
  // or emptied, as a close-on-exec descriptor.
  static int OpenFileFor(const std::string& path, const std::vector<std::string>& keepOff, bool replaceAny,
                         std::string* error);

 private:
  void Fail(const std::string& why);

  std::ostream* out_ = nullptr;
  int fd_ = -1;
  std::string name_;
  std::string failure_;
};

}  // namespace engine
