/*
 * Runs rigid bodies through the whole engine and checks where they end up: falling and resting,
 * forces and torques, kinematic and frozen motion, and bodies that are added, removed, deactivated
 * or destroyed while the scene runs. A test builds its scene, advances it in fixed steps of 0.02 s
 * and compares positions or velocities with values worked out by hand, so step counts and expected
 * numbers must change together. Where objects come and go, the body and collider counts of the
 * physics system are checked as well.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace physicstest;

namespace {

constexpr float kStep = 0.02f;  // the engine's default physics step

// One frame of exactly one physics step.
void Step(test::Harness& h, int steps = 1) {
  for (int i = 0; i < steps; ++i) h.engine().Step(kStep);
}

}  // namespace

TEST(RigidbodyTest, FallingBallLandsAndComesToRest) {
  test::Harness h;
  Ref<GameObject> ball;
  h.Fixture([&] {
    Ground();
    ball = Ball("Ball", {0, 5, 0});
  });
  auto* rb = ball->GetComponent<Rigidbody>();
  Step(h, 25);  // half a second of free fall: v = g t
  EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.05f);
  // Half a second of falling covers about 1.25 m, so the ball is near 3.75 and has not reached the
  // ground yet.
  EXPECT_LT(ball->transform().position().y, 5 - 1);
  Step(h, 200);
  // The ground's top is at 0, so a resting ball's centre sits one radius above it, at 0.5.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  float y = ball->transform().position().y;
  Step(h, 50);
  EXPECT_NEAR(ball->transform().position().y, y, 1e-3f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0, 0.05f);
}

TEST(RigidbodyTest, CrateLandsFlatOnItsFace) {
  test::Harness h;
  Ref<GameObject> crate;
  h.Fixture([&] {
    Ground();
    crate = Crate("Crate", {0, 3, 0}, {2, 1, 2});
  });
  Step(h, 200);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  // A tilt of less than one degree also passes, since a landing need not restore the exact
  // starting rotation.
  EXPECT_TRUE(math::SameRotation(crate->transform().rotation(), math::Identity()) ||
              math::Angle(crate->transform().rotation(), math::Identity()) < 1);
}

struct ForceCase {
  ForceMode mode;
  // Force and Impulse divide by the mass, the other two do not; Force and Acceleration are also
  // scaled by the step time. That gives 0.1 for Force, 5 for Impulse, 10 for VelocityChange and
  // 0.2 for Acceleration.
  float expected;  // x velocity after one step, for (10, 0, 0) on a 2 kg body
};

class ForceModeTest : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModeTest, GivesTheVelocityItDefines) {
  test::Harness h;
  Ref<GameObject> box;
  h.Fixture([&] {
    box = Crate("Box", {0, 10, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->mass = 2;
    rb->useGravity = false;
  });
  auto* rb = box->GetComponent<Rigidbody>();
  Step(h);
  rb->AddForce({10, 0, 0}, GetParam().mode);
  Step(h);
  EXPECT_NEAR(rb->velocity().x, GetParam().expected, 1e-4f);
  // Nothing carries over into the step after.
  Step(h);
  EXPECT_NEAR(rb->velocity().x, GetParam().expected, 1e-4f);
  // The new velocity already moves the box in the step that applies it, so two steps of travel
  // count. For Impulse that is 5 * 2 * 0.02 = 0.2 m.
  EXPECT_NEAR(box->transform().position().x, GetParam().expected * 2 * kStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AllModes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.f / 2 * kStep},
                                           ForceCase{ForceMode::Impulse, 10.f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10.f},
                                           ForceCase{ForceMode::Acceleration, 10.f * kStep}));

TEST(RigidbodyTest, TorqueVelocityChangeIsInDegreesAndTurnsRightForPositiveYaw) {
  test::Harness h;
  Ref<GameObject> box;
  h.Fixture([&] {
    box = Crate("Box", {0, 10, 0});
    box->GetComponent<Rigidbody>()->useGravity = false;
    // Without drag the spin stays at 90 degrees per second, so one second gives a quarter turn.
    box->GetComponent<Rigidbody>()->angularDrag = 0;
  });
  auto* rb = box->GetComponent<Rigidbody>();
  Step(h);
  rb->AddTorque({0, 90, 0}, ForceMode::VelocityChange);
  // Read before the next step: a VelocityChange torque shows up in the angular velocity at once.
  EXPECT_NEAR(rb->angularVelocity().y, 90, 1e-3f);
  Step(h, 50);  // one second at 90 deg/s
  EXPECT_NEAR(box->transform().eulerAngles().y, 90, 0.5f);
  // A positive yaw of 90 degrees swings the forward direction from +z to +x.
  EXPECT_NEAR(box->transform().forward().x, 1, 0.01f);
}

TEST(RigidbodyTest, BodyOnADeactivatedObjectDoesNothingAndKeepsWhatItWasGiven) {
  test::Harness h;
  Ref<GameObject> ball;
  Ref<ContactLog> log;
  h.Fixture([&] {
    Ground();
    ball = Ball("Ball", {0, 0.5f, 0});
    log = &ball->AddComponent<ContactLog>();
  });
  Step(h, 5);
  ASSERT_GT(log->Count("CollisionEnter"), 0);
  ball->SetActive(false);
  auto& physics = h.engine().System<PhysicsSystem>();
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(physics.colliderCount(), 1);  // the ground
  // Cleared after the deactivation, so the later check for an empty log covers only the steps
  // spent out of the world.
  log->heard.clear();
  ball->transform().SetPosition({0, 5, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  // With gravity off the height must still be 5 after the return, and one second at 3 m/s gives x
  // = 3.
  rb->useGravity = false;
  rb->SetVelocity({3, 0, 0});
  Step(h, 50);
  EXPECT_EQ(ball->transform().position(), Vector3(0, 5, 0));
  EXPECT_TRUE(log->heard.empty());
  // Back in the world it moves with the velocity it was given while away.
  ball->SetActive(true);
  Step(h, 50);
  EXPECT_NEAR(ball->transform().position().x, 3, 0.01f);
  EXPECT_NEAR(ball->transform().position().y, 5, 1e-4f);
}

TEST(RigidbodyTest, BodyAddedAtRunTimeTakesOverTheStaticCollider) {
  test::Harness h;
  Ref<GameObject> piece;
  h.Fixture([&] {
    Ground();
    piece = Crate("Piece", {0, 2, 0}, {1, 1, 1}, false);
  });
  Step(h, 10);
  EXPECT_EQ(piece->transform().position(), Vector3(0, 2, 0));  // static
  auto& rb = piece->AddComponent<Rigidbody>();
  rb.AddForce({0, 0, 10}, ForceMode::Impulse);  // before it is even in the world
  Step(h, 100);
  EXPECT_GT(piece->transform().position().z, 3);
  EXPECT_NEAR(piece->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(h.engine().System<PhysicsSystem>().bodyCount(), 1);
  // Ground and piece: the collider now belongs to the body and must not be counted a second time
  // as a static one.
  EXPECT_EQ(h.engine().System<PhysicsSystem>().colliderCount(), 2);
}

TEST(RigidbodyTest, WreckPiecesTakenApartAtRunTimeFlyOffOnTheirOwn) {
  // A wreck model: a root with three parts below it. Each part in turn is detached, gets its own
  // body and a push, and is destroyed two seconds later.
  test::Harness h;
  h.Fixture([] { Ground(); });
  GameObject& root = Crate("Wreck", {0, 2, 0}, {2, 1, 4}, false);
  for (int i = 0; i < 3; ++i) {
    GameObject& part = GameObject::Create("Part" + std::to_string(i), &root.transform());
    part.transform().SetLocalPosition({static_cast<float>(i - 1) * 1.2f, 1, 0});
    part.AddComponent<BoxCollider>().size = {1, 1, 1};
  }
  // The parts are gathered before the loop below detaches them, because detaching changes the
  // root's list of children. The root comes first, so pieces[1] to pieces[3] are Part0 to Part2,
  // and the pushes follow the same order.
  std::vector<Transform*> all{&root.transform()};
  for (Transform* c : root.transform().children()) all.push_back(c);
  const Vector3 pushes[] = {{0, 5, 0}, {-8, 4, 0}, {0, 4, 8}, {8, 4, 0}};
  std::vector<Ref<GameObject>> pieces;
  for (size_t i = 0; i < all.size(); ++i) {
    all[i]->SetParent(nullptr);
    auto& rb = all[i]->gameObject().AddComponent<Rigidbody>();
    rb.AddForce(pushes[i], ForceMode::Impulse);
    Destroy(all[i]->gameObject(), 2);
    pieces.emplace_back(&all[i]->gameObject());
  }
  // 40 steps are 0.8 s, so the two-second timers are still running and all four bodies exist. The
  // 1.5 s further down bring the total to 2.3 s, past the deadline.
  Step(h, 40);
  EXPECT_EQ(h.engine().System<PhysicsSystem>().bodyCount(), 4);
  EXPECT_LT(pieces[1]->transform().position().x, -3);
  EXPECT_GT(pieces[2]->transform().position().z, 3);
  EXPECT_GT(pieces[3]->transform().position().x, 3);
  h.Seconds(1.5);
  // A Ref tests false once its object has been destroyed.
  for (auto& p : pieces) EXPECT_FALSE(p);
  EXPECT_EQ(h.engine().System<PhysicsSystem>().bodyCount(), 0);
  EXPECT_EQ(h.engine().System<PhysicsSystem>().colliderCount(), 1);
}

TEST(RigidbodyTest, DestroyingTheBodyLeavesTheColliderWhereItIs) {
  test::Harness h;
  Ref<GameObject> crate;
  h.Fixture([&] { crate = Crate("Crate", {0, 10, 0}); });
  Step(h, 20);
  Destroy(crate->GetComponent<Rigidbody>());
  Step(h);
  EXPECT_EQ(h.engine().System<PhysicsSystem>().bodyCount(), 0);
  // Taken after the step that carries out the removal, since the body may still move the crate
  // until then.
  Vector3 at = crate->transform().position();
  Step(h, 100);
  EXPECT_EQ(crate->transform().position(), at);
  // Still solid: a crate dropped on it stops on top.
  Ref<GameObject> drop = Crate("Drop", at + Vector3(0, 3, 0));
  Step(h, 150);
  // Both crates are 1 high, so their centres lie two half heights, 1 m, apart.
  EXPECT_NEAR(drop->transform().position().y, at.y + 1, 0.03f);
}

TEST(RigidbodyTest, MovingTheTransformTeleportsAndKinematicBodiesPush) {
  test::Harness h;
  Ref<GameObject> pusher, ball;
  h.Fixture([&] {
    Ground();
    pusher = Crate("Pusher", {-3, 0.5f, 0});
    pusher->GetComponent<Rigidbody>()->isKinematic = true;
    ball = Ball("Ball", {0, 0.5f, 0});
  });
  Step(h, 5);
  for (int i = 0; i < 100; ++i) {
    pusher->transform().SetPosition(pusher->transform().position() + Vector3(0.05f, 0, 0));  // 2.5 m/s
    Step(h);
  }
  // 100 moves of 0.05 m add up to 5 m, from -3 to 2. The front face is then at 2.5, and the ball
  // must be beyond it.
  EXPECT_NEAR(pusher->transform().position().x, 2, 1e-4f);  // never pushed back
  EXPECT_GT(ball->transform().position().x, 2.5f);
  // A dynamic body put somewhere by game code is there after the step.
  ball->transform().SetPosition({10, 5, 10});
  Step(h);
  // The tolerance leaves room for one step of leftover speed: 2.5 m/s for 0.02 s is 0.05 m.
  EXPECT_NEAR(ball->transform().position().x, 10, 0.1f);
  EXPECT_NEAR(ball->transform().position().z, 10, 0.1f);
}

TEST(RigidbodyTest, MovePositionAndFrozenAxes) {
  test::Harness h;
  Ref<GameObject> kin, slider;
  h.Fixture([&] {
    kin = Crate("Kin", {0, 5, 0});
    kin->GetComponent<Rigidbody>()->isKinematic = true;
    slider = Crate("Slider", {5, 5, 0});
    auto* rb = slider->GetComponent<Rigidbody>();
    rb->constraints = kFreezePositionX | kFreezeRotation;
    rb->useGravity = false;
  });
  Step(h);
  kin->GetComponent<Rigidbody>()->MovePosition({1, 5, 0});
  EXPECT_EQ(kin->transform().position(), Vector3(0, 5, 0));  // only in the next step
  Step(h);
  EXPECT_NEAR(kin->transform().position().x, 1, 1e-5f);
  auto* rb = slider->GetComponent<Rigidbody>();
  rb->AddForce({10, 0, 10}, ForceMode::VelocityChange);
  rb->AddTorque({0, 90, 0}, ForceMode::VelocityChange);
  Step(h, 10);
  // The push is equal along x and z, but x is frozen, so only z moves: 10 m/s for 10 steps of 0.02
  // s is 2 m.
  EXPECT_NEAR(slider->transform().position().x, 5, 1e-5f);
  EXPECT_NEAR(slider->transform().position().z, 2, 1e-3f);
  EXPECT_TRUE(math::SameRotation(slider->transform().rotation(), math::Identity()));
}

TEST(RigidbodyTest, FieldsSetAfterAddComponentTakeEffect) {
  // Outside a scene build a component wakes inside AddComponent, before its fields are set.
  test::Harness h;
  h.Fixture([] { Ground(); });
  GameObject& ball = GameObject::Create("Ball");
  ball.transform().SetPosition({0, 4, 0});
  ball.AddComponent<SphereCollider>().radius = 1.5f;
  ball.AddComponent<Rigidbody>().mass = 3;
  Step(h, 200);
  // The ball can only rest at 1.5 if physics uses the radius set after the collider woke.
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.03f);
}

TEST(RigidbodyTest, ConvexFragmentTurnsAboutItsOwnMiddleAndRestsOnItsHull) {
  // A shard whose vertices sit far from its object's origin, as shattered pieces do.
  test::Harness h;
  Ref<GameObject> shard;
  h.Fixture([&] {
    Ground();
    shard = GameObject::Create("Shard");
    shard->transform().SetPosition({0, 1, 0});
    MeshData m;
    // The bits of i pick one of two values per axis, which yields the eight corners of a 2 x 1 x 1
    // box. For i = 5, bits 1 and 4 are set, giving (6, 2, 1).
    for (int i = 0; i < 8; ++i) m.positions.push_back(Vector3(i & 1 ? 6 : 4, i & 2 ? 3 : 2, i & 4 ? 1 : 0));
    auto& mc = shard->AddComponent<MeshCollider>();
    mc.SetMesh(std::move(m));
    mc.convex = true;
    shard->AddComponent<Rigidbody>();
  });
  auto* rb = shard->GetComponent<Rigidbody>();
  // The middle of the corners: (4 + 6) / 2 = 5, (2 + 3) / 2 = 2.5 and (0 + 1) / 2 = 0.5, in the
  // object's own space.
  EXPECT_NEAR(glm::length(rb->centerOfMass() - Vector3(5, 2.5f, 0.5f)), 0, 1e-4f);
  Step(h, 250);
  Bounds b = shard->GetComponent<Collider>()->bounds();
  EXPECT_NEAR(b.min().y, 0, 0.03f);
  // The box drops straight down only if it turns about that middle; a pivot at the distant origin
  // would tip it and shift its centre.
  EXPECT_NEAR(b.center.x, 5, 0.1f);
}

TEST(RigidbodyTest, SameSeedAndStepGiveTheSamePositions) {
  auto run = [] {
    // No seed is set here, so the test depends on each new Harness starting Random from the same
    // state.
    test::Harness h;
    std::vector<Ref<GameObject>> bodies;
    h.Fixture([&] {
      Ground(20);
      for (int i = 0; i < 40; ++i) {
        Vector3 at(Random::Range(-3.f, 3.f), Random::Range(1.f, 12.f), Random::Range(-3.f, 3.f));
        bodies.push_back(i % 2 ? Ball("B" + std::to_string(i), at) : Crate("C" + std::to_string(i), at));
        bodies.back()->transform().SetEulerAngles({Random::Range(0.f, 90.f), Random::Range(0.f, 90.f), 0});
      }
    });
    h.Seconds(4);
    // Positions are copied out as plain values because the harness goes out of scope when the
    // lambda returns.
    std::vector<Vector3> out;
    for (auto& b : bodies) out.push_back(b->transform().position());
    return out;
  };
  std::vector<Vector3> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  // Compared exactly, with no tolerance: a difference in the last bit of one coordinate counts as
  // a failure.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "body " << i;
}
