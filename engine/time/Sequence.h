// Sequences: timed scripts written as C++20 coroutines.
//
//   engine::Sequence Blink() {
//     co_await engine::WaitSeconds(2);      // scaled game time; stands still at time scale 0
//     co_await engine::NextFrame();         // also what WaitSeconds(0) does
//     co_await engine::WaitUntil([this] { return done; });
//     co_await OtherSequence();             // runs the child to its end
//   }
//   StartCoroutine(Blink());
//
// A sequence belongs to the component that started it; it stops when that component's object is
// deactivated or destroyed, or on StopCoroutine/StopAllCoroutines.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

// Identifies a running sequence; stale once it has ended.
struct SequenceHandle {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
  bool operator==(const SequenceHandle&) const = default;
};

// What the scheduler's frame runner is resuming right now. A sequence that waits a frame again
// while the runner resumes it only leaves its frame here and keeps its place in the runner's list.
struct FrameRunner {
  SequenceHandle sequence;
  std::coroutine_handle<> rewait;
  Scheduler* scheduler = nullptr;  // kept here rather than in every frame, so frames stay small
};

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    FrameRunner* runner = nullptr;
    SequenceHandle root;                   // the running sequence this frame belongs to
    std::coroutine_handle<> continuation;  // parent waiting on this child
    bool inlineRun = false;                // being run from the parent's await_suspend
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a child sequence runs it inline and suspends the parent only if the child waits;
  // a child that finishes at once returns straight to the parent (no stack growth in long chains).
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent);
  void await_resume();

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits for this many seconds of scaled game time; 0 or less waits one frame.
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) {
    Sequence::promise_type& p = h.promise();
    if (p.runner->sequence == p.root) p.runner->rewait = h;
    else Join(h);
  }
  void await_resume() const noexcept {}

 private:
  static void Join(Sequence::Handle h);
};

// Checks the condition once every frame, from the next frame on, and resumes when it holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

// Checks the condition every frame and resumes when it no longer holds.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
