/*
 * Checks materials, main camera choice and particle systems through their public state, without
 * comparing a drawn image. Objects are built inside the harness's Fixture call, and the particle
 * tests then step frames of 0.1 s and look at counts and liveness. Material tests follow which
 * renderer holds which shared pointer, since a write shows on every renderer that shares the
 * material. Frame counts in the particle tests are chosen to fall clearly before or after a
 * lifetime ends, so changing dt means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

TEST(RenderMaterial, OwnCopyOnFirstRequestSharedOtherwise) {
  test::Harness h;
  MaterialPtr wreck = Material::Create("Standard", "Wreck");
  wreck->SetFloat("_BurnLevel", 0);
  Ref<MeshRenderer> a, b;
  h.Fixture([&] {
    a = GameObject::Create("A").AddComponent<MeshRenderer>();
    b = GameObject::Create("B").AddComponent<MeshRenderer>();
    a->SetSharedMaterial(wreck);
    b->SetSharedMaterial(wreck);
  });

  // The first request clones the shared material and puts the clone in the renderer's slot, so
  // writes through it leave wreck and b untouched.
  MaterialPtr own = a->material();
  EXPECT_NE(own, wreck);
  EXPECT_EQ(own->name, "Wreck (Instance)");
  EXPECT_EQ(a->material(), own);        // one copy, not one per request
  EXPECT_EQ(a->sharedMaterial(), own);  // the copy is what the renderer now draws with
  own->SetFloat("_BurnLevel", 0.5f);
  own->SetTextureOffset("_MainTex", {0.25f, 0});
  EXPECT_EQ(wreck->GetFloat("_BurnLevel"), 0);
  EXPECT_EQ(b->sharedMaterial()->GetFloat("_BurnLevel"), 0);
  EXPECT_EQ(wreck->GetTextureOffset("_MainTex"), Vector2(0, 0));
  EXPECT_EQ(own->mainTextureOffset(), Vector2(0.25f, 0));

  // One material driving every part: share the copy, then a change shows on both.
  b->SetSharedMaterial(own);
  own->SetFloat("_BurnLevel", 1);
  EXPECT_EQ(b->sharedMaterial()->GetFloat("_BurnLevel"), 1);
  // Asking b for its own instance now copies again and cuts it loose.
  b->material()->SetFloat("_BurnLevel", 0.2f);
  EXPECT_EQ(own->GetFloat("_BurnLevel"), 1);
}

TEST(RenderMaterial, PropertiesAndMissingOnes) {
  test::Harness h;
  Material m("Dissolve", "Fade");
  EXPECT_FALSE(m.HasProperty("_Visibility"));
  EXPECT_TRUE(m.HasProperty("_Color"));
  m.SetFloat("_Visibility", 1);
  EXPECT_TRUE(m.HasProperty("_Visibility"));
  m.SetMainTexture("robot_skin_3");
  EXPECT_EQ(m.GetTexture("_MainTex"), "robot_skin_3");
  log::SetEchoToStderr(false);
  // Reading a missing float gives 0 and logs a warning. Echo is off around the call, yet the log
  // can still be searched for the message.
  EXPECT_EQ(m.GetFloat("_BurnLevel"), 0);
  log::SetEchoToStderr(true);
  EXPECT_TRUE(log::Contains("no float property '_BurnLevel'", LogLevel::Warning));
}

TEST(RenderRenderer, AnEmptyRendererHandsOutADefaultMaterialNotNone) {
  test::Harness h;
  Ref<MeshRenderer> r;
  h.Fixture([&] { r = GameObject::Create("Bare").AddComponent<MeshRenderer>(); });
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  log::SetEchoToStderr(false);
  MaterialPtr m = r->material();
  log::SetEchoToStderr(true);
  ASSERT_NE(m, nullptr);
  // The default is stored in the renderer, so later reads find the same material rather than a new
  // one.
  EXPECT_EQ(r->sharedMaterial(), m);
  EXPECT_EQ(r->materials().size(), 1u);
}

TEST(RenderCamera, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
  struct Case {
    const char* name;
    bool tagged, enabled, active;
    bool isMain;
  } cases[] = {
      {"tagged, enabled, active", true, true, true, true},
      {"untagged", false, true, true, false},
      {"disabled camera", true, false, true, false},
      {"inactive object", true, true, false, false},
  };
  for (const Case& c : cases) {
    // A fresh harness for each case keeps the previous case's cameras out of the search.
    test::Harness h;
    Camera* candidate = nullptr;
    Camera* fallback = nullptr;
    h.Fixture([&] {
      GameObject& g = GameObject::Create("Candidate");
      candidate = &g.AddComponent<Camera>();
      if (c.tagged) g.SetTag("MainCamera");
      candidate->SetEnabled(c.enabled);
      g.SetActive(c.active);
      // This camera meets every condition but is created second. It wins only when the candidate
      // fails one, so a null result or a wrong order would both show.
      GameObject& later = GameObject::Create("Later");
      later.SetTag("MainCamera");
      fallback = &later.AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::main(), c.isMain ? candidate : fallback) << c.name;
  }
  test::Harness none;
  EXPECT_EQ(Camera::main(), nullptr);
}

namespace {

// A one-shot effect: a burst at the start, nothing after.
void MakeBurst(ParticleSystem& p, int count, float lifetime) {
  // With no looping and a rate of 0, the burst at time 0 is the sole source of particles, which
  // makes the counts exact.
  p.main.loop = false;
  p.main.duration = 0.5f;
  p.main.startLifetime = lifetime;
  p.emission.rateOverTime = 0;
  p.emission.bursts = {{0, count}};
}

}  // namespace

TEST(RenderParticles, BurstIsAliveThenDiesAfterItsLifetime) {
  test::Harness h;
  h.dt = 0.1f;
  Ref<ParticleSystem> p;
  h.Fixture([&] {
    p = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    MakeBurst(*p, 12, 1.0f);
  });
  EXPECT_TRUE(p->isPlaying());
  EXPECT_TRUE(p->IsAlive());  // nothing emitted yet, but the burst is still to come
  h.Frames(1);
  EXPECT_EQ(p->particleCount(), 12);
  Time::SetTimeScale(0);
  h.Frames(30);
  EXPECT_EQ(p->particleCount(), 12);  // particles age in scaled time
  Time::SetTimeScale(1);
  // About 0.9 s of scaled time has passed since the start, short of the 1.0 s lifetime; the next
  // three frames carry it past.
  h.Frames(8);
  EXPECT_TRUE(p->IsAlive());
  h.Frames(3);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->IsAlive());
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isStopped());
}

TEST(RenderParticles, IsAliveWithChildrenWaitsForTheLongestActiveChild) {
  test::Harness h;
  h.dt = 0.1f;
  Ref<ParticleSystem> parent, child, hidden;
  h.Fixture([&] {
    GameObject& root = GameObject::Create("Explosion");
    parent = root.AddComponent<ParticleSystem>();
    MakeBurst(*parent, 5, 0.5f);
    GameObject& smoke = GameObject::Create("Smoke", &root.transform());
    child = smoke.AddComponent<ParticleSystem>();
    MakeBurst(*child, 5, 2.0f);
    GameObject& off = GameObject::Create("Off", &smoke.transform());
    hidden = off.AddComponent<ParticleSystem>();
    // Ten seconds outlasts the whole test, so if this system counted once inactive, the parent
    // would still report alive at the end.
    MakeBurst(*hidden, 5, 10.0f);
  });
  h.Frames(2);
  hidden->gameObject().SetActive(false);  // an inactive child system does not count
  // Eight frames make 0.8 s: the parent's 0.5 s particles are gone while the child's 2.0 s ones
  // remain.
  h.Frames(6);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive(true));
  // 22 frames in all, or 2.2 s, outlast the child too.
  h.Frames(14);
  EXPECT_FALSE(child->IsAlive());
  EXPECT_FALSE(parent->IsAlive(true));
  // Deactivating leaves the particles in place, so the parent's answer came from skipping this
  // system, not from its being empty.
  EXPECT_EQ(hidden->particleCount(), 5);
}

TEST(RenderParticles, LoopingRateRunsUntilStoppedThenLivesOut) {
  test::Harness h;
  h.dt = 0.1f;
  Ref<ParticleSystem> p;
  h.Fixture([&] {
    p = GameObject::Create("Smoke").AddComponent<ParticleSystem>();
    p->main.startLifetime = 1;
    p->main.maxParticles = 8;
    p->emission.rateOverTime = 5;
  });
  h.Frames(10);
  EXPECT_NEAR(p->particleCount(), 5, 1);  // five a second, each living one second
  p->emission.rateOverTime = 100;
  // 100 a second living one second would settle near 100, well over the cap of 8.
  h.Frames(10);
  EXPECT_EQ(p->particleCount(), 8);  // the cap holds
  h.Frames(50);
  EXPECT_TRUE(p->IsAlive());
  p->Stop();
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->IsAlive());  // what was emitted lives out its time
  // 1.1 s is longer than the one-second lifetime, so even a particle emitted just before Stop has
  // died.
  h.Frames(11);
  EXPECT_FALSE(p->IsAlive());
  EXPECT_EQ(p->particleCount(), 0);
}
