// The wreck: posed from the droid's namesake parts, given its motion, then burnt, dissolved and
// removed on time; the player leaving its volume removes it at once. And the effect cleaner.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/enemies/DroidDestroyer.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/ParticleSystemController.h"

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace m = engine::math;

GameObject& Part(const char* name, GameObject& parent, Vector3 local) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  g.transform().SetLocalPosition(local);
  return g;
}

// The wreck's parts all hang directly from its root while the droid's first gun sits under its
// arm, so matching goes by name, not by path, and the poses are compared in world space.
TEST(AlignToTransform, PosesEachPartLikeItsFirstNamesakeAndLeavesTheRest) {
  engine::test::Harness h;
  h.Fixture([] {
    GameObject& droid = GameObject::Create("Droid");
    droid.transform().SetPosition({10, 0, 0});
    GameObject& arm = Part("Arm", droid, {1, 0, 0});
    arm.transform().SetLocalEulerAngles({0, 30, 0});
    Part("Gun", arm, {0, 1, 0});   // first "Gun" in depth-first order
    Part("Gun", droid, {0, 5, 0});  // a second one, later in the walk
    GameObject& hidden = Part("Antenna", droid, {0, 3, 0});
    hidden.SetActive(false);  // inactive parts count too

    GameObject& wreck = GameObject::Create("Wreck");
    Part("Arm", wreck, {0, 0, 0});
    Part("Gun", wreck, {0, 0, 0});
    Part("Antenna", wreck, {0, 0, 0});
    Part("Scorch", wreck, {0, -1, 0});  // no namesake
  });
  engine::Transform& droid = engine::Find("Droid")->transform();
  engine::Transform& wreck = engine::Find("Wreck")->transform();
  DroidDestroyer::AlignToTransform(droid, wreck);
  EXPECT_LT(m::Distance(wreck.Find("Arm")->position(), {11, 0, 0}), 1e-4f);
  EXPECT_TRUE(m::SameRotation(wreck.Find("Arm")->rotation(), droid.Find("Arm")->rotation()));
  // The first Gun rides on the arm and stands at (11, 1, 0), since the arm's turn about y leaves
  // an offset along y alone. Matching the later one would give (10, 5, 0) and fail.
  EXPECT_LT(m::Distance(wreck.Find("Gun")->position(), droid.Find("Arm/Gun")->position()), 1e-4f);
  EXPECT_LT(m::Distance(wreck.Find("Antenna")->position(), {10, 3, 0}), 1e-4f);
  EXPECT_LT(m::Distance(wreck.Find("Scorch")->position(), {0, -1, 0}), 1e-4f);
  // The wreck's root has no namesake ("Wreck" vs "Droid"): it stays where it was put.
  EXPECT_LT(m::Distance(wreck.position(), {0, 0, 0}), 1e-4f);
}

// A wreck of our own: one mesh part, a body, a trigger volume, an effect and a dissolve material.
struct WreckSetup {
  bool wreckBody = true;
  bool droidBody = true;
  bool addTorque = false;
  // `_BurnLevel` the parts start with; burning raises it, and 1 counts as burnt out.
  float burnStart = 0;
  // `_Visibility` the dissolve material starts with; it falls towards 0, where the dissolve is
  // over.
  float visibilityStart = 1;
  // Burn level gained per second, so burning from 0 lasts 1 / speed seconds.
  float speed = 1;
  bool moving = true;  // the droid drives and spins when it dies
};

class Wreck : public EnemyTest {
 protected:
  // Registers the template, builds the level and sets the droid moving, then creates the wreck and
  // hands it the droid. SetTarget comes last because it passes on the droid's motion and hides it,
  // so both velocities must be set by then.
  void Make(const WreckSetup& s) {
    // The template's builder captures `this` and reads this member, so it is filled before the
    // template is registered and has to outlive the argument.
    setup = s;
    engine::RegisterTemplate("TestWreck", [this]() -> GameObject& {
      GameObject& w = GameObject::Create("TestWreck");
      engine::MaterialPtr burn = engine::Material::Create("Burn");
      burn->SetFloat("_BurnLevel", setup.burnStart);
      engine::Primitives::CreateObject(engine::PrimitiveType::Box, "Shell", burn, &w.transform());
      engine::Primitives::CreateObject(engine::PrimitiveType::Box, "Lid", burn, &w.transform());
      if (setup.wreckBody) w.AddComponent<engine::Rigidbody>().useGravity = false;
      auto& zone = GameObject::Create("Zone", &w.transform()).AddComponent<engine::SphereCollider>();
      zone.isTrigger = true;
      // The wreck is created about 3 m from the player at the origin, so the player begins inside
      // this volume.
      zone.radius = 5;
      GameObject& fx = GameObject::Create("Fx", &w.transform());
      fx.SetActive(false);
      auto& d = w.AddComponent<DroidDestroyer>();
      d.effect = &fx;
      d.destructionSpeed = setup.speed;
      d.addTorque = setup.addTorque;
      d.torqueScale = 100;
      d.mode = engine::ForceMode::VelocityChange;
      d.burnMaterial = engine::Material::Create("Dissolve");
      d.burnMaterial->SetFloat("_Visibility", setup.visibilityStart);
      return w;
    });
    Build({0, 0, 0}, [this] {
      GameObject& droid = GameObject::Create("Droid");
      droid.transform().SetPosition({3, 0, 0});
      if (setup.droidBody) {
        auto& rb = droid.AddComponent<engine::Rigidbody>();
        rb.useGravity = false;
      }
    });
    GameObject& droid = *engine::Find("Droid");
    if (engine::Rigidbody* rb = droid.GetComponent<engine::Rigidbody>(); rb && s.moving) {
      rb->SetVelocity({0, 0, 4});
      rb->SetAngularVelocity({0, 90, 0});
    }
    h.Frames(1);
    wreck = engine::Instantiate("TestWreck", droid.transform().position(), droid.transform().rotation());
    wreck->GetComponent<DroidDestroyer>()->SetTarget(droid);
  }
  DroidDestroyer& destroyer() { return *wreck->GetComponent<DroidDestroyer>(); }

  WreckSetup setup;
  engine::Ref<GameObject> wreck;
};

struct MotionCase {
  const char* what;
  bool wreckBody, droidBody, addTorque;
};
class Motion : public Wreck, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(Motion, TheWreckTakesTheDroidsPlaceAndMotion) {
  const MotionCase& c = GetParam();
  WreckSetup s;
  s.wreckBody = c.wreckBody;
  s.droidBody = c.droidBody;
  s.addTorque = c.addTorque;
  Make(s);
  EXPECT_FALSE(h.Find("Droid")->activeSelf());
  ASSERT_TRUE(wreck->activeSelf());
  EXPECT_LT(m::Distance(wreck->transform().position(), h.Find("Droid")->transform().position()), 1e-4f);
  engine::Rigidbody* rb = wreck->GetComponent<engine::Rigidbody>();
  if (!rb) return;
  if (!c.droidBody) {
    EXPECT_EQ(rb->velocity(), Vector3(0));
    return;
  }
  // Read before another frame runs: the velocity is already handed over when SetTarget returns.
  EXPECT_LT(m::Distance(rb->velocity(), {0, 0, 4}), 1e-3f);
  h.Frames(1);
  const Vector3 spin = rb->angularVelocity();
  if (c.addTorque) {
    // The torque case has no exact spin to expect: it only has to be clearly non-zero and more
    // than 10 away from the inherited (0, 90, 0).
    EXPECT_GT(m::Magnitude(spin), 10.0f);
    EXPECT_GT(m::Distance(spin, {0, 90, 0}), 10.0f);
  } else {
    EXPECT_LT(m::Distance(spin, {0, 90, 0}), 2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, Motion,
                         ::testing::Values(MotionCase{"inherited spin", true, true, false},
                                           MotionCase{"random torque instead", true, true, true},
                                           MotionCase{"droid without a body", true, false, false},
                                           MotionCase{"wreck without a body", false, true, false}));

// The checks straddle each change of phase. Burning starts near 1 s (checked at 0.9 and 1.1), and
// at 0.5 per second it ends near 3 s (checked at 3.1). The four-second dissolve ends near 7 s
// (checked at 6.9 and 7.3), and the wreck is removed about a second later, before the last check
// at 8.35 s.
TEST_F(Wreck, TumblesBurnsDissolvesOverFourSecondsAndGoes) {
  WreckSetup s;
  s.speed = 0.5f;  // two seconds of burning
  s.moving = false;  // it stays inside its own volume around the player
  Make(s);
  h.Seconds(0.9);
  EXPECT_EQ(destroyer().phase(), 0);
  EXPECT_FALSE(wreck->transform().Find("Fx")->gameObject().activeSelf());
  h.Seconds(0.2);
  EXPECT_EQ(destroyer().phase(), 1);
  EXPECT_TRUE(wreck->transform().Find("Fx")->gameObject().activeSelf());
  // One material for every part.
  engine::MaterialPtr shared = destroyer().burningMaterial();
  for (auto* r : wreck->GetComponentsInChildren<engine::MeshRenderer>()) EXPECT_EQ(r->sharedMaterial(), shared);
  // This is 1.1 s in, so about 0.1 s of burning at 0.5 per second gives 0.05; the tolerance allows
  // for a few frames either way.
  EXPECT_NEAR(shared->GetFloat("_BurnLevel"), 0.05f, 0.03f);
  h.Seconds(2);
  EXPECT_EQ(destroyer().phase(), 2);
  EXPECT_EQ(wreck->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(wreck->GetComponentInChildren<engine::Collider>(true), nullptr);
  h.Seconds(3.8);
  EXPECT_EQ(destroyer().phase(), 2);
  EXPECT_GT(destroyer().dissolveMaterial()->GetFloat("_Visibility"), 0);
  h.Seconds(0.4);
  EXPECT_EQ(destroyer().phase(), 3);
  h.Seconds(1.05);
  EXPECT_FALSE(wreck);
}

// Only the two waits of about a second remain: one before burning and one between the end of the
// dissolve and the removal.
TEST_F(Wreck, MaterialsAlreadyAtTheirEndSkipTheirPhases) {
  WreckSetup s;
  s.burnStart = 1;
  s.visibilityStart = 0;
  s.moving = false;
  Make(s);
  h.Seconds(1.05);
  EXPECT_EQ(destroyer().phase(), 3);  // straight through burn and dissolve
  h.Seconds(1.05);
  EXPECT_FALSE(wreck);
}

TEST_F(Wreck, ThePlayerLeavingTheVolumeRemovesItBeforeItBurns) {
  WreckSetup s;
  s.moving = false;
  Make(s);
  h.Frames(3);
  ASSERT_TRUE(wreck);
  // About 37 m from the wreck's centre, far beyond the radius of 5. Only six frames pass in all,
  // 0.1 s, so the timed removal can't be what takes the wreck away.
  player().transform().SetPosition({40, 0, 0});
  h.Frames(3);
  EXPECT_FALSE(wreck);
}

TEST_F(EnemyTest, AnEffectIsClearedOnceItsParticlesHaveDiedOut) {
  for (bool deactivate : {false, true}) {
    Build({0, 0, 0}, [deactivate] {
      GameObject& fx = GameObject::Create("Fx");
      auto& ps = fx.AddComponent<engine::ParticleSystem>();
      ps.main.loop = false;
      ps.main.duration = 0.2f;
      ps.main.startLifetime = 0.5f;
      ps.emission.rateOverTime = 0;
      // Five particles at time 0 and none later; with a lifetime of 0.5 s they have died out by
      // about 0.5 s.
      ps.emission.bursts = {{0, 5}};
      auto& clean = fx.AddComponent<ParticleSystemController>();
      clean.checkFrequency = 0.25f;
      clean.OnlyDeactivate = deactivate;
    });
    engine::Ref<GameObject> fx(engine::Find("Fx"));
    h.Seconds(0.5);
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->activeSelf());
    // Now about 1.1 s in, so a check, due every 0.25 s, has come round since the last particle
    // died.
    h.Seconds(0.6);
    if (deactivate) {
      ASSERT_TRUE(fx);
      EXPECT_FALSE(fx->activeSelf());
    } else {
      EXPECT_FALSE(fx);
    }
  }
}

}  // namespace
}  // namespace enemytest
