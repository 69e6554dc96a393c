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
#include <cstddef>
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

// The scheduler running a sequence drives it through this: a frame that suspends leaves here
// what comes next, and the scheduler's loop carries on from there. So a chain of nested sequences
// starts, waits and unwinds at a constant depth of the native stack, however deep it is (no
// reliance on the compiler turning symmetric transfer into tail calls).
struct FrameRunner {
  SequenceHandle sequence;         // the one the frame runner resumes right now
  std::coroutine_handle<> next;    // a child to start, or a parent to go on with
  std::coroutine_handle<> rewait;  // the frame that waits for the next frame
  Scheduler* scheduler = nullptr;
};

namespace detail {
// The runner of the scheduler resuming a sequence on this thread; set only while it does.
inline constinit thread_local FrameRunner* currentRunner = nullptr;
void* AllocateSequenceFrame(std::size_t bytes);
void FreeSequenceFrame(void* frame, std::size_t bytes);
}  // namespace detail

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  // Kept small: a frame that waits a frame at a time is resumed a hundred thousand times a frame,
  // and fewer bytes a frame means fewer cache lines to walk.
  struct promise_type {
    SequenceHandle root;    // the running sequence this frame belongs to
    Handle continuation;    // parent waiting on this child
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames come from slabs of their size, side by side, like components.
    static void* operator new(std::size_t bytes) { return detail::AllocateSequenceFrame(bytes); }
    static void operator delete(void* frame, std::size_t bytes) { detail::FreeSequenceFrame(frame, bytes); }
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

  // Awaiting a child sequence suspends the parent and the runner starts the child at once; when
  // the child ends, the runner goes on with the parent in the same pass, so code runs in the same
  // order as a plain call would run it.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle parent);
  void await_resume();

 private:
  friend class Scheduler;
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
  // Only leaves the frame with the runner; whoever resumed it decides where it waits.
  void await_suspend(Sequence::Handle h) const noexcept { detail::currentRunner->rewait = h; }
  void await_resume() const noexcept {}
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
