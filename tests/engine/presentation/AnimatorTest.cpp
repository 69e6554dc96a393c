/*
 * Drives a state machine through its parameters and checks which state it is in and how far
 * through. The tests set parameters or jump to a state, then run frames of 0.1 s in which
 * conditions are evaluated and time advances. Since conditions keep being tested, a test that
 * wants to stay in a state must also set the parameters that would lead out of it. The controller
 * is shared with the animator, so a test can still add events to it after the fixture is built.
 */
#include <gtest/gtest.h>

#include "Receiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;
using presentationtest::Receiver;
using Calls = std::vector<std::string>;

namespace {

// A small soldier: idles, runs on speed, punches on "Attack" 1 and returns when the punch ends,
// dies on a trigger from any state.
std::shared_ptr<AnimatorController> Soldier() {
  auto m = std::make_shared<AnimatorController>();
  m->AddParameter("Attack", AnimParamType::Int);
  m->AddParameter("Speed", AnimParamType::Float);
  m->AddParameter("Fire", AnimParamType::Bool);
  m->AddParameter("Die", AnimParamType::Trigger);
  m->AddState("Idle", 2.0f, true);
  // This state's clip has a name other than the state's, so the tests can tell the two apart.
  m->AddState("Run", 1.0f, true).clip = "soldier_run";
  m->AddState("Punch", 1.0f, false);
  m->AddState("Dead", 1.0f, false);
  m->AddTransition("Idle", "Punch").WhenInt("Attack", AnimCompare::Equals, 1);
  // Exit time is counted in lengths of the state, so 1.0 is the end of the punch. No parameter is
  // involved.
  m->AddTransition("Punch", "Idle").AfterExitTime(1.0f);
  m->AddTransition("Idle", "Run").WhenFloat("Speed", AnimCompare::Greater, 0.5f);
  m->AddTransition("Run", "Idle").WhenFloat("Speed", AnimCompare::Less, 0.1f);
  // An empty source name means any state.
  m->AddTransition("", "Dead").WhenTrigger("Die");
  return m;
}

class AnimatorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    h.dt = 0.1f;
    h.Fixture([this] {
      GameObject& g = GameObject::Create("Soldier");
      receiver = g.AddComponent<Receiver>();
      anim = g.AddComponent<Animator>(machine);
    });
  }
  // Declared before the harness, so it is ready when SetUp hands it to the animator and is
  // destroyed after the engine.
  std::shared_ptr<AnimatorController> machine = Soldier();
  test::Harness h;
  Ref<Animator> anim;
  Ref<Receiver> receiver;
};

}  // namespace

TEST_F(AnimatorRun, ParametersKeepTheirTypes) {
  EXPECT_EQ(anim->GetInteger("Attack"), 0);
  anim->SetInteger("Attack", 2);
  anim->SetFloat("Speed", 0.25f);
  anim->SetBool("Fire", true);
  EXPECT_EQ(anim->GetInteger("Attack"), 2);
  EXPECT_EQ(anim->GetFloat("Speed"), 0.25f);
  EXPECT_TRUE(anim->GetBool("Fire"));

  log::SetEchoToStderr(false);
  anim->SetFloat("Attack", 5);  // wrong type: warned and ignored
  EXPECT_EQ(anim->GetInteger("Attack"), 2);
  EXPECT_TRUE(log::Contains("'Attack' is a integer, not a float", LogLevel::Warning));
  anim->SetInteger("Index", 3);  // not declared: created, with a warning
  EXPECT_TRUE(log::Contains("'Index' is not declared", LogLevel::Warning));
  log::SetEchoToStderr(true);
  EXPECT_EQ(anim->GetInteger("Index"), 3);
}

TEST_F(AnimatorRun, PlayJumpsToAStateAtANormalisedTime) {
  // The jump takes effect at once: the checks below hold before any frame has run.
  anim->Play("Run", 0, 0.25f);
  EXPECT_TRUE(anim->IsInState("Run"));
  // A state may be given with its layer's name in front, but then the layer must match too.
  EXPECT_TRUE(anim->IsInState("Base Layer.Run"));
  EXPECT_FALSE(anim->IsInState("Other Layer.Run"));
  EXPECT_EQ(anim->GetCurrentStateName(), "Run");
  EXPECT_EQ(anim->GetCurrentClipName(), "soldier_run");
  EXPECT_FLOAT_EQ(anim->GetCurrentNormalizedTime(), 0.25f);
  anim->SetFloat("Speed", 1);  // keep it running
  // Run lasts 1 s, so five frames add 0.5 to the starting 0.25. At the default Speed of 0, the
  // transition below 0.1 would have led back to Idle.
  h.Frames(5);
  EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.75f, 1e-5);
}

TEST_F(AnimatorRun, TimeFollowsScaledTimeSpeedAndEnabled) {
  // One second is half of the 2 s Idle. At speed 2 the state gets through 2 s and reads 1.0:
  // normalised time counts loops and does not wrap to 0.
  struct Case {
    float timeScale, speed;
    bool enabled;
    float after1s;  // normalised time of the 2 s Idle state after 1 s of frames
  } cases[] = {
      {1, 1, true, 0.5f}, {0.5f, 1, true, 0.25f}, {0, 1, true, 0}, {1, 2, true, 1.0f}, {1, 1, false, 0}};
  for (const Case& c : cases) {
    // Restarts Idle from time 0 even though it is already the current state, so the cases do not
    // add up.
    anim->Play("Idle");
    anim->speed = c.speed;
    anim->SetEnabled(c.enabled);
    Time::SetTimeScale(c.timeScale);
    h.Frames(10);
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), c.after1s, 1e-5)
        << "time scale " << c.timeScale << " speed " << c.speed << " enabled " << c.enabled;
  }
  // The time scale is global and the last case may leave any value.
  Time::SetTimeScale(1);
}

TEST_F(AnimatorRun, TriggerTakesTheTransitionOnceAndIsUsedUp) {
  anim->Play("Run");
  anim->SetFloat("Speed", 1);
  anim->SetTrigger("Die");
  // Until a transition uses it, a set trigger reads as a true bool.
  EXPECT_TRUE(anim->GetBool("Die"));
  h.Frames(1);
  EXPECT_TRUE(anim->IsInState("Dead"));
  EXPECT_FALSE(anim->GetBool("Die"));
  // The transition from any state also covers Dead itself, but the trigger is spent. Time was 0 on
  // entry and is 0.3 after three frames.
  h.Frames(3);  // no re-entry: the time runs on
  EXPECT_TRUE(anim->IsInState("Dead"));
  EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.3f, 1e-5);
  // A reset trigger does nothing.
  anim->SetFloat("Speed", 0);
  anim->Play("Idle");
  anim->SetTrigger("Die");
  anim->ResetTrigger("Die");
  h.Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorRun, ExitTimeHoldsTheStateUntilItsEnd) {
  anim->SetInteger("Attack", 1);
  h.Frames(1);
  ASSERT_TRUE(anim->IsInState("Punch"));
  // If Attack stayed at 1, Idle would go straight back to Punch and the last check would fail.
  anim->SetInteger("Attack", 0);
  // The punch was entered at time 0, so this reaches 0.9, just short of the exit time. Two more
  // frames reach 1.1, which avoids relying on ten steps of 0.1 adding up to exactly 1.
  h.Frames(9);
  EXPECT_TRUE(anim->IsInState("Punch"));
  h.Frames(2);
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST(AnimatorConditions, EachComparisonDecidesTheTransition) {
  // Thresholds and values are floats for all types; a bool counts as 1 or 0. The rows with equal
  // numbers show that Greater is strict.
  struct Case {
    const char* name;
    AnimParamType type;
    AnimCompare compare;
    float threshold;
    float value;
    bool moves;
  } cases[] = {
      {"int equals", AnimParamType::Int, AnimCompare::Equals, 2, 2, true},
      {"int equals, other", AnimParamType::Int, AnimCompare::Equals, 2, 3, false},
      {"int not equal", AnimParamType::Int, AnimCompare::NotEqual, 2, 3, true},
      {"int greater", AnimParamType::Int, AnimCompare::Greater, 2, 3, true},
      {"int greater, equal", AnimParamType::Int, AnimCompare::Greater, 2, 2, false},
      {"int less", AnimParamType::Int, AnimCompare::Less, 2, 1, true},
      {"float greater", AnimParamType::Float, AnimCompare::Greater, 0.5f, 0.6f, true},
      {"float greater, below", AnimParamType::Float, AnimCompare::Greater, 0.5f, 0.4f, false},
      {"float less", AnimParamType::Float, AnimCompare::Less, 0.5f, 0.4f, true},
      {"bool true", AnimParamType::Bool, AnimCompare::Equals, 1, 1, true},
      {"bool true, false", AnimParamType::Bool, AnimCompare::Equals, 1, 0, false},
      {"bool false", AnimParamType::Bool, AnimCompare::Equals, 0, 0, true},
  };
  for (const Case& c : cases) {
    // A fresh engine and controller for each case, so that no state or parameter carries over.
    test::Harness h;
    auto m = std::make_shared<AnimatorController>();
    m->AddParameter("p", c.type);
    m->AddState("A", 1, true);
    m->AddState("B", 1, true);
    m->AddTransition("A", "B").When("p", c.compare, c.threshold);
    Ref<Animator> anim;
    h.Fixture([&] { anim = GameObject::Create("G").AddComponent<Animator>(m); });
    // The setter has to match the declared type: a value of the wrong type is ignored, and the
    // condition would see the default.
    switch (c.type) {
      case AnimParamType::Int:
        anim->SetInteger("p", static_cast<int>(c.value));
        break;
      case AnimParamType::Float:
        anim->SetFloat("p", c.value);
        break;
      default:
        anim->SetBool("p", c.value != 0);
        break;
    }
    h.Frames(1);
    EXPECT_EQ(anim->IsInState("B"), c.moves) << c.name;
  }
}

TEST_F(AnimatorRun, EventsCallOperationsOncePerLoop) {
  // Added out of time order on purpose of the check: calls must follow the time in the state, not
  // the order of adding.
  machine->AddEvent("Run", 0.5f, "OnStep", std::string("left"));
  machine->AddEvent("Run", 0.0f, "OnStep", std::string("right"));
  anim->Play("Run");
  anim->SetFloat("Speed", 1);
  // In 2.2 s the event at 0 is passed at 0, 1 and 2 s and the one at 0.5 at 0.5 and 1.5 s, which
  // makes five calls. The start of the state counts as passing 0.
  h.Frames(22);  // 2.2 loops of the 1 s state
  EXPECT_EQ(receiver->calls,
            (Calls{"OnStep right", "OnStep left", "OnStep right", "OnStep left", "OnStep right"}));
}

TEST_F(AnimatorRun, DeactivatingTheObjectResetsItUnlessToldToKeepState) {
  for (bool keep : {false, true}) {
    anim->keepStateOnDisable = keep;
    anim->SetBool("Fire", true);
    anim->Play("Run", 0, 0.5f);
    // Without keepStateOnDisable this loses both the state and the parameters, so Fire is false
    // again; with it both survive.
    anim->gameObject().SetActive(false);
    anim->gameObject().SetActive(true);
    EXPECT_EQ(anim->IsInState("Run"), keep) << "keep " << keep;
    EXPECT_EQ(anim->GetBool("Fire"), keep) << "keep " << keep;
    // Disabling the animator alone only holds it still.
    anim->Play("Run", 0, 0.5f);
    // This holds in both passes: the reset depends on the object going inactive, not on the
    // component being disabled.
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_TRUE(anim->IsInState("Run"));
    EXPECT_FLOAT_EQ(anim->GetCurrentNormalizedTime(), 0.5f);
  }
}
