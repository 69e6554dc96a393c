#include "engine/time/Sequence.h"

#include "engine/time/Scheduler.h"

namespace engine {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A child finishing inside its parent's await_suspend returns there; the parent goes on
  // without suspending. Only a child that waited hands control back to its parent here.
  if (p.inlineRun || !p.continuation) return std::noop_coroutine();
  return p.continuation;
}

bool Sequence::await_suspend(Handle parent) {
  promise_type& child = handle_.promise();
  child.runner = parent.promise().runner;
  child.root = parent.promise().root;
  child.continuation = parent;
  child.inlineRun = true;
  handle_.resume();
  child.inlineRun = false;
  return !handle_.done();
}

void Sequence::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitSeconds::await_suspend(Sequence::Handle h) { h.promise().runner->scheduler->WaitTime(h, seconds); }
void NextFrame::Join(Sequence::Handle h) { h.promise().runner->scheduler->WaitFrame(h); }
void WaitUntil::await_suspend(Sequence::Handle h) {
  h.promise().runner->scheduler->WaitCondition(h, std::move(condition), true);
}
void WaitWhile::await_suspend(Sequence::Handle h) {
  h.promise().runner->scheduler->WaitCondition(h, std::move(condition), false);
}

}  // namespace engine
