/*
 * Exercises timed calls and coroutine sequences on components, with a fixed step of 0.1 s so that
 * due times can be counted in frames. Scripted and Deep supply the sequences and leave traces, as
 * marks or counters, which the tests compare after running frames through the harness. Operations
 * started by name go through the registrations in IRON_CLASS, while other sequences are made by a
 * direct call and handed to StartCoroutine. Scheduler counts are read at the end of several tests
 * to show that nothing is left running or pending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <string>
#include <string_view>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/time/Sequence.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::TheJournal;
using Lines = std::vector<std::string>;

namespace {

class Scripted : public Component {
  IRON_COMPONENT(Scripted, Component)
 public:
  std::vector<std::string> marks;
  bool flag = false;
  uint64_t frameAtMark = 0;

  // Stores the frame number with the text, so a test can tell how many frames lie between two
  // marks.
  void Mark(const std::string& m) {
    marks.push_back(m);
    frameAtMark = Time::frameCount();
  }
  Sequence Waits() {
    Mark("begin");
    co_await WaitSeconds(1.0);
    Mark("1s");
    co_await WaitSeconds(0);
    Mark("next");
    co_await WaitUntil([this] { return flag; });
    Mark("flag");
  }
  // Child(20000) runs 20,001 levels, and since none of them waits, the parent reaches its next
  // mark within the same StartCoroutine call.
  Sequence Child(int depth) {
    if (depth > 0) co_await Child(depth - 1);  // finishes at once: no suspension, no stack growth
  }
  Sequence Parent() {
    co_await Child(20000);
    Mark("chain done");
    co_await Waiter();
    Mark("after waiter");
  }
  Sequence Waiter() {
    co_await NextFrame();
    Mark("waiter");
  }
  Sequence Forever() {
    for (;;) {
      co_await NextFrame();
      Mark("tick");
    }
  }
  Sequence Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  // The name is taken by value so that the coroutine frame owns it; a reference to the caller's
  // string could dangle after the first wait.
  Sequence Named(std::string name) {
    for (;;) {
      co_await NextFrame();
      Mark(name);
    }
  }
  void NoteText(std::string_view t) { Mark("text " + std::string(t)); }
  // Ten times the value, cut to an int, keeps the mark free of float formatting: 2.5 gives 25.
  void NoteNumber(float f) { Mark("number " + std::to_string(static_cast<int>(f * 10))); }
  void NoteFlag(bool b) { Mark(b ? "flag on" : "flag off"); }
  void OnceOnly() {
    Mark("once");
    CancelInvoke("OnceOnly");  // a repeating call cancelled from inside itself
  }
};

// A chain of sequences, each awaiting the next, as deep as a long script of nested steps can get.
class Deep : public Component {
  IRON_COMPONENT(Deep, Component)
 public:
  bool leafThrows = false;
  int alive = 0;    // frames of the chain not destroyed yet
  int unwound = 0;  // levels that went on after their child ended
  int firstDestroyed = -1, lastDestroyed = -1;
  uintptr_t lowest = UINTPTR_MAX, highest = 0;

  // Where the native stack is while a level runs: a chain that resumes its levels one inside the
  // other grows it by every level.
  [[gnu::noinline]] void NoteStack() {
    // noinline gives this function a native frame of its own, so its address follows the depth of
    // the caller's stack.
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    lowest = std::min(lowest, here);
    highest = std::max(highest, here);
  }
  // Lives inside the coroutine frame of a level, so its destructor runs however that frame goes:
  // finished, thrown out of or stopped. Depth counts down inwards, so the outermost level has the
  // highest number and the innermost has 0.
  struct Alive {
    Deep* deep;
    int depth;
    Alive(Deep* d, int n) : deep(d), depth(n) { ++deep->alive; }
    ~Alive() {
      --deep->alive;
      if (deep->firstDestroyed < 0) deep->firstDestroyed = depth;
      deep->lastDestroyed = depth;
    }
  };
  // Level(n) makes n + 1 nested frames and only the innermost waits for a frame. When the leaf
  // ends, each parent resumes after its co_await and adds to unwound; when it throws, the
  // exception leaves through those co_awaits and the count stays at 0.
  Sequence Level(int depth) {
    Alive alive(this, depth);
    NoteStack();
    if (depth == 0) {
      co_await NextFrame();
      NoteStack();
      if (leafThrows) throw std::runtime_error("deep failure");
    } else {
      co_await Level(depth - 1);
      NoteStack();
      ++unwound;
    }
  }
};

}  // namespace

IRON_CLASS(Deep) {}

// These names are what StartCoroutine and Invoke look up. Parent and Throws are absent because the
// tests pass their sequences directly.
IRON_CLASS(Scripted) {
  c.Op("Waits", &Scripted::Waits);
  c.Op("Forever", &Scripted::Forever);
  c.Op("Named", &Scripted::Named);
  c.Op("NoteText", &Scripted::NoteText);
  c.Op("NoteNumber", &Scripted::NoteNumber);
  c.Op("NoteFlag", &Scripted::NoteFlag);
  c.Op("OnceOnly", &Scripted::OnceOnly);
}

class Timed : public ::testing::Test {
 protected:
  // One frame runs before the journal is cleared so that the wake-up hooks are over and tests see
  // just the lines they cause.
  void SetUp() override {
    TheJournal().Clear();
    h.dt = 0.1f;
    h.Fixture([this] {
      GameObject& g = GameObject::Create("Actor");
      rec = g.AddComponent<Recorder>();
      rec->recordFrames = false;
      rec->id = "R";
      scripted = g.AddComponent<Scripted>();
    });
    h.Frames(1);
    TheJournal().Clear();
  }
  test::Harness h;
  Ref<Recorder> rec;
  Ref<Scripted> scripted;
};

TEST_F(Timed, InvokeFiresOnceAtItsTimeAndCanBeCancelled) {
  rec->Invoke("Ping", 0.5f);
  EXPECT_TRUE(rec->IsInvoking("Ping"));
  // 0.5 s is five steps of 0.1 s: nothing after four frames, one ping on the fifth.
  h.Frames(4);
  EXPECT_EQ(rec->pings, 0);
  h.Frames(1);
  EXPECT_EQ(rec->pings, 1);
  EXPECT_FALSE(rec->IsInvoking("Ping"));
  h.Frames(10);
  EXPECT_EQ(rec->pings, 1);

  rec->Invoke("Ping", 0.3f);
  rec->Invoke("Ping", 0.6f);
  // One cancel by name drops both pending calls, not just the earlier.
  rec->CancelInvoke("Ping");
  EXPECT_FALSE(rec->IsInvoking());
  h.Frames(10);
  EXPECT_EQ(rec->pings, 1);
}

TEST_F(Timed, InvokeRepeatingAndArguments) {
  rec->InvokeRepeating("Ping", 0.2f, 0.3f);
  h.Seconds(1.0);  // fires at 0.2, 0.5, 0.8
  EXPECT_EQ(rec->pings, 3);
  rec->CancelInvoke();
  h.Seconds(1.0);
  EXPECT_EQ(rec->pings, 3);
  rec->Invoke("PingWith", 0.1f, 7);
  h.Frames(1);
  EXPECT_EQ(rec->lastArg, "7");
}

TEST_F(Timed, TimedCallsStandStillAtTimeScaleZeroAndStillFireWhileInactive) {
  rec->Invoke("Ping", 0.5f);
  Time::SetTimeScale(0);
  h.Seconds(3);
  EXPECT_EQ(rec->pings, 0);
  Time::SetTimeScale(1);
  rec->gameObject().SetActive(false);
  h.Seconds(0.6);
  EXPECT_EQ(rec->pings, 1);
}

TEST_F(Timed, DestroyingTheComponentDropsItsCalls) {
  rec->Invoke("Ping", 0.2f);
  Destroy(rec);
  h.Seconds(1);
  EXPECT_FALSE(rec);
  EXPECT_EQ(TheJournal().lines, (Lines{"R.OnDisable", "R.OnDestroy"}));  // and no Ping
}

TEST_F(Timed, UnknownNameIsALoggedErrorNamingClassAndObject) {
  log::SetEchoToStderr(false);
  rec->Invoke("NoSuchThing", 0.1f);
  scripted->StartCoroutine("NoSuchSequence");
  rec->SendMessage("NobodyListens");  // no receiver: fine, silent
  log::SetEchoToStderr(true);
  // Both errors are expected before a frame has run, so the name is checked when the call is made
  // and not when it falls due.
  EXPECT_TRUE(log::Contains("Recorder has no operation 'NoSuchThing' (object 'Actor')", LogLevel::Error));
  EXPECT_TRUE(log::Contains("Scripted has no operation 'NoSuchSequence' (object 'Actor')", LogLevel::Error));
  EXPECT_FALSE(log::Contains("NobodyListens"));
  h.Frames(3);
}

TEST_F(Timed, SendMessageReachesEveryComponentThatRegisteredTheName) {
  GameObject& g = rec->gameObject();
  Recorder& r2 = g.AddComponent<Recorder>();  // wakes at once, before its id is set
  r2.id = "R2";
  g.AddComponent<enginetest::Quiet>();  // has no such operation: skipped
  g.SendMessage("OnDead");
  // The first two lines come from the second recorder, still under its default id R; the first one
  // woke during SetUp.
  EXPECT_EQ(TheJournal().lines, (Lines{"R.Awake", "R.OnEnable", "R.OnDead", "R2.OnDead"}));
}

TEST_F(Timed, SequenceWaitsInScaledTimeAndWaitZeroIsTheNextFrame) {
  scripted->StartCoroutine("Waits");
  EXPECT_EQ(scripted->marks, (Lines{"begin"}));  // runs up to its first wait at once
  // The 1 s wait takes ten frames, so the ninth must leave the marks unchanged.
  h.Frames(9);
  EXPECT_EQ(scripted->marks.size(), 1u);
  h.Frames(1);
  ASSERT_EQ(scripted->marks.size(), 2u);
  uint64_t at = scripted->frameAtMark;
  h.Frames(1);
  ASSERT_EQ(scripted->marks.size(), 3u);
  EXPECT_EQ(scripted->frameAtMark, at + 1);
  Time::SetTimeScale(0);
  scripted->flag = true;  // conditions are checked every frame, also at time scale 0
  h.Frames(1);
  EXPECT_EQ(scripted->marks.back(), "flag");
}

TEST_F(Timed, SequencesStandStillAtTimeScaleZero) {
  scripted->StartCoroutine("Waits");
  Time::SetTimeScale(0);
  h.Seconds(5);
  EXPECT_EQ(scripted->marks.size(), 1u);
  Time::SetTimeScale(1);
  // Ten frames bring the 1 s mark; the WaitSeconds(0) after it needs an eleventh, hence exactly
  // two marks.
  h.Seconds(1);
  EXPECT_EQ(scripted->marks.size(), 2u);
}

TEST_F(Timed, ChildSequencesThatFinishAtOnceDoNotGrowTheStack) {
  scripted->StartCoroutine(scripted->Parent());
  EXPECT_EQ(scripted->marks, (Lines{"chain done"}));
  h.Frames(1);
  // The child's end and the parent's continuation fall in the same frame, with no extra frame lost
  // on the way back.
  EXPECT_EQ(scripted->marks, (Lines{"chain done", "waiter", "after waiter"}));
  EXPECT_EQ(h.engine().scheduler().runningSequences(), 0u);
}

TEST_F(Timed, DeactivationStopsSequencesButKeepsTimedCalls) {
  scripted->StartCoroutine("Forever");
  rec->Invoke("Ping", 0.5f);
  h.Frames(2);
  EXPECT_EQ(scripted->marks.size(), 2u);
  scripted->gameObject().SetActive(false);
  EXPECT_EQ(h.engine().scheduler().runningSequences(), 0u);
  scripted->gameObject().SetActive(true);
  // Seven frames in all since the Invoke, past its five; a sequence that was merely paused would
  // have added five more ticks.
  h.Frames(5);
  EXPECT_EQ(scripted->marks.size(), 2u);  // stopped for good, not paused
  EXPECT_EQ(rec->pings, 1);
}

TEST_F(Timed, StopAllAndStopOne) {
  SequenceHandle a = scripted->StartCoroutine("Forever");
  scripted->StartCoroutine("Forever");
  h.Frames(1);
  EXPECT_EQ(scripted->marks.size(), 2u);
  scripted->StopCoroutine(a);
  h.Frames(1);
  EXPECT_EQ(scripted->marks.size(), 3u);
  scripted->StopAllCoroutines();
  h.Frames(3);
  EXPECT_EQ(scripted->marks.size(), 3u);
  EXPECT_FALSE(h.engine().scheduler().IsRunning(a));
}

TEST_F(Timed, AFailingSequenceIsLoggedAndEnds) {
  log::SetEchoToStderr(false);
  scripted->StartCoroutine(scripted->Throws());
  // The sequence waits once before throwing, so the exception surfaces while a frame runs and not
  // in StartCoroutine.
  h.Frames(2);
  log::SetEchoToStderr(true);
  EXPECT_TRUE(log::Contains("Scripted on 'Actor' failed: boom", LogLevel::Error));
  EXPECT_EQ(h.engine().scheduler().runningSequences(), 0u);
}

TEST_F(Timed, InactiveObjectStartsNoSequence) {
  log::SetEchoToStderr(false);
  scripted->gameObject().SetActive(false);
  SequenceHandle s = scripted->StartCoroutine("Forever");
  log::SetEchoToStderr(true);
  EXPECT_FALSE(h.engine().scheduler().IsRunning(s));
  EXPECT_TRUE(log::Contains("is inactive", LogLevel::Error));
}

TEST_F(Timed, TimedCallsCarryEveryKindOfArgument) {
  struct Case {
    const char* op;
    OpArg arg;
    const char* mark;
  } cases[] = {
      {"NoteText", std::string("a fairly long text that does not fit a small buffer"),
       "text a fairly long text that does not fit a small buffer"},
      {"NoteText", 42, "text 42"},
      {"NoteNumber", 2.5f, "number 25"},
      {"NoteFlag", true, "flag on"},
      {"NoteFlag", false, "flag off"},
  };
  for (const Case& c : cases) scripted->Invoke(c.op, 0.15f, c.arg);
  // A delay of 0.15 s falls between steps and is met on the second frame, at 0.2 s.
  h.Frames(2);
  Lines expected;
  for (const Case& c : cases) expected.push_back(c.mark);
  EXPECT_EQ(scripted->marks, expected);  // due together: in the order they were asked for
  scripted->InvokeRepeating("OnceOnly", 0.1f, 0.1f);
  // Without the cancel inside, a second would hold about ten runs; one more mark shows that the
  // call removed itself for good.
  h.Seconds(1);
  EXPECT_EQ(scripted->marks.back(), "once");
  EXPECT_EQ(scripted->marks.size(), expected.size() + 1);
  EXPECT_FALSE(scripted->IsInvoking());
  EXPECT_EQ(h.engine().scheduler().pendingEntries(), 0u);
}

// Of the sequences waiting a frame, those that waited last frame resume first, in their order;
// one that began waiting since (here started by a timed call, before the frame's pass) follows.
TEST_F(Timed, SequencesWaitingAFrameResumeInTheOrderTheyJoined) {
  scripted->StartCoroutine("Named", std::string("a"));
  scripted->StartCoroutine("Named", std::string("b"));
  h.Frames(1);
  EXPECT_EQ(scripted->marks, (Lines{"a", "b"}));
  scripted->marks.clear();
  scripted->Invoke("Named", 0, std::string("c"));
  h.Frames(1);
  EXPECT_EQ(scripted->marks, (Lines{"a", "b"}));  // c started this frame and waits for the next
  scripted->marks.clear();
  h.Frames(1);
  EXPECT_EQ(scripted->marks, (Lines{"a", "b", "c"}));
  scripted->marks.clear();
  SequenceHandle d = scripted->StartCoroutine("Named", std::string("d"));
  SequenceHandle first = scripted->StartCoroutine("Named", std::string("e"));
  // d leaves before it has ever been resumed, and the gap must not disturb e, which joined behind
  // it.
  scripted->StopCoroutine(d);
  h.Frames(2);
  EXPECT_EQ(scripted->marks, (Lines{"a", "b", "c", "e", "a", "b", "c", "e"}));
  EXPECT_TRUE(h.engine().scheduler().IsRunning(first));
  EXPECT_EQ(h.engine().scheduler().runningSequences(), 4u);
}

// 20,000 sequences nested in one another start, wait at the innermost, and then end, fail or are
// stopped at a flat native stack (a browser's script stack would overflow otherwise); the frames
// go innermost first, as they would if each level's frame were destroyed by its parent.
TEST_F(Timed, TwentyThousandNestedSequencesRunAndEndWithoutDeepeningTheStack) {
  constexpr int kDepth = 20000;
  enum class End { Unwinds, Throws, Stopped };
  struct Case {
    End end;
    int unwound;
    int firstDestroyed;
  } cases[] = {
      {End::Unwinds, kDepth, 0},
      {End::Throws, 0, 0},
      {End::Stopped, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    Ref<Deep> deep = scripted->gameObject().AddComponent<Deep>();
    deep->leafThrows = c.end == End::Throws;
    log::SetEchoToStderr(false);
    SequenceHandle s = deep->StartCoroutine(deep->Level(kDepth));
    EXPECT_EQ(deep->alive, kDepth + 1);  // every level waits on the one inside it
    EXPECT_EQ(deep->unwound, 0);
    if (c.end == End::Stopped) deep->StopCoroutine(s);
    else h.Frames(1);
    log::SetEchoToStderr(true);
    EXPECT_EQ(deep->alive, 0);
    EXPECT_EQ(deep->unwound, c.unwound);
    EXPECT_EQ(deep->firstDestroyed, c.firstDestroyed);
    EXPECT_EQ(deep->lastDestroyed, kDepth);
    EXPECT_FALSE(h.engine().scheduler().IsRunning(s));
    EXPECT_EQ(h.engine().scheduler().runningSequences(), 0u);
    // Spread over 20,001 levels, 64 KiB is about 3 bytes each, so even 16 bytes of native stack
    // per level would exceed it at roughly 320,000 bytes.
    EXPECT_LT(deep->highest - deep->lowest, 64u * 1024u);
    if (c.end == End::Throws) EXPECT_TRUE(log::Contains("deep failure", LogLevel::Error));
    // The next case needs a new Deep with its counters at their starting values.
    DestroyImmediate(deep.Get());
  }
}
