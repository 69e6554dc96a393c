#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/Harness.h"

using namespace engine;
using namespace physicstest;

namespace {

// Three crates in a row along +z at 5, 10 and 15, a trigger in front of them, a ball on layer 8.
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Fixture([&] {
      for (int i = 1; i <= 3; ++i) Crate("Crate" + std::to_string(i), {0, 0, 5.f * i}, {2, 2, 2}, i == 2);
      TriggerBox("Zone", {0, 0, 2}, {2, 2, 1});
      Ball("Layered", {5, 0, 5}, 0.5f, false).SetLayer(8);
    });
  }
  test::Harness h;
};

}  // namespace

TEST_F(QueryTest, RaycastHitsTheNearestColliderWithPointNormalAndDistance) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Crate1");
  EXPECT_NEAR(hit.distance, 14, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_EQ(hit.transform(), &Find("Crate1")->transform());
  // From between the first two: the body in the middle, with its rigid body.
  ASSERT_TRUE(Physics::Raycast({0, 0, 7}, {0, 0, 3}, hit));  // direction need not be unit length
  EXPECT_EQ(hit.collider->gameObject().name(), "Crate2");
  EXPECT_NEAR(hit.distance, 2, 1e-3f);
  EXPECT_TRUE(hit.rigidbody);
  // Backwards finds the first crate's far face.
  ASSERT_TRUE(Physics::Raycast({0, 0, 7}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.point.z, 6, 1e-3f);
}

TEST_F(QueryTest, RaycastHonoursDistanceTriggersAndLayers) {
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 13.9f));
  EXPECT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 14.1f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kAllLayers,
                               QueryTriggers::Collide));
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
  EXPECT_TRUE(Physics::Raycast({5, 0, -10}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Layered");
  EXPECT_FALSE(Physics::Raycast({5, 0, -10}, {0, 0, 1}, hit, Physics::kInfinity, ~(1 << 8)));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction, no hit
}

TEST_F(QueryTest, OverlapSphereFindsWhatItTouchesInAStableOrder) {
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 7.5f}, 2)), (std::vector<std::string>{"Crate1", "Crate2"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 7.5f}, 1)), std::vector<std::string>{});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 2}, 0.1f)), std::vector<std::string>{});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 2}, 0.1f, Physics::kAllLayers, QueryTriggers::Collide)),
            std::vector<std::string>{"Zone"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 15}, 0.2f)), std::vector<std::string>{"Crate3"});  // inside
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereFirstTouches) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, -10}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Crate1");
  EXPECT_NEAR(hit.distance, 13.5f, 0.02f);
  // Wide enough to clip the crate when passing beside it.
  EXPECT_TRUE(Physics::SphereCast({1.8f, 0, -10}, 1, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::SphereCast({2.2f, 0, -10}, 0.1f, {0, 0, 1}, hit, 30));
}

TEST_F(QueryTest, RaycastSeesCollidersMadeThisFrameAndForgetsDisabledOnes) {
  Ball("Fresh", {0, 0, -5}, 0.5f, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Fresh");
  hit.collider->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Crate1");
}

TEST(MeshColliderTest, StaticTrianglesAndConvexHullsAreHitWhereTheirSurfacesAre) {
  test::Harness h;
  h.Fixture([] {
    // A ramp floor: two triangles rising from y = 0 at z = 0 to y = 5 at z = 10.
    GameObject& ramp = GameObject::Create("Ramp");
    MeshData m;
    m.positions = {{-5, 0, 0}, {5, 0, 0}, {-5, 5, 10}, {5, 5, 10}};
    m.indices = {0, 2, 1, 1, 2, 3};
    ramp.AddComponent<MeshCollider>().SetMesh(std::move(m));
    // A tetrahedron hull well off its object's origin.
    GameObject& shard = GameObject::Create("Shard");
    shard.transform().SetPosition({20, 0, 0});
    MeshData t;
    t.positions = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
    auto& hull = shard.AddComponent<MeshCollider>();
    hull.SetMesh(std::move(t));
    hull.convex = true;
  });
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 5}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ramp");
  EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
  EXPECT_NEAR(hit.normal.y, 2 / std::sqrt(5.f), 1e-3f);
  ASSERT_TRUE(Physics::Raycast({20.5f, 10, 0.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Shard");
  EXPECT_NEAR(hit.point.y, 1, 0.03f);  // the slanted face x + y + z = 2 (plus the hull's thin margin)
  EXPECT_FALSE(Physics::Raycast({23, 10, 0}, {0, -1, 0}));
}
