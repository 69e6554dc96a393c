// A hit that lands: the hit-stop slows scaled time for a moment without reordering or losing
// timed calls, gives way to a pause or a held level, and the enemy flashes and is marked as hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/level/DamageManager.h"
#include "game/level/TimeController.h"
#include "game/player/HitFeedback.h"

namespace {

// Writes down the timed calls it receives, in order.
class Timed : public engine::Component {
  IRON_COMPONENT(Timed, engine::Component)
 public:
  std::vector<std::string> calls;
  void A() { calls.push_back("A"); }
  void B() { calls.push_back("B"); }
};

}  // namespace

IRON_CLASS(Timed) {
  c.Op("A", &Timed::A);
  c.Op("B", &Timed::B);
}

namespace {

using engine::GameObject;

class Hits : public ::testing::Test {
 protected:
  void SetUp() override {
    TimeController::isGamePaused = false;
    h.Fixture([this] {
      GameObject& e = GameObject::Create("Droid");
      e.SetTag("Enemy");
      enemy = &e.AddComponent<DamageManager>();
      enemy->HP = 100;
      GameObject& body = GameObject::Create("Body", &e.transform());
      body.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::Primitives::Box());
      renderer = &body.AddComponent<engine::MeshRenderer>();
      renderer->SetSharedMaterial(engine::Material::Create("Standard", "Paint"));
      feedback = &GameObject::Create("Overlay").AddComponent<HitFeedback>();
      timed = &GameObject::Create("Clock").AddComponent<Timed>();
    });
    h.Frames(1);
  }
  void TearDown() override { TimeController::isGamePaused = false; }

  engine::test::Harness h;
  engine::Ref<DamageManager> enemy;
  engine::Ref<engine::Renderer> renderer;
  engine::Ref<HitFeedback> feedback;
  engine::Ref<Timed> timed;
};

TEST_F(Hits, AHitStopSlowsTimeButKeepsTheTimedCallsAndTheirOrder) {
  timed->Invoke("A", 0.3f);
  timed->Invoke("B", 0.32f);
  h.Seconds(0.25);
  enemy->ApplyDamage(10);
  h.Frames(1);
  EXPECT_TRUE(feedback->inHitStop());
  EXPECT_LT(engine::Time::timeScale(), 1);
  EXPECT_EQ(renderer->sharedMaterial()->name, "HitFlash");
  h.Seconds(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(renderer->sharedMaterial()->name, "Paint");
  EXPECT_EQ(timed->calls, (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(feedback->watched().size(), 1u);
  EXPECT_TRUE(feedback->watched()[0].hit);
  EXPECT_EQ(feedback->watched()[0].maxHp, 100);
  EXPECT_EQ(feedback->hits(), 1);
}

struct Interruption {
  const char* what;
  bool pauseDuringStop;  // the pause dialog stops time while the hit-stop runs
  bool levelHeld;        // the blow won the level: the results hold the clock
};
class Interrupted : public Hits, public ::testing::WithParamInterface<Interruption> {};

TEST_P(Interrupted, WhoeverStopsTimeKeepsItStopped) {
  const Interruption& c = GetParam();
  TimeController::isGamePaused = c.levelHeld;
  enemy->ApplyDamage(10);
  h.Frames(1);
  EXPECT_EQ(feedback->inHitStop(), !c.levelHeld);
  if (c.pauseDuringStop) engine::Time::SetTimeScale(0);
  h.Seconds(0.5);
  EXPECT_EQ(engine::Time::timeScale(), c.pauseDuringStop ? 0 : 1);
  EXPECT_EQ(feedback->hits(), 1);  // the flash and the bar come all the same
}

INSTANTIATE_TEST_SUITE_P(Table, Interrupted,
                         ::testing::Values(Interruption{"pause during the stop", true, false},
                                           Interruption{"the winning blow", false, true}),
                         [](const auto& info) { return info.index == 0 ? "Pause" : "WinningBlow"; });

}  // namespace
