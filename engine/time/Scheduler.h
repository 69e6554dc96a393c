// One scheduler per engine context runs timed calls by method name, delayed engine actions and
// the waits of sequences, all in scaled game time. Entries hold references, never pointers, so a
// destroyed component's calls and sequences simply drop out. A binary heap keeps it cheap with a
// hundred thousand entries pending.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Ref.h"
#include "engine/time/Sequence.h"

namespace engine {

class Component;

class Scheduler {
 public:
  Scheduler() { runner_.scheduler = this; }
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
  // A frame of the sequence begins awaiting `child` / the child it awaited has ended.
  void EnterChild(SequenceHandle sequence, Sequence& child);
  void LeaveChild(SequenceHandle sequence);

  // Runs everything due at the current clock: timed calls and timed waits in due order, then the
  // sequences waiting for this frame, then the conditions. Work scheduled while this runs and due
  // at once waits for the next frame. Of the sequences waiting a frame, those that already waited
  // one last frame resume first, in their order, then those that began waiting since, in the
  // order they began.
  void RunDue();

  size_t pendingEntries() const { return heap_.size(); }
  // Drops everything (engine shutdown).
  void Clear();
  // The component is going: its bookkeeping goes with it.
  void Forget(Component& c);

  static constexpr size_t kMaxFiredPerFrame = 2'000'000;

 private:
  enum class Kind : uint8_t { Call, Action, Resume };
  // Everything a timed call needs lives in its heap entry, so scheduling and firing touch nothing
  // else; a string argument or an engine action sits in a side table.
  struct HeapEntry {
    double due;
    uint64_t order;
    uint64_t serial;  // the target's (call), the guard's (action); 0 for a resume
    union {
      const Operation* op;  // call
      void* frame;          // resume: the suspended frame's address
    };
    uint32_t slot;   // target / guard object slot, or the sequence slot
    uint32_t epoch;  // call: the operation's cancel epoch when scheduled; resume: the generation
    uint32_t side;   // index into strings_ or actions_, or kNoSide
    float repeat;    // call: seconds between repeats, 0 for once
    union {
      int32_t i;
      float f;
      bool b;
    } arg;
    Kind kind;
    ArgKind argKind;
  };
  static constexpr uint32_t kNoSide = UINT32_MAX;
  struct InvokeTrack {
    const Operation* op;
    uint32_t epoch;
    uint32_t pending;
  };
  // The rarely used bookkeeping of one component: its timed-call epochs and running sequences.
  // The component keeps only the index of its book.
  struct Book {
    uint64_t serial = 0;  // of the component it belongs to; 0 when free
    std::vector<InvokeTrack> invokes;
    std::vector<SequenceHandle> sequences;
  };
  struct SequenceState {
    uint32_t generation = 1;
    bool alive = false;
    bool running = false;  // resumed by a timed wait or a condition (the frame runner marks its own)
    bool stopRequested = false;
    uint32_t ownerIndex = 0;  // place in the owner's book
    Sequence::Handle root;
    Ref<Component> owner;
    // The children being awaited, outermost first (each lives in its parent's frame); the last
    // one's frame is the one that waits. Ending the sequence destroys them innermost first.
    std::vector<Sequence*> awaiting;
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

  Book* BookOf(const Component& c);
  Book& OpenBook(Component& c);
  InvokeTrack& Track(Component& c, const Operation* op);
  void Push(const HeapEntry& e);
  void Fire(HeapEntry& e);
  void Resume(SequenceHandle sequence, std::coroutine_handle<> frame);
  void Drive(std::coroutine_handle<> frame);
  void AfterResume(uint32_t slot);
  void Finish(uint32_t slot);
  bool Valid(SequenceHandle h) const;
  SequenceHandle HandleOf(Sequence::Handle frame) const { return frame.promise().root; }
  void RunFrameWaits(size_t joinedBefore);

  const double* now_ = nullptr;
  uint64_t nextOrder_ = 0;
  std::vector<HeapEntry> heap_;
  std::vector<std::string> strings_;
  std::vector<uint32_t> freeStrings_;
  std::vector<std::function<void()>> actions_;
  std::vector<uint32_t> freeActions_;
  std::vector<Book> books_;
  std::vector<uint32_t> freeBooks_;
  std::vector<SequenceState> sequences_;
  // Per slot: the generation while the sequence runs and no stop is pending, else 0. The frame
  // runner checks only this, four bytes a sequence, before and after each resume.
  std::vector<uint32_t> resumable_;
  std::vector<uint32_t> freeSequences_;
  size_t liveSequences_ = 0;
  // Sequences waiting a frame: those that waited last frame stay in place in frameList_ (the
  // runner keeps them where they are and closes up behind the ones that went), those that began
  // waiting since join at its end. A sequence that waits a frame only leaves its frame in the
  // runner; whoever resumed it puts it in its place.
  std::vector<FrameWait> frameList_;
  std::vector<FrameWait> joining_;
  FrameRunner runner_;
  std::vector<FrameWait> joined_;  // kept to reuse its memory
  std::vector<ConditionWait> conditions_;
};

}  // namespace engine
