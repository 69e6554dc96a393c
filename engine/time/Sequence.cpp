#include "engine/time/Sequence.h"

#include <array>
#include <new>

#include "engine/core/SlabPool.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace detail {
namespace {
// Frames up to this size come from per-size slabs in steps of 16 bytes; larger ones from the heap.
constexpr std::size_t kFrameStep = 16;
constexpr std::size_t kPooledFrameBytes = 512;
thread_local std::array<SlabPool*, kPooledFrameBytes / kFrameStep> framePools{};

SlabPool* FramePool(std::size_t bytes) {
  if constexpr (!kPooledComponents) return nullptr;  // sanitizer builds: every frame on its own
  if (bytes == 0 || bytes > kPooledFrameBytes) return nullptr;
  const std::size_t index = (bytes - 1) / kFrameStep;
  SlabPool*& pool = framePools[index];
  // Made once per size and kept for the whole process, as the component pools are.
  if (!pool) pool = new SlabPool((index + 1) * kFrameStep, alignof(std::max_align_t));
  return pool;
}
}  // namespace

void* AllocateSequenceFrame(std::size_t bytes) {
  if (SlabPool* pool = FramePool(bytes)) return pool->Allocate();
  return ::operator new(bytes);
}

void FreeSequenceFrame(void* frame, std::size_t bytes) {
  if (SlabPool* pool = FramePool(bytes)) pool->Free(frame);
  else ::operator delete(frame);
}
}  // namespace detail

void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A child hands on to its parent through the runner rather than by resuming it from here.
  if (!p.continuation) return;
  FrameRunner* runner = detail::currentRunner;
  runner->scheduler->LeaveChild(p.root);
  runner->next = p.continuation;
}

void Sequence::await_suspend(Handle parent) {
  promise_type& child = handle_.promise();
  child.root = parent.promise().root;
  child.continuation = parent;
  FrameRunner* runner = detail::currentRunner;
  runner->scheduler->EnterChild(child.root, *this);
  runner->next = handle_;
}

void Sequence::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitSeconds::await_suspend(Sequence::Handle h) { detail::currentRunner->scheduler->WaitTime(h, seconds); }
void WaitUntil::await_suspend(Sequence::Handle h) {
  detail::currentRunner->scheduler->WaitCondition(h, std::move(condition), true);
}
void WaitWhile::await_suspend(Sequence::Handle h) {
  detail::currentRunner->scheduler->WaitCondition(h, std::move(condition), false);
}

}  // namespace engine
