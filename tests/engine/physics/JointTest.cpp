/*
 * Checks how joints hold, guide and release bodies by building small scenes through the harness,
 * stepping the engine and reading the transforms back. No scene has a ground, so a body that is
 * not held just falls, and its height tells whether its joint still works.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace physicstest;

namespace {
void Step(test::Harness& h, int steps = 1) {
  // At 0.02 s a call, 50 calls make one second of simulated time.
  for (int i = 0; i < steps; ++i) h.engine().Step(0.02f);
}
}  // namespace

TEST(JointTest, FixedJointHoldsUntilItIsDestroyed) {
  test::Harness h;
  Ref<GameObject> lamp, chain;
  h.Fixture([&] {
    lamp = Crate("Lamp", {0, 10, 0});
    lamp->AddComponent<FixedJoint>();  // to the world
    chain = Crate("Chained", {0, 8, 0});
    auto& j = chain->AddComponent<FixedJoint>();
    j.connectedBody = lamp->GetComponent<Rigidbody>();
  });
  Step(h, 100);
  EXPECT_NEAR(lamp->transform().position().y, 10, 0.01f);
  EXPECT_NEAR(chain->transform().position().y, 8, 0.02f);
  Destroy(chain->GetComponent<FixedJoint>());
  // One second of free fall is about 4.9 m, so the crate ends near 3, under the limit of 4.
  Step(h, 50);
  EXPECT_LT(chain->transform().position().y, 4);
  EXPECT_NEAR(lamp->transform().position().y, 10, 0.01f);
}

TEST(JointTest, HingeSwingsAboutItsAxisAtAFixedDistance) {
  test::Harness h;
  Ref<GameObject> bob;
  h.Fixture([&] {
    bob = Ball("Bob", {3, 10, 0});
    auto& hinge = bob->AddComponent<HingeJoint>();
    hinge.anchor = {-3, 0, 0};  // pivot at (0, 10, 0)
    hinge.axis = {0, 0, 1};
  });
  float lowest = 10;
  for (int i = 0; i < 100; ++i) {
    Step(h);
    Vector3 p = bob->transform().position();
    EXPECT_NEAR(glm::length(p - Vector3(0, 10, 0)), 3, 0.05f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    lowest = std::min(lowest, p.y);
  }
  // The pivot is at height 10 and the arm is 3 long, so 7 is the lowest point the ball can reach.
  EXPECT_LT(lowest, 7.2f);  // swung through the bottom
}

TEST(JointTest, OverloadedJointBreaksAndIsDestroyed) {
  test::Harness h;
  Ref<GameObject> weight;
  h.Fixture([&] {
    weight = Crate("Weight", {0, 10, 0});
    weight->GetComponent<Rigidbody>()->mass = 10;
    // The weight pulls with 10 * 9.81 = 98 N, well over 50.
    weight->AddComponent<FixedJoint>().breakForce = 50;  // holds 5 kg, not 10
  });
  Step(h, 50);
  EXPECT_EQ(weight->GetComponent<FixedJoint>(), nullptr);
  EXPECT_LT(weight->transform().position().y, 8);
}
