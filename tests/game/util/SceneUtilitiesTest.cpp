// The scene utilities: countdowns that switch objects off or destroy them, per-frame steps at two
// frame rates, the scrolling texture under time scale 0, and the buildings' demolition rule with
// its rebuild a minute later.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/util/DemolishBuilding.h"
#include "game/util/SceneUtilities.h"
#include "packages/destruction/RigidDestructible.h"
#include "packages/weapons/Projectile.h"

using engine::GameObject;
using engine::Vector3;
using packages::destruction::RigidDestructible;

namespace {

// Both timers work against a 0.05 s frame. `DestroyAfterTime` switches its object off instead of
// destroying it, and its delay is left at the default: 0.4 s (8 frames) after enabling the object
// is still on, and 0.55 s after enabling it is off.
TEST(Countdowns, SwitchOffAfterEachEnablingAndDestroyOnce) {
  engine::test::Harness h;
  h.dt = 0.05f;
  engine::Ref<GameObject> flash, zero, shell;
  h.Fixture([&] {
    flash = &GameObject::Create("Flash");
    flash->AddComponent<DestroyAfterTime>();
    zero = &GameObject::Create("Zero");
    // Inactive before its component is added, so the zero countdown can't begin during the fixture
    // and starts at `SetActive(true)` further down.
    zero->SetActive(false);
    zero->AddComponent<FalseThis>().delay = 0;
    shell = &GameObject::Create("Shell");
    shell->AddComponent<DestroyDelay>().delay = 1.5f;
  });
  h.Seconds(0.4);
  EXPECT_TRUE(flash->activeSelf());
  h.Seconds(0.15);
  EXPECT_FALSE(flash->activeSelf());
  // Enabled again, it counts again rather than staying off.
  flash->SetActive(true);
  h.Seconds(0.4);
  EXPECT_TRUE(flash->activeSelf());
  h.Seconds(0.15);
  EXPECT_FALSE(flash->activeSelf());

  // A zero delay still waits for the scheduler's next turn.
  zero->SetActive(true);
  EXPECT_TRUE(zero->activeSelf());
  h.Frames(1);
  EXPECT_FALSE(zero->activeSelf());

  // About 1.15 s have run by now (0.4 + 0.15 + 0.4 + 0.15 and one frame), short of the shell's 1.5
  // s. One more second takes it past, and the `Ref` then tests false because its object is
  // destroyed.
  EXPECT_TRUE(shell);
  h.Seconds(1);
  EXPECT_FALSE(shell);
}

// The expected angle is signed and belongs to its frame rate: the turn is a fixed amount per
// frame, so twice the frames in a second turn it twice as far.
struct RateCase {
  int fps;
  float degrees;  // turned in one second
};
// gtest prints a parameter through this operator, so a failing case shows as "30 fps" and not as
// raw bytes.
std::ostream& operator<<(std::ostream& o, const RateCase& c) { return o << c.fps << " fps"; }
class Spin : public ::testing::TestWithParam<RateCase> {};

// With `dt` at 1/fps, running fps frames covers one second of game time at either rate, which
// leaves the number of frames as the only difference between the cases.
TEST_P(Spin, RotateTurnsAFixedStepPerFrame) {
  engine::test::Harness h;
  h.dt = 1.0f / static_cast<float>(GetParam().fps);
  engine::Ref<GameObject> fan;
  h.Fixture([&] { (fan = &GameObject::Create("Fan"))->AddComponent<Rotate>(); });
  h.Frames(GetParam().fps);
  // Comparing whole rotations and expecting no angle between them checks axis and direction
  // together; a turn about another axis or the wrong way round fails too.
  EXPECT_NEAR(engine::math::Angle(fan->transform().rotation(), engine::math::Euler(0, 0, GetParam().degrees)),
              0, 0.05f);
}

// Both rows come from -0.8 degrees a frame: 30 x -0.8 = -24 and 60 x -0.8 = -48. A change to the
// step in `Rotate` has to change both.
INSTANTIATE_TEST_SUITE_P(Table, Spin, ::testing::Values(RateCase{30, -24}, RateCase{60, -48}));

TEST(Facing, LookatPointsTheForwardAxisAtThePlayer) {
  engine::test::Harness h;
  engine::Ref<GameObject> eye, player;
  h.Fixture([&] {
    player = &GameObject::Create("Player");
    eye = &GameObject::Create("Eye");
    eye->AddComponent<Lookat>().player = player;
  });
  // The eye was never moved from the origin, so the direction to the player is simply the player's
  // position, normalized. A dot product above 0.9999 allows an error of about 0.8 degrees.
  player->transform().SetPosition({5, 2, -3});
  h.Frames(1);
  EXPECT_GT(glm::dot(eye->transform().forward(), engine::math::Normalized(Vector3(5, 2, -3))), 0.9999f);
  player.Get()->SetActive(false);
  engine::Destroy(*player);
  h.Frames(2);  // a target gone leaves it where it was
}

TEST(RunSpeed, EachSpeedSetsItsValueAndOthersLeaveItAlone) {
  const std::pair<int32_t, float> rows[] = {{0, 0}, {1, 1}, {2, -1}, {3, 0.5f}, {-1, 0.5f}};
  for (const auto& [speed, runspeed] : rows) {
    // A new harness for each row keeps the `runspeed` written by one speed from showing up in the
    // next.
    engine::test::Harness h;
    engine::Ref<engine::Animator> anim;
    engine::Ref<animationchecker> checker;
    h.Fixture([&] {
      GameObject& g = GameObject::Create("Walker");
      anim = &g.AddComponent<engine::Animator>();
      checker = &g.AddComponent<animationchecker>();
      checker->speed = speed;
    });
    // 0.5 is a value that none of the speeds 0, 1 and 2 writes, so finding it afterwards proves
    // that speeds 3 and -1 wrote nothing.
    anim->SetFloat("runspeed", 0.5f);
    h.Frames(2);
    // The test never assigns `anim` on the checker, so this shows that the component found the
    // `Animator` on its own object.
    EXPECT_EQ(checker->anim.Get(), anim.Get());
    EXPECT_FLOAT_EQ(anim->GetFloat("runspeed"), runspeed) << "speed " << speed;
  }
}

TEST(Scrolling, TexRepeatFollowsGameTimeAndStopsAtTimeScaleZero) {
  engine::test::Harness h;
  h.dt = 0.1f;
  engine::Ref<TexRepeat> scroll;
  engine::MaterialPtr shared = engine::Material::Create("Standard", "Belt");
  h.Fixture([&] {
    GameObject& g = GameObject::Create("Belt");
    g.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
    scroll = &g.AddComponent<TexRepeat>();
    scroll->speed = 0.5f;
  });
  h.Seconds(2);
  ASSERT_TRUE(scroll->mat);
  EXPECT_NE(scroll->mat, shared);  // its own instance, not the shared material
  // The offset is speed times the total game time, not a sum built up by the test: about 0.5 x 2 =
  // 1 after two seconds.
  EXPECT_NEAR(scroll->mat->mainTextureOffset().x, 0.5f * engine::Time::time(), 1e-5f);
  // Keeps the comparison above from passing with both sides near zero.
  EXPECT_GT(scroll->mat->mainTextureOffset().x, 0.9f);
  const float held = scroll->mat->mainTextureOffset().x;
  engine::Time::SetTimeScale(0);
  h.Seconds(1);
  EXPECT_FLOAT_EQ(scroll->mat->mainTextureOffset().x, held);
  // The time scale is static state and not a member of this harness, so it is put back before the
  // test ends.
  engine::Time::SetTimeScale(1);
}

// A building beside a street: an intact box on its block, with the rule and the rebuild.
class Demolition : public ::testing::Test {
 protected:
  engine::test::Harness h;
  engine::Ref<GameObject> building;
  engine::Ref<RigidDestructible> rigid;

  void SetUp() override {
    h.dt = 0.02f;
    h.Fixture([this] {
      GameObject& ground = GameObject::Create("Ground");
      ground.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
      ground.transform().SetPosition({0, -0.5f, 0});
      GameObject& b = GameObject::Create("Kiosk");
      // The box is 6 high and centred at y = 3, so it stands exactly on the ground, whose top is
      // at -0.5 + 0.5 = 0.
      b.transform().SetPosition({0, 3, 0});
      b.AddComponent<engine::MeshFilter>().SetSharedMesh(
          engine::Primitives::Shared(engine::PrimitiveType::Box));
      b.AddComponent<engine::MeshRenderer>();
      b.AddComponent<engine::BoxCollider>().size = {4, 6, 4};
      rigid = &b.AddComponent<RigidDestructible>();
      b.AddComponent<DemolishBuilding>();
      b.AddComponent<ResetDemolishBuilding>();
      building = &b;
    });
  }
  // A null `targets` gives an object with no `Projectile`, while an empty list gives a projectile
  // that aims at nothing. The rule treats the two differently, so callers must not swap one for
  // the other.
  GameObject& Hitter(const std::string& tag, const std::vector<std::string>* targets) {
    GameObject& g = GameObject::Create("Hitter");
    g.SetTag(tag);
    if (targets) g.AddComponent<packages::weapons::Projectile>().targetTags = *targets;
    return g;
  }
  // Calls the collision handler directly with a hand-made contact, so speed and hitter are exact
  // and no physics contact is needed. The frame afterwards lets the outcome take effect before it
  // is checked.
  void Hit(GameObject& other, float speed) {
    engine::Collision c;
    c.gameObject = &other;
    c.relativeVelocity = {speed, 0, 0};
    building->GetComponent<DemolishBuilding>()->OnCollisionEnter(c);
    h.Frames(1);
  }
};

// A hitter without a projectile is judged by its tag, and one with a projectile by its first
// target: {"Enemy", "Player"} brings the building down, {"Player", "Enemy"} does not. A projectile
// without targets doesn't fall back on its "Player" tag. The refused rockets fly at 300, so speed
// can't be what stops them.
TEST_F(Demolition, OnlyThePlayerAndProjectilesAimedAtEnemiesBringItDownHardEnough) {
  struct Row {
    const char* what;
    const char* tag;
    std::vector<std::string> targets;
    bool projectile;
    float speed;
    bool down;
  };
  const Row rows[] = {{"player, hard", "Player", {}, false, 20, true},
                      {"player, soft", "Player", {}, false, 2, false},
                      {"enemy, hard", "Enemy", {}, false, 20, false},
                      {"rocket at enemies", "Untagged", {"Enemy"}, true, 30, true},
                      {"rocket at enemies, then player", "Untagged", {"Enemy", "Player"}, true, 30, true},
                      {"rocket at the player", "Untagged", {"Player", "Enemy"}, true, 300, false},
                      {"rocket without targets", "Player", {}, true, 300, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Puts the building back up after a row that felled it, so the rows don't depend on their
    // order; on the first row it is still intact.
    rigid->ResetRigid();
    h.Frames(1);
    Hit(Hitter(r.tag, r.projectile ? &r.targets : nullptr), r.speed);
    EXPECT_EQ(rigid->demolished(), r.down);
    EXPECT_EQ(building->GetComponent<engine::BoxCollider>()->enabled(), !r.down);
  }
}

TEST_F(Demolition, AnAuthoredPieceCountPastTheLimitIsKeptToIt) {
  // Far above the limit of 8 per axis: unclamped this would ask for a thousand million pieces, and
  // clamped it gives 8 x 8 x 8 = 512.
  rigid->pieces = {1000, 1000, 1000};
  rigid->Demolish();
  ASSERT_NE(rigid->fragments(), nullptr);
  EXPECT_EQ(rigid->fragments()->transform().childCount(), 8u * 8u * 8u);
}

TEST_F(Demolition, ABuildingFallsToPiecesAndIsRebuiltAMinuteLater) {
  // Through the physics world: a robot-tagged body thrown at it.
  GameObject& robot = Hitter("Player", nullptr);
  // The robot's front is at x = -5.5 and the building's face at x = -2. At 25 m/s the 3.5 m gap
  // takes 0.14 s, or 7 frames, well inside the 100 allowed below.
  robot.transform().SetPosition({-6, 2, 0});
  robot.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
  auto& body = robot.AddComponent<engine::Rigidbody>();
  body.useGravity = false;
  body.mass = 500;
  body.SetVelocity({25, 0, 0});
  ASSERT_TRUE(h.FramesUntil([&] { return rigid->demolished(); }, 100));
  // A plain pointer, used by `height` as well, so it is valid only until the rebuild removes the
  // pieces.
  GameObject* pieces = rigid->fragments();
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->transform().childCount(), 36u);
  EXPECT_FALSE(building->GetComponent<engine::MeshRenderer>()->enabled());
  // Taken out of the scene so that it neither pushes the pieces while their height is measured nor
  // strikes the building again.
  robot.SetActive(false);
  auto height = [&] {
    float sum = 0;
    for (engine::Transform* piece : pieces->transform().children()) sum += piece->position().y;
    return sum / static_cast<float>(pieces->transform().childCount());
  };
  const float standing = height();
  h.Seconds(3);
  // The pieces fall apart under their bodies.
  EXPECT_LT(height(), standing - 1);
  // A further hit while down schedules nothing more.
  EXPECT_FALSE(rigid->CanBeDemolished());

  // Sixty seconds after the demolition the building stands again; its pieces are gone.
  h.Seconds(60 - 3 - 0.2);
  // Brackets the minute: 3 + 56.8 = 59.8 s after the fall it is still down, and 0.4 s later, at
  // 60.2 s, it must be up.
  EXPECT_TRUE(rigid->demolished());
  h.Seconds(0.4);
  EXPECT_FALSE(rigid->demolished());
  EXPECT_TRUE(building->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(building->GetComponent<engine::BoxCollider>()->enabled());
  h.Frames(1);
  EXPECT_EQ(rigid->fragments(), nullptr);
  EXPECT_EQ(engine::Find("Kiosk Pieces"), nullptr);
}

}  // namespace
