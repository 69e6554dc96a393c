#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "packages/tween/TweenScale.h"

using engine::GameObject;
using packages::tween::TweenScale;

namespace {

class Tween : public ::testing::Test {
 protected:
  void SetUp() override {
    h.dt = 0.05f;
    h.Fixture([this] {
      GameObject& g = GameObject::Create("Button");
      rect = &g.AddComponent<engine::RectTransform>();
      rect->SetLocalScale({2, 2, 1});
      pulse = &g.AddComponent<TweenScale>();
      pulse->from = 1;
      pulse->to = 1.5f;
      pulse->duration = 0.5f;
      pulse->SetEnabled(false);
    });
    h.Frames(1);
  }
  engine::test::Harness h;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<TweenScale> pulse;
};

TEST_F(Tween, TheFactorSwingsFromOneEndToTheOtherAndBack) {
  struct Case {
    float elapsed, factor;
  };
  for (const Case& c : {Case{0, 1}, Case{0.25f, 1.25f}, Case{0.5f, 1.5f}, Case{0.75f, 1.25f}, Case{1.0f, 1},
                        Case{1.5f, 1.5f}}) {
    EXPECT_NEAR(pulse->FactorAt(c.elapsed), c.factor, 1e-4) << "at " << c.elapsed << " s";
  }
  pulse->duration = 0;
  EXPECT_FLOAT_EQ(pulse->FactorAt(3), 1.5f);  // no swing at all: held at the far end
}

TEST_F(Tween, PulsesWhileEnabledAndRestsWhenDisabled) {
  EXPECT_EQ(rect->localScale(), engine::Vector3(2, 2, 1));
  pulse->SetEnabled(true);
  h.Frames(5);  // 0.25 s in: half way
  EXPECT_NEAR(rect->localScale().x, 2 * 1.25f, 1e-3);
  EXPECT_NEAR(rect->localScale().z, 1.25f, 1e-3);
  // Switched off and straight back on in one handler (a menu re-marking the same button): the
  // swollen scale must not become the resting one.
  pulse->SetEnabled(false);
  pulse->SetEnabled(true);
  h.Frames(100);
  pulse->SetEnabled(false);
  EXPECT_EQ(rect->localScale(), engine::Vector3(2, 2, 1));
  EXPECT_EQ(pulse->restingScale(), engine::Vector3(2, 2, 1));
}

TEST_F(Tween, RunsOnTheUnscaledClockUnlessToldOtherwise) {
  engine::Time::SetTimeScale(0);
  pulse->SetEnabled(true);
  h.Frames(10);  // 0.5 s: the far end
  EXPECT_NEAR(rect->localScale().x, 3, 1e-3);

  pulse->SetEnabled(false);
  pulse->ignoreTimeScale = false;
  pulse->SetEnabled(true);
  h.Frames(10);
  EXPECT_NEAR(rect->localScale().x, 2, 1e-3);  // game time stands still
  engine::Time::SetTimeScale(1);
}

TEST_F(Tween, APlainObjectPulsesThroughItsTransform) {
  GameObject& g = GameObject::Create("Marker");
  g.transform().SetLocalScale({1, 1, 1});
  auto& p = g.AddComponent<TweenScale>();
  p.from = 1;
  p.to = 2;
  p.duration = 0.5f;
  h.Frames(10);  // about half a second: near the far end
  EXPECT_GT(g.transform().localScale().y, 1.9f);
  EXPECT_EQ(g.transform().localScale().y, g.transform().localScale().x);
  engine::Destroy(g);
  h.Frames(1);
}

}  // namespace
