/*
 * Fixes the order in which components wake, start, step and go quiet. The fixture builds a scene,
 * the harness steps frames, and Recorder components write their hooks to a shared journal that is
 * compared line by line; where only the number of steps matters, their counters are read instead.
 * Activity changes act at once on Awake, OnEnable and OnDisable, while Start waits for the next
 * frame.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::TheJournal;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is shared between tests, so lines from an earlier one must go first.
  void SetUp() override { TheJournal().Clear(); }
  test::Harness h;
};

// With frames set to false the step hooks stay out of the journal, but the recorder still counts
// them.
Recorder& AddRecorder(GameObject& go, const std::string& id, bool frames = true) {
  Recorder& r = go.AddComponent<Recorder>();
  r.id = id;
  r.recordFrames = frames;
  return r;
}

}  // namespace

TEST_F(Lifecycle, SceneBuildWakesEverythingThenStartsBeforeFirstFrameStep) {
  h.Fixture([] {
    GameObject& a = GameObject::Create("A");
    AddRecorder(a, "A1");
    AddRecorder(a, "A2");
    GameObject& b = GameObject::Create("B", &a.transform());
    AddRecorder(b, "B1");
  });
  // Authored fields are set after AddComponent inside the build, so nothing wakes until it ends.
  EXPECT_EQ(TheJournal().lines, (Lines{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "B1.Awake",
                                       "B1.OnEnable"}));
  TheJournal().Clear();
  // Each phase runs for all three components before the next phase begins, so the starts come
  // first, then the physics step, Update and LateUpdate.
  h.engine().Step(0.02f);  // exactly one physics step
  EXPECT_EQ(TheJournal().lines,
            (Lines{"A1.Start", "A2.Start", "B1.Start", "A1.FixedUpdate", "A2.FixedUpdate", "B1.FixedUpdate",
                   "A1.Update", "A2.Update", "B1.Update", "A1.LateUpdate", "A2.LateUpdate", "B1.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndStartsNextFrame) {
  Ref<GameObject> obj;
  h.Fixture([&] {
    GameObject& g = GameObject::Create("G");
    AddRecorder(g, "G", false);
    // Switched off while the scene is still being built, so the object has not woken yet and the
    // journal stays empty.
    g.SetActive(false);
    obj = g;
  });
  h.Frames(2);
  EXPECT_TRUE(TheJournal().lines.empty());
  obj->SetActive(true);
  EXPECT_EQ(TheJournal().lines, (Lines{"G.Awake", "G.OnEnable"}));
  h.Frames(1);
  EXPECT_EQ(TheJournal().lines.back(), "G.Start");
  // Off and on again between two frames still gives one OnDisable and one OnEnable, but no second
  // Start.
  obj->SetActive(false);
  obj->SetActive(true);
  h.Frames(1);
  // Awake and Start happen once; enable and disable follow every change.
  EXPECT_EQ(TheJournal().lines, (Lines{"G.Awake", "G.OnEnable", "G.Start", "G.OnDisable", "G.OnEnable"}));
}

// Awake depends on the object being active, not on the component being enabled, so it runs during
// the build while OnEnable and Start wait for SetEnabled.
TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
  Ref<Recorder> rec;
  h.Fixture([&] {
    GameObject& g = GameObject::Create("G");
    rec = AddRecorder(g, "G", false);
    rec->SetEnabled(false);
  });
  EXPECT_EQ(TheJournal().lines, (Lines{"G.Awake"}));
  h.Frames(3);
  EXPECT_EQ(rec->updates, 0);
  EXPECT_FALSE(rec->started());
  rec->SetEnabled(true);
  h.Frames(1);
  EXPECT_EQ(TheJournal().lines, (Lines{"G.Awake", "G.OnEnable", "G.Start"}));
  EXPECT_EQ(rec->updates, 1);
}

TEST_F(Lifecycle, InactiveParentKeepsChildrenInactiveAndSilent) {
  Ref<GameObject> parent, child;
  Ref<Recorder> rec;
  h.Fixture([&] {
    parent = GameObject::Create("P");
    child = GameObject::Create("C", &parent->transform());
    rec = AddRecorder(*child, "C", false);
  });
  h.Frames(1);
  parent->SetActive(false);
  // The child keeps its own flag; it is inactive because its parent is, and that alone stops its
  // updates.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  int before = rec->updates;
  h.Frames(5);
  EXPECT_EQ(rec->updates, before);
  parent->SetActive(true);
  h.Frames(1);
  EXPECT_EQ(rec->updates, before + 1);
}

// A component that adds a sibling during its frame step: the newcomer wakes at once, starts next
// frame and is not stepped in the frame that made it.
class Spawner : public Component {
  IRON_COMPONENT(Spawner, Component)
 public:
  Ref<Recorder> made;
  void Update() override {
    // The check limits this to one recorder, so the second frame counts updates of the same one.
    if (!made) made = &GameObject::Create("Made").AddComponent<Recorder>();
  }
};
IRON_CLASS(Spawner) {}

TEST_F(Lifecycle, ComponentsAddedDuringAFrameStepStartNextFrame) {
  Ref<Spawner> sp;
  h.Fixture([&] { sp = GameObject::Create("S").AddComponent<Spawner>(); });
  h.Frames(1);
  ASSERT_TRUE(sp->made);
  EXPECT_TRUE(sp->made->awake());
  EXPECT_FALSE(sp->made->started());
  EXPECT_EQ(sp->made->updates, 0);
  h.Frames(1);
  EXPECT_TRUE(sp->made->started());
  EXPECT_EQ(sp->made->updates, 1);
}

// At 0.02 seconds a frame, ten frames give ten physics steps. Scale 0 adds none, though Update
// goes on to 20 and the unscaled frame time keeps its value.
TEST_F(Lifecycle, TimeScaleZeroStopsPhysicsStepsButNotFrameSteps) {
  Ref<Recorder> rec;
  h.Fixture([&] { rec = AddRecorder(GameObject::Create("G"), "G", false); });
  h.dt = 0.02f;
  h.Frames(10);
  EXPECT_EQ(rec->fixedUpdates, 10);
  Time::SetTimeScale(0);
  h.Frames(10);
  EXPECT_EQ(rec->fixedUpdates, 10);
  EXPECT_EQ(rec->updates, 20);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  Time::SetTimeScale(1);
  h.dt = 0.05f;  // 2.5 steps a frame: accumulated, never lost
  h.Frames(4);
  // Four frames of 0.05 seconds make 0.2, which is ten steps of 0.02 on top of the earlier ten;
  // dropping the half step left over in a frame would give fewer.
  EXPECT_EQ(rec->fixedUpdates, 20);
}
