/*
 * Fires timed calls and actions from one heap and steps coroutines that wait for time, a frame or
 * a condition. RunDue is the per-frame entry: it passes due heap entries to Fire, lets
 * RunFrameWaits step the frame waiters, then tests the conditions. A suspended coroutine leaves
 * its frame in the heap, in runner_.rewait or in conditions_; after each resume AfterResume
 * retires it through Finish if it is done or was told to stop. Cancelling does not search these
 * lists: epochs, serials and generations make old entries stale, and they drop out at their turn.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The std heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest due there. Equal due times fall back to order, so entries due together fire in the
// order they were pushed.
struct Later {
  template <class E>
  bool operator()(const E& a, const E& b) const {
    return a.due > b.due || (a.due == b.due && a.order > b.order);
  }
};

// Clocks advance in float frame steps; this keeps a wait of 0.5 s from slipping a frame.
constexpr double kDueSlack = 1e-7;

void ReportFailure(Component* c, const std::string& what, const char* error) {
  if (Engine* e = Engine::TryCurrent(); e && c) {
    e->LogFailure(*c, what.c_str(), error);
  } else {
    log::Error(what, " failed: ", error);
  }
}

// Reuses the last freed slot, or appends when none is free, and returns the index. Whoever retires
// a slot must push its index onto free exactly once; twice would give one slot to two owners.
template <class T>
uint32_t Store(std::vector<T>& table, std::vector<uint32_t>& free, T value) {
  if (!free.empty()) {
    uint32_t i = free.back();
    free.pop_back();
    table[i] = std::move(value);
    return i;
  }
  table.push_back(std::move(value));
  return static_cast<uint32_t>(table.size() - 1);
}

}  // namespace

// Start takes over the root frames, and a raw coroutine handle frees nothing by itself, so Clear
// has to destroy them.
Scheduler::~Scheduler() { Clear(); }

// ---------------------------------------------------------------- books

Scheduler::Book* Scheduler::BookOf(const Component& c) {
  // The index alone proves nothing: after Clear, or once the book was reused, it may point past
  // the end or at another component's book. The serial tells them apart.
  if (c.book_ >= books_.size() || books_[c.book_].serial != c.serial()) return nullptr;
  return &books_[c.book_];
}

Scheduler::Book& Scheduler::OpenBook(Component& c) {
  if (Book* b = BookOf(c)) return *b;
  Book fresh;
  fresh.serial = c.serial();
  c.book_ = Store(books_, freeBooks_, std::move(fresh));
  return books_[c.book_];
}

// Calls of the component still in the heap stay there and are dropped when due. StopAll finds
// sequences through the book, so it has to run before this.
void Scheduler::Forget(Component& c) {
  if (Book* b = BookOf(c)) {
    *b = Book{};
    freeBooks_.push_back(c.book_);
  }
  c.book_ = UINT32_MAX;
}

Scheduler::InvokeTrack& Scheduler::Track(Component& c, const Operation* op) {
  Book& b = OpenBook(c);
  for (InvokeTrack& t : b.invokes)
    if (t.op == op) return t;
  // Tracks stay in the book after a cancel. A track made afresh would start at epoch 0 again and
  // revive cancelled entries that carry 0.
  b.invokes.push_back({op, 0, 0});
  return b.invokes.back();
}

// ---------------------------------------------------------------- timed calls

void Scheduler::Push(const HeapEntry& e) {
  heap_.push_back(e);
  heap_.back().order = nextOrder_++;
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::ScheduleCall(Component& target, const Operation& op, OpArg arg, double delay, double repeat) {
  InvokeTrack& track = Track(target, &op);
  ++track.pending;
  HeapEntry e{};
  e.due = now() + std::max(0.0, delay);
  e.kind = Kind::Call;
  e.slot = target.slot();
  e.serial = target.serial();
  e.op = &op;
  e.epoch = track.epoch;
  e.side = kNoSide;
  e.repeat = static_cast<float>(repeat);
  // The case numbers follow the order of the alternatives in OpArg; if that order changes,
  // std::get throws here.
  switch (arg.index()) {
    case 1:
      e.argKind = ArgKind::Int;
      e.arg.i = std::get<int>(arg);
      break;
    case 2:
      e.argKind = ArgKind::Float;
      e.arg.f = std::get<float>(arg);
      break;
    case 3:
      e.argKind = ArgKind::Bool;
      e.arg.b = std::get<bool>(arg);
      break;
    case 4:
      e.argKind = ArgKind::String;
      e.side = Store(strings_, freeStrings_, std::move(std::get<std::string>(arg)));
      break;
    default:
      e.argKind = ArgKind::None;
  }
  Push(e);
}

void Scheduler::CancelCalls(Component& target, const Operation* op) {
  Book* b = BookOf(target);
  if (!b) return;
  for (InvokeTrack& t : b->invokes) {
    if (op && t.op != op) continue;
    // The heap entries stay where they are and only go stale. A call scheduled at epoch 0 no
    // longer matches once this makes it 1, while one scheduled afterwards carries 1 and fires.
    ++t.epoch;
    t.pending = 0;
  }
}

bool Scheduler::IsPending(const Component& target, const Operation* op) const {
  const Book* b = const_cast<Scheduler*>(this)->BookOf(target);
  if (!b) return false;
  // A repeating call counts once until it is cancelled. A single call is taken off the count
  // before it runs, so from inside itself it no longer shows as pending.
  for (const InvokeTrack& t : b->invokes)
    if ((!op || t.op == op) && t.pending > 0) return true;
  return false;
}

void Scheduler::ScheduleAction(double delay, Ref<Object> guard, std::function<void()> action) {
  HeapEntry e{};
  e.due = now() + std::max(0.0, delay);
  e.kind = Kind::Action;
  Object* g = guard.Get();
  // Without a guard the serial is 0, which Fire treats as gone, so the action is dropped.
  e.slot = g ? g->slot() : UINT32_MAX;
  e.serial = g ? g->serial() : 0;
  e.side = Store(actions_, freeActions_, std::move(action));
  Push(e);
}

void Scheduler::Fire(HeapEntry& e) {
  switch (e.kind) {
    case Kind::Call: {
      auto* target = static_cast<Component*>(detail::ResolveRef(e.slot, e.serial));
      InvokeTrack* track = nullptr;
      if (target)
        if (Book* b = BookOf(*target))
          for (InvokeTrack& t : b->invokes)
            if (t.op == e.op) track = &t;
      OpArg arg;
      switch (e.argKind) {
        case ArgKind::Int:
          arg = e.arg.i;
          break;
        case ArgKind::Float:
          arg = e.arg.f;
          break;
        case ArgKind::Bool:
          arg = e.arg.b;
          break;
        case ArgKind::String:
          // A repeating call needs its string again next time, so it gets a copy.
          arg = e.repeat > 0 ? strings_[e.side] : std::move(strings_[e.side]);
          break;
        case ArgKind::None:
          break;
      }
      const bool live = track && track->epoch == e.epoch;
      const Operation* op = e.op;
      if (live && e.repeat > 0) {
        // Same entry again; a cancel inside the call makes it stale.
        HeapEntry again = e;
        // Counted from the clock, not from the missed due time, so late frames are not caught up:
        // a 0.1 s repeat due at 1.00 but fired at 1.03 comes next at 1.13.
        again.due = now() + e.repeat;
        Push(again);
      } else {
        if (live) --track->pending;
        if (e.side != kNoSide) {
          strings_[e.side].clear();
          freeStrings_.push_back(e.side);
        }
      }
      // Do not use track below this line: the call may schedule others, and the growing vectors
      // would move it.
      if (!live) return;
      try {
        if (op->isSequence) target->StartCoroutine(op->make(*target, arg));
        else op->call(*target, arg);
      } catch (const std::exception& ex) {
        ReportFailure(target, op->name, ex.what());
      }
      return;
    }
    case Kind::Action: {
      const bool live = e.serial != 0 && detail::ResolveRef(e.slot, e.serial) != nullptr;
      // Moved out and its slot freed before it runs, because the action may schedule another one
      // that reuses the slot or makes actions_ grow.
      std::function<void()> action = std::move(actions_[e.side]);
      actions_[e.side] = nullptr;
      freeActions_.push_back(e.side);
      if (live) action();
      return;
    }
    case Kind::Resume: {
      // For a resume, epoch holds the generation. Once the sequence has ended, e.frame points to a
      // destroyed frame, so the handle is checked before the address is used.
      SequenceHandle seq{e.slot, e.epoch};
      if (Valid(seq) && !sequences_[seq.slot].stopRequested)
        Resume(seq, std::coroutine_handle<>::from_address(e.frame));
      return;
    }
  }
}

// ---------------------------------------------------------------- sequences

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
  Sequence::Handle root = sequence.Release();
  if (!root) return {};
  uint32_t slot;
  if (!freeSequences_.empty()) {
    slot = freeSequences_.back();
    freeSequences_.pop_back();
  } else {
    slot = static_cast<uint32_t>(sequences_.size());
    sequences_.emplace_back();
    resumable_.push_back(0);
  }
  Book& book = OpenBook(owner);
  SequenceState& s = sequences_[slot];
  s.root = root;
  s.owner = Ref<Component>(owner);
  s.alive = true;
  resumable_[slot] = s.generation;
  s.running = false;
  s.stopRequested = false;
  s.ownerIndex = static_cast<uint32_t>(book.sequences.size());
  ++liveSequences_;
  SequenceHandle handle{slot, s.generation};
  // The awaiters find their sequence through this field, so it is set before the first resume.
  // That resume runs the body up to its first wait; a body that never waits has finished by the
  // time Start returns, and the handle is no longer valid.
  root.promise().root = handle;
  book.sequences.push_back(handle);
  Resume(handle, root);
  return handle;
}

bool Scheduler::Valid(SequenceHandle h) const {
  return h.slot < sequences_.size() && sequences_[h.slot].alive && sequences_[h.slot].generation == h.generation;
}

bool Scheduler::IsRunning(SequenceHandle handle) const { return Valid(handle); }

// Resumes a frame and whatever it hands on to, until the chain waits for something. Nested sequences
// take turns here instead of resuming one another, so the native stack stays flat.
void Scheduler::Drive(std::coroutine_handle<> frame) {
  frame.resume();
  while (runner_.next) std::exchange(runner_.next, {}).resume();
}

// Resumes a sequence outside the frame runner's pass (its start, a timed wait, a condition). It may
// start further sequences, which come here again: sequences_ can grow, so no reference is kept.
void Scheduler::Resume(SequenceHandle seq, std::coroutine_handle<> frame) {
  // A running sequence can start another, which lands here again, so the runner and the rewait of
  // the outer one are put aside and restored.
  FrameRunner* const outer = std::exchange(detail::currentRunner, &runner_);
  const std::coroutine_handle<> outerRewait = std::exchange(runner_.rewait, {});
  sequences_[seq.slot].running = true;
  Drive(frame);
  sequences_[seq.slot].running = false;
  const std::coroutine_handle<> rewait = std::exchange(runner_.rewait, outerRewait);
  detail::currentRunner = outer;
  // A stop during the resume has zeroed resumable_, so the sequence does not join the waiters and
  // AfterResume ends it instead.
  if (rewait && resumable_[seq.slot] == seq.generation) joining_.push_back({seq, rewait});
  AfterResume(seq.slot);
}

void Scheduler::EnterChild(SequenceHandle seq, Sequence& child) { sequences_[seq.slot].awaiting.push_back(&child); }

void Scheduler::LeaveChild(SequenceHandle seq) {
  std::vector<Sequence*>& awaiting = sequences_[seq.slot].awaiting;
  if (!awaiting.empty()) awaiting.pop_back();
}

void Scheduler::AfterResume(uint32_t slot) {
  SequenceState& s = sequences_[slot];
  if (!s.alive) return;
  if (s.root.done()) {
    // Reported before Finish, which clears the owner and destroys the promise holding the error.
    if (std::exception_ptr error = s.root.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        ReportFailure(s.owner.Get(), "sequence", e.what());
      } catch (...) {
        ReportFailure(s.owner.Get(), "sequence", "unknown exception");
      }
    }
    Finish(slot);
  } else if (s.stopRequested) {
    Finish(slot);
  }
}

void Scheduler::Finish(uint32_t slot) {
  SequenceState& s = sequences_[slot];
  if (!s.alive) return;
  // Taken out of the slot because it is freed before the frames are destroyed. Destructors of
  // their locals can run code that starts a sequence, which may reuse the slot or move sequences_.
  Sequence::Handle root = s.root;
  std::vector<Sequence*> awaiting = std::move(s.awaiting);
  s.awaiting.clear();
  SequenceHandle handle{slot, s.generation};
  // Out of the owner's book by swapping the last one in: constant time however many it runs.
  if (Component* owner = s.owner.Get())
    if (Book* b = BookOf(*owner)) {
      auto& list = b->sequences;
      uint32_t at = s.ownerIndex;
      if (at < list.size() && list[at] == handle) {
        // With A, B, C, D in the list, ending B moves D to index 1 and sets its ownerIndex to 1,
        // leaving A, D, C.
        list[at] = list.back();
        sequences_[list[at].slot].ownerIndex = at;
        list.pop_back();
      }
    }
  // From here Valid refuses the old handle, so waits that still name it are dropped at their turn.
  s.alive = false;
  resumable_[slot] = 0;
  if (++s.generation == 0) s.generation = 1;  // 0 means "not resumable"
  s.root = {};
  s.owner.Reset();
  s.stopRequested = false;
  freeSequences_.push_back(slot);
  --liveSequences_;
  // Innermost first, as destroying the root would do it, but one frame at a time rather than each
  // frame destroying the next from inside its own destruction.
  for (auto it = awaiting.rbegin(); it != awaiting.rend(); ++it) (*it)->Reset();
  root.destroy();
}

void Scheduler::Stop(SequenceHandle handle) {
  if (!Valid(handle)) return;
  SequenceState& s = sequences_[handle.slot];
  // A frame cannot be destroyed while it runs; it ends as soon as it next suspends.
  if (s.running || runner_.sequence == handle) {
    s.stopRequested = true;
    resumable_[handle.slot] = 0;
  }
  else Finish(handle.slot);
}

void Scheduler::StopAll(Component& owner) {
  Book* b = BookOf(owner);
  if (!b || b->sequences.empty()) return;
  // Stop can edit the book's list through Finish, so the walk uses a copy.
  std::vector<SequenceHandle> list = b->sequences;
  for (SequenceHandle h : list) Stop(h);
}

void Scheduler::WaitTime(Sequence::Handle frame, double seconds) {
  if (seconds <= 0) {
    WaitFrame(frame);
    return;
  }
  SequenceHandle seq = HandleOf(frame);
  HeapEntry e{};
  e.due = now() + seconds;
  e.kind = Kind::Resume;
  e.slot = seq.slot;
  e.epoch = seq.generation;
  e.frame = frame.address();
  e.side = kNoSide;
  Push(e);
}

// Resume moves this frame to joining_; the frame runner keeps it in frameList_.
void Scheduler::WaitFrame(Sequence::Handle frame) { runner_.rewait = frame; }

void Scheduler::WaitCondition(Sequence::Handle frame, std::function<bool()> condition, bool until) {
  conditions_.push_back({HandleOf(frame), frame, std::move(condition), until});
}

void Scheduler::RunFrameWaits(size_t joinedBefore) {
  if (frameList_.empty() && joinedBefore == 0) return;
  FrameRunner* const outer = std::exchange(detail::currentRunner, &runner_);
  // Resumes one waiting sequence; true when it waits a frame again (its new frame in `w`). While
  // it runs, runner_.sequence marks it as running (see Stop).
  auto resume = [this](FrameWait& w) {
    const uint32_t slot = w.sequence.slot;
    // Covers a sequence that ended, was stopped, or whose slot now belongs to another one.
    if (resumable_[slot] != w.sequence.generation) return false;
    runner_.sequence = w.sequence;
    runner_.rewait = {};
    Drive(w.frame);
    // Waiting a frame again is the common case: a finished frame never sets rewait.
    if (runner_.rewait && resumable_[slot] == w.sequence.generation) {
      w.frame = runner_.rewait;
      return true;
    }
    AfterResume(slot);  // finished, failed, stopped, or waiting for something else
    return false;
  };
  // Closes gaps in place and in order: if B of A, B, C stops waiting for frames, A stays at 0, C
  // moves to 1 and the list shrinks to 2.
  size_t kept = 0;
  const size_t n = frameList_.size();
  for (size_t i = 0; i < n; ++i) {
    FrameWait w = frameList_[i];
    const void* before = w.frame.address();
    if (!resume(w)) continue;
    // Most wait in the same frame at the same place: leave those lines of the list unwritten.
    if (kept != i || w.frame.address() != before) frameList_[kept] = w;
    ++kept;
  }
  frameList_.resize(kept);
  // Those that began waiting before this pass; any joining during it wait for the next frame.
  joined_.clear();
  joined_.swap(joining_);
  // If A and B were waiting when RunDue began and C joined from a timed call, joinedBefore is 2: A
  // and B resume now, and C goes back to the front of joining_, ahead of those that joined during
  // this loop.
  for (size_t i = 0; i < joinedBefore; ++i) {
    FrameWait w = joined_[i];
    if (resume(w)) frameList_.push_back(w);
  }
  runner_.sequence = {};
  runner_.rewait = {};
  detail::currentRunner = outer;
  joining_.insert(joining_.begin(), joined_.begin() + static_cast<long>(joinedBefore), joined_.end());
}

void Scheduler::RunDue() {
  const size_t joinedBefore = joining_.size();
  // Entries pushed during the pass get this order or a higher one, so a call that reschedules
  // itself with no delay cannot keep the loop going.
  const uint64_t passEnd = nextOrder_;
  const double t = now() + kDueSlack;
  size_t fired = 0;
  while (!heap_.empty() && heap_.front().due <= t && heap_.front().order < passEnd) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    HeapEntry e = heap_.back();
    heap_.pop_back();
    Fire(e);
    if (++fired >= kMaxFiredPerFrame) {
      log::Error("more than ", kMaxFiredPerFrame, " timed calls in one frame; the rest wait for the next frame");
      break;
    }
  }
  RunFrameWaits(joinedBefore);

  std::vector<ConditionWait> conditions;
  // Conditions added by the timed calls or frame waits above are already in the list and are
  // tested in this pass. Those added while it is worked through go to the emptied conditions_ and
  // are tested next frame.
  conditions.swap(conditions_);
  for (ConditionWait& w : conditions) {
    if (!Valid(w.sequence)) continue;
    bool value = false;
    try {
      value = w.condition();
    } catch (const std::exception& e) {
      ReportFailure(sequences_[w.sequence.slot].owner.Get(), "sequence condition", e.what());
      Stop(w.sequence);
      continue;
    }
    // WaitUntil passes until as true and goes on when the condition holds; WaitWhile passes false
    // and goes on when it fails.
    if (value == w.until) Resume(w.sequence, w.frame);
    else conditions_.push_back(std::move(w));
  }
}

void Scheduler::Clear() {
  // The books go first, so finishing each sequence does not edit its owner's list.
  books_.clear();
  freeBooks_.clear();
  for (uint32_t i = 0; i < sequences_.size(); ++i)
    if (sequences_[i].alive) {
      sequences_[i].running = false;
      Finish(i);
    }
  // The sequence slots are kept with their generations, so a handle from before stays invalid even
  // when its slot is used again.
  heap_.clear();
  strings_.clear();
  freeStrings_.clear();
  actions_.clear();
  freeActions_.clear();
  frameList_.clear();
  joining_.clear();
  conditions_.clear();
}

}  // namespace engine
