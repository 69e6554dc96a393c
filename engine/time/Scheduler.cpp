#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

bool Later(const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.order > b.order); }

// Clocks advance in float frame steps; this keeps a wait of 0.5 s from slipping a frame.
constexpr double kDueSlack = 1e-7;

void ReportFailure(Component* c, const std::string& what, const char* error) {
  if (Engine* e = Engine::TryCurrent(); e && c) {
    e->LogFailure(*c, what.c_str(), error);
  } else {
    log::Error(what, " failed: ", error);
  }
}

}  // namespace

Scheduler::~Scheduler() { Clear(); }

uint32_t Scheduler::NewPayload() {
  if (!freePayloads_.empty()) {
    uint32_t i = freePayloads_.back();
    freePayloads_.pop_back();
    return i;
  }
  payloads_.emplace_back();
  return static_cast<uint32_t>(payloads_.size() - 1);
}

void Scheduler::FreePayload(uint32_t index) {
  payloads_[index] = Payload{};
  freePayloads_.push_back(index);
}

void Scheduler::Push(double due, uint32_t payload) {
  heap_.push_back({due, nextOrder_++, payload});
  std::push_heap(heap_.begin(), heap_.end(), [](const HeapEntry& a, const HeapEntry& b) { return Later(a, b); });
}

void Scheduler::ScheduleCall(Component& target, const Operation& op, OpArg arg, double delay, double repeat) {
  Component::InvokeTrack& track = target.Track(&op);
  ++track.pending;
  uint32_t p = NewPayload();
  Payload& pl = payloads_[p];
  pl.kind = Kind::Call;
  pl.target = Ref<Component>(target);
  pl.op = &op;
  pl.epoch = track.epoch;
  pl.repeat = repeat;
  pl.arg = std::move(arg);
  Push(now() + std::max(0.0, delay), p);
}

void Scheduler::CancelCalls(Component& target, const Operation* op) {
  for (Component::InvokeTrack& t : target.invokes_) {
    if (op && t.op != op) continue;
    ++t.epoch;
    t.pending = 0;
  }
}

bool Scheduler::IsPending(const Component& target, const Operation* op) const {
  for (const Component::InvokeTrack& t : target.invokes_)
    if ((!op || t.op == op) && t.pending > 0) return true;
  return false;
}

void Scheduler::ScheduleAction(double delay, Ref<Object> guard, std::function<void()> action) {
  uint32_t p = NewPayload();
  payloads_[p].kind = Kind::Action;
  payloads_[p].guard = guard;
  payloads_[p].action = std::move(action);
  Push(now() + std::max(0.0, delay), p);
}

void Scheduler::Fire(uint32_t index) {
  Payload& pl = payloads_[index];
  switch (pl.kind) {
    case Kind::Call: {
      Component* target = pl.target.Get();
      Component::InvokeTrack* track = nullptr;
      if (target)
        for (auto& t : target->invokes_)
          if (t.op == pl.op) track = &t;
      if (!track || track->epoch != pl.epoch) {
        FreePayload(index);
        return;
      }
      const Operation* op = pl.op;
      OpArg arg = pl.arg;
      --track->pending;
      if (pl.repeat > 0) {
        ++track->pending;
        Push(now() + pl.repeat, index);  // same payload; a cancel inside the call makes it stale
      } else {
        FreePayload(index);
      }
      try {
        if (op->isSequence) target->StartCoroutine(op->make(*target, arg));
        else op->call(*target, arg);
      } catch (const std::exception& e) {
        ReportFailure(target, op->name, e.what());
      }
      return;
    }
    case Kind::Action: {
      bool live = static_cast<bool>(pl.guard);
      std::function<void()> action = std::move(pl.action);
      FreePayload(index);
      if (live) action();
      return;
    }
    case Kind::Resume: {
      SequenceHandle seq = pl.sequence;
      std::coroutine_handle<> frame = pl.frame;
      FreePayload(index);
      if (Valid(seq) && !sequences_[seq.slot].stopRequested) Resume(seq, frame);
      return;
    }
    case Kind::Free:
      return;
  }
}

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
  }
  SequenceState& s = sequences_[slot];
  s.root = root;
  s.owner = Ref<Component>(owner);
  s.alive = true;
  s.running = false;
  s.stopRequested = false;
  ++liveSequences_;
  SequenceHandle handle{slot, s.generation};
  root.promise().scheduler = this;
  root.promise().root = handle;
  owner.sequences_.push_back(handle);
  Resume(handle, root);
  return handle;
}

bool Scheduler::Valid(SequenceHandle h) const {
  return h.slot < sequences_.size() && sequences_[h.slot].alive && sequences_[h.slot].generation == h.generation;
}

bool Scheduler::IsRunning(SequenceHandle handle) const { return Valid(handle); }

void Scheduler::Resume(SequenceHandle seq, std::coroutine_handle<> frame) {
  sequences_[seq.slot].running = true;
  frame.resume();  // may start further sequences: sequences_ can grow, so no reference is kept
  sequences_[seq.slot].running = false;
  AfterResume(seq.slot);
}

void Scheduler::AfterResume(uint32_t slot) {
  SequenceState& s = sequences_[slot];
  if (!s.alive) return;
  if (s.root.done()) {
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
  Sequence::Handle root = s.root;
  SequenceHandle handle{slot, s.generation};
  if (Component* owner = s.owner.Get()) {
    auto& list = owner->sequences_;
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
  }
  s.alive = false;
  ++s.generation;
  s.root = {};
  s.owner.Reset();
  s.stopRequested = false;
  freeSequences_.push_back(slot);
  --liveSequences_;
  root.destroy();
}

void Scheduler::Stop(SequenceHandle handle) {
  if (!Valid(handle)) return;
  SequenceState& s = sequences_[handle.slot];
  // A frame cannot be destroyed while it runs; it ends as soon as it next suspends.
  if (s.running) s.stopRequested = true;
  else Finish(handle.slot);
}

void Scheduler::StopAll(Component& owner) {
  std::vector<SequenceHandle> list = owner.sequences_;
  for (SequenceHandle h : list) Stop(h);
}

void Scheduler::WaitTime(Sequence::Handle frame, double seconds) {
  if (seconds <= 0) {
    WaitFrame(frame);
    return;
  }
  uint32_t p = NewPayload();
  payloads_[p].kind = Kind::Resume;
  payloads_[p].sequence = HandleOf(frame);
  payloads_[p].frame = frame;
  Push(now() + seconds, p);
}

void Scheduler::WaitFrame(Sequence::Handle frame) { nextFrame_.push_back({HandleOf(frame), frame}); }

void Scheduler::WaitCondition(Sequence::Handle frame, std::function<bool()> condition, bool until) {
  conditions_.push_back({HandleOf(frame), frame, std::move(condition), until});
}

void Scheduler::RunDue() {
  std::vector<FrameWait>& frameWaits = frameWaits_;
  frameWaits.clear();
  frameWaits.swap(nextFrame_);
  const uint64_t passEnd = nextOrder_;
  const double t = now() + kDueSlack;
  size_t fired = 0;
  auto later = [](const HeapEntry& a, const HeapEntry& b) { return Later(a, b); };
  while (!heap_.empty() && heap_.front().due <= t && heap_.front().order < passEnd) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    HeapEntry e = heap_.back();
    heap_.pop_back();
    Fire(e.payload);
    if (++fired >= kMaxFiredPerFrame) {
      log::Error("more than ", kMaxFiredPerFrame, " timed calls in one frame; the rest wait for the next frame");
      break;
    }
  }
  for (const FrameWait& w : frameWaits)
    if (Valid(w.sequence) && !sequences_[w.sequence.slot].stopRequested) Resume(w.sequence, w.frame);

  std::vector<ConditionWait> conditions;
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
    if (value == w.until) Resume(w.sequence, w.frame);
    else conditions_.push_back(std::move(w));
  }
}

void Scheduler::Clear() {
  for (uint32_t i = 0; i < sequences_.size(); ++i)
    if (sequences_[i].alive) {
      sequences_[i].running = false;
      Finish(i);
    }
  heap_.clear();
  payloads_.clear();
  freePayloads_.clear();
  nextFrame_.clear();
  conditions_.clear();
}

}  // namespace engine
