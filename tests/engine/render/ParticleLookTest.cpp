/*
 * Checks how a particle system works out a particle's colour and size from its age, and how the
 * spread settings scatter start speed and size. The first test passes a hand-made particle to
 * ColorOf and SizeOf, so nothing has to be emitted or simulated. The second emits a batch and
 * looks at its extremes.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/testing/Harness.h"

using namespace engine;

TEST(RenderParticleLook, ColourAndSizeFollowTheLifetime) {
  test::Harness h;
  Ref<ParticleSystem> p;
  h.Fixture([&] { p = GameObject::Create("Sparks").AddComponent<ParticleSystem>(); });
  ParticleSystem::Particle q;
  q.lifetime = 2;
  q.size = 0.5f;
  q.color = {1, 0.5f, 0.5f, 1};
  struct Case {
    float age;
    Color color;
    float size;
  } cases[] = {
      {0, {1, 0.5f, 0.5f, 1}, 0.5f},
      {1, {1, 0.3f, 0.25f, 0.5f}, 1.0f},
      {2, {1, 0.1f, 0, 0}, 1.5f},
      {5, {1, 0.1f, 0, 0}, 1.5f},  // past its life: the end values
  };
  EXPECT_EQ(p->ColorOf(q), q.color);  // modules off: the start values
  EXPECT_EQ(p->SizeOf(q), q.size);
  // Both modules multiply the start value by a factor blended over age / lifetime: at age 1 of 2,
  // green is 0.5 * 0.6 = 0.3 and size is 0.5 * 2 = 1.
  p->colorOverLifetime = {true, {1, 1, 1, 1}, {1, 0.2f, 0, 0}};
  p->sizeOverLifetime = {true, 1, 3};
  for (const Case& c : cases) {
    q.age = c.age;
    Color got = p->ColorOf(q);
    EXPECT_NEAR(got.r, c.color.r, 1e-5f) << c.age;
    EXPECT_NEAR(got.g, c.color.g, 1e-5f) << c.age;
    EXPECT_NEAR(got.b, c.color.b, 1e-5f) << c.age;
    EXPECT_NEAR(got.a, c.color.a, 1e-5f) << c.age;
    EXPECT_NEAR(p->SizeOf(q), c.size, 1e-5f) << c.age;
  }
}

TEST(RenderParticleLook, SpreadVariesSpeedAndSizeWithinItsShare) {
  test::Harness h;
  Ref<ParticleSystem> p;
  h.Fixture([&] {
    p = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    // Keeps the system from emitting by itself, so the count below is exactly what Emit made.
    p->main.playOnAwake = false;
    p->main.startSpeed = 10;
    p->main.startSize = 2;
    // A spread is a share of the start value, either way: speed 10 with 0.2 gives 8 to 12, size 2
    // with 0.5 gives 1 to 3.
    p->main.startSpeedSpread = 0.2f;
    p->main.startSizeSpread = 0.5f;
  });
  p->Emit(200);
  ASSERT_EQ(p->particleCount(), 200);
  float lo = 1e9f, hi = 0, slo = 1e9f, shi = 0;
  for (const auto& q : p->particles()) {
    float speed = glm::length(q.velocity);
    lo = std::min(lo, speed);
    hi = std::max(hi, speed);
    slo = std::min(slo, q.size);
    shi = std::max(shi, q.size);
  }
  EXPECT_GE(lo, 8 - 1e-4f);
  EXPECT_LE(hi, 12 + 1e-4f);
  EXPECT_LT(lo, 8.5f);  // the spread is used, not just allowed
  EXPECT_GT(hi, 11.5f);
  EXPECT_GE(slo, 1 - 1e-4f);
  EXPECT_LE(shi, 3 + 1e-4f);
  EXPECT_GT(shi - slo, 1.5f);
}
