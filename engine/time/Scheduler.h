// One scheduler per engine context runs timed calls by method name, delayed engine actions and
// the waits of sequences, all in scaled game time. Entries hold references, never pointers, so a
// destroyed component's calls and sequences simply drop out. A binary heap keeps it cheap with a
// hundred thousand entries pending.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Ref.h"
#include "engine/time/Sequence.h"

namespace engine {

class Component;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // The clock the scheduler measures against (the engine's scaled game time).
  void SetClock(const double* now) { now_ = now; }
  double now() const { return now_ ? *now_ : 0.0; }

  // Timed calls. `repeat` > 0 makes it fire again every `repeat` seconds.
  void ScheduleCall(Component& target, const Operation& op, OpArg arg, double delay, double repeat = 0);
  void CancelCalls(Component& target, const Operation* op);  // null: every operation
  bool IsPending(const Component& target, const Operation* op) const;

  // Engine-internal delayed work (destroy with a delay); dropped if `guard` is gone by then.
  void ScheduleAction(double delay, Ref<Object> guard, std::function<void()> action);

  // Sequences.
  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(SequenceHandle handle) const;
  size_t runningSequences() const { return liveSequences_; }

  // Called by the awaiters of a suspended sequence frame.
  void WaitTime(Sequence::Handle frame, double seconds);
  void WaitFrame(Sequence::Handle frame);
  void WaitCondition(Sequence::Handle frame, std::function<bool()> condition, bool until);

  // Runs everything due at the current clock: timed calls and timed waits in due order, then the
  // sequences waiting for this frame, then the conditions. Work scheduled while this runs and due
  // at once waits for the next frame.
  void RunDue();

  size_t pendingEntries() const { return heap_.size(); }
  // Drops everything (engine shutdown).
  void Clear();

  static constexpr size_t kMaxFiredPerFrame = 2'000'000;

 private:
  struct HeapEntry {
    double due;
    uint64_t order;
    uint32_t payload;
  };
  enum class Kind : uint8_t { Free, Call, Action, Resume };
  struct Payload {
    Kind kind = Kind::Free;
    Ref<Component> target;
    const Operation* op = nullptr;
    uint32_t epoch = 0;
    double repeat = 0;
    OpArg arg;
    Ref<Object> guard;
    std::function<void()> action;
    SequenceHandle sequence;
    std::coroutine_handle<> frame;
  };
  struct SequenceState {
    Sequence::Handle root;
    Ref<Component> owner;
    uint32_t generation = 1;
    bool alive = false;
    bool running = false;
    bool stopRequested = false;
  };
  struct FrameWait {
    SequenceHandle sequence;
    std::coroutine_handle<> frame;
  };
  struct ConditionWait {
    SequenceHandle sequence;
    std::coroutine_handle<> frame;
    std::function<bool()> condition;
    bool until = true;
  };

  uint32_t NewPayload();
  void FreePayload(uint32_t index);
  void Push(double due, uint32_t payload);
  void Fire(uint32_t payload);
  void Resume(SequenceHandle sequence, std::coroutine_handle<> frame);
  void AfterResume(uint32_t slot);
  void Finish(uint32_t slot);
  bool Valid(SequenceHandle h) const;
  SequenceHandle HandleOf(Sequence::Handle frame) const { return frame.promise().root; }

  const double* now_ = nullptr;
  uint64_t nextOrder_ = 0;
  std::vector<HeapEntry> heap_;
  std::vector<Payload> payloads_;
  std::vector<uint32_t> freePayloads_;
  std::vector<SequenceState> sequences_;
  std::vector<uint32_t> freeSequences_;
  size_t liveSequences_ = 0;
  std::vector<FrameWait> nextFrame_;
  std::vector<FrameWait> frameWaits_;  // the list being resumed; kept to reuse its memory
  std::vector<ConditionWait> conditions_;
};

}  // namespace engine
