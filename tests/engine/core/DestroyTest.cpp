/*
 * Pins down what happens between a Destroy call and the moment the object is gone, and what
 * references to it read afterwards. Destruction waits for the end of the frame, so the tests step
 * the harness after each call and then check that the references read as none. The Recorder
 * journal gives the order of the hooks, and Killer makes the same calls from inside different
 * hooks.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/time/Sequence.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::TheJournal;
using Lines = std::vector<std::string>;

namespace {

// Holds a class-wide reference the way the game's controllers publish themselves.
class Hub : public Component {
  IRON_COMPONENT(Hub, Component)
 public:
  static inline Ref<Hub> instance;
  // The latest Hub to wake takes over the instance; nothing here clears it, so it reads none
  // purely because its target is gone.
  void Awake() override { instance = this; }
};

// Destroys its target from whichever hook the test picks.
class Killer : public Component {
  IRON_COMPONENT(Killer, Component)
 public:
  // Update kills at once, the timed call and the sequence after 0.1 seconds, and OnDestroy while
  // the killer itself is being torn down.
  enum class From { Update, TimedCall, Sequence, OnDestroy } from = From::Update;
  Ref<GameObject> target;
  bool selfToo = false;
  void Start() override {
    if (from == From::TimedCall) Invoke("Kill", 0.1f);
    if (from == From::Sequence) StartCoroutine(KillLater());
  }
  void Update() override {
    if (from == From::Update) Kill();
  }
  void OnDestroy() override {
    if (from == From::OnDestroy) Kill();
  }
  void Kill() {
    Destroy(target);
    Destroy(target);  // twice is harmless
    // With this set, the killer also destroys the object whose hook is still running.
    if (selfToo) Destroy(&gameObject());
  }
  // After the wait, the kill runs inside the resumed sequence, so with selfToo a sequence destroys
  // its own owner.
  Sequence KillLater() {
    co_await WaitSeconds(0.1);
    Kill();
  }
};

}  // namespace

IRON_CLASS(Hub) {}
// Makes Kill known under the name that Start passes to Invoke as text.
IRON_CLASS(Killer) { c.Op("Kill", &Killer::Kill); }

class Destruction : public ::testing::Test {
 protected:
  // The journal and the static instance outlive a single test, so both are reset here.
  void SetUp() override {
    TheJournal().Clear();
    Hub::instance.Reset();
  }
  test::Harness h;
};

TEST_F(Destruction, IsDeferredToTheEndOfTheFrameChildrenFirst) {
  Ref<GameObject> parent, child;
  h.Fixture([&] {
    parent = GameObject::Create("P");
    parent->AddComponent<Recorder>().id = "P";
    child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>().id = "C";
  });
  // Frame hooks are muted so that the journal compared below holds just the teardown hooks.
  for (auto* r : parent->GetComponentsInChildren<Recorder>()) r->recordFrames = false;
  h.Frames(1);
  TheJournal().Clear();
  Destroy(parent);
  EXPECT_TRUE(parent);  // still there until the frame ends
  EXPECT_TRUE(child);
  h.Frames(1);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_EQ(TheJournal().lines, (Lines{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"}));
}

TEST_F(Destruction, FromEveryKindOfHookIsSafe) {
  for (Killer::From from : {Killer::From::Update, Killer::From::TimedCall, Killer::From::Sequence,
                            Killer::From::OnDestroy}) {
    Ref<GameObject> victim;
    Ref<Killer> killer;
    h.Fixture([&] {
      victim = GameObject::Create("Victim");
      victim->AddComponent<Recorder>().recordFrames = false;
      killer = GameObject::Create("Killer").AddComponent<Killer>();
      // These fields can be set after AddComponent because no hook runs until the fixture's build
      // ends, so Start already sees the chosen value.
      killer->from = from;
      killer->target = victim;
      killer->selfToo = from != Killer::From::OnDestroy;
    });
    // In this case the killer has to be destroyed from outside to reach its OnDestroy, and that is
    // also why selfToo is off for it.
    if (from == Killer::From::OnDestroy) {
      h.Frames(1);
      Destroy(&killer->gameObject());
    }
    // Half a second is well past the 0.1 second delay of the timed call and the sequence.
    h.Seconds(0.5);
    EXPECT_FALSE(victim) << static_cast<int>(from);
    EXPECT_FALSE(killer) << static_cast<int>(from);
  }
}

TEST_F(Destruction, ClassWideInstanceReadsNoneAfterDestroyAndAfterSceneChange) {
  h.Fixture([] { GameObject::Create("Hub").AddComponent<Hub>(); });
  ASSERT_TRUE(Hub::instance);
  Destroy(&Hub::instance->gameObject());
  h.Frames(1);
  EXPECT_FALSE(Hub::instance);
  EXPECT_EQ(Hub::instance.Get(), nullptr);

  h.Fixture([] { GameObject::Create("Hub").AddComponent<Hub>(); });
  Ref<Hub> old = Hub::instance;
  ASSERT_TRUE(old);
  h.Fixture([] { GameObject::Create("Other"); });  // scene change tears the old scene down
  EXPECT_FALSE(old);
  // Using a dead reference throws instead of touching freed memory.
  EXPECT_THROW(old->gameObject(), MissingReference);
}

TEST(References, FromAnEarlierEngineContextNeverResolveInALaterOne) {
  Ref<GameObject> stale;
  {
    // The inner scope ends the first engine context while the reference to its object lives on.
    test::Harness first;
    first.Fixture([&] { stale = GameObject::Create("Old"); });
    ASSERT_TRUE(stale);
  }
  EXPECT_FALSE(stale);  // no context at all in between
  test::Harness second;
  // The new context reuses table slot 0 and up; the serial tells the old reference apart.
  second.Fixture([] {
    for (int i = 0; i < 8; ++i) GameObject::Create("New");
  });
  EXPECT_FALSE(stale);
}

TEST_F(Destruction, DestroyingAComponentLeavesTheObject) {
  Ref<Recorder> rec;
  Ref<GameObject> obj;
  h.Fixture([&] {
    obj = GameObject::Create("G");
    rec = obj->AddComponent<Recorder>();
    rec->recordFrames = false;
  });
  h.Frames(1);
  Destroy(rec);
  EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);  // pending destruction already hides it
  h.Frames(1);
  EXPECT_FALSE(rec);
  EXPECT_TRUE(obj);
  // The error is expected, so it is kept off stderr; the log still records it for the check below.
  log::SetEchoToStderr(false);
  Destroy(&obj->transform());  // refused with a log line
  log::SetEchoToStderr(true);
  h.Frames(1);
  EXPECT_TRUE(log::Contains("cannot be removed", LogLevel::Error));
  EXPECT_TRUE(obj);
}

// The delay of 1 second counts scaled time: 0.9 seconds pass, the 5 seconds at scale 0 add
// nothing, and the last 0.2 bring the total to 1.1, past the limit.
TEST_F(Destruction, DelayedDestroyWaitsInScaledTime) {
  Ref<GameObject> obj;
  h.Fixture([&] { obj = GameObject::Create("G"); });
  Destroy(obj, 1.0f);
  h.Seconds(0.9);
  EXPECT_TRUE(obj);
  Time::SetTimeScale(0);
  h.Seconds(5);
  EXPECT_TRUE(obj);
  Time::SetTimeScale(1);
  h.Seconds(0.2);
  EXPECT_FALSE(obj);
}

// A missing reference inside a hook costs that hook call, is logged with the class and object,
// and the frame goes on for everybody else.
class UsesMissing : public Component {
  IRON_COMPONENT(UsesMissing, Component)
 public:
  Ref<GameObject> target;
  int reached = 0;
  void Update() override {
    // target is none in the test, so this throws and the counter below is not reached.
    target->SetActive(true);
    ++reached;
  }
};
IRON_CLASS(UsesMissing) {}

TEST_F(Destruction, MissingReferenceIsLoggedAndTheFrameGoesOn) {
  Ref<UsesMissing> user;
  Ref<Recorder> other;
  h.Fixture([&] {
    user = GameObject::Create("User").AddComponent<UsesMissing>();
    other = GameObject::Create("Other").AddComponent<Recorder>();
    other->recordFrames = false;
  });
  log::SetEchoToStderr(false);
  h.Frames(3);
  log::SetEchoToStderr(true);
  // The hook failed in the three frames without removing its component, and the recorder on the
  // other object still got its three updates.
  EXPECT_EQ(user->reached, 0);
  EXPECT_EQ(other->updates, 3);
  EXPECT_TRUE(log::Contains("Update of UsesMissing on 'User' failed", LogLevel::Error));
}
