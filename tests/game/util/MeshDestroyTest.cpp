// The mesh shatterer: triangle and cap counts of a cube cut through its middle, a plane that
// misses, the passes, the fragments' boxes and bodies, and the cap on fragments under presses.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "game/util/MeshDestroy.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class Shatter : public ::testing::Test {
 protected:
  engine::test::Harness h;
  engine::Ref<MeshDestroy> md;
  engine::MaterialPtr material = engine::Material::Create("Standard", "Crate");

  // A box of side `side` whose mesh is moved by `offset` from its object's origin.
  void Build(float side = 1, Vector3 offset = {0, 0, 0}, int32_t cascades = 1, float force = 0) {
    h.Fixture([=, this] {
      GameObject& g = GameObject::Create("Crate");
      g.transform().SetPosition({0, 10, 0});
      engine::MeshPtr mesh = engine::Primitives::Box({side, side, side})->Clone();
      mesh->name = "CrateMesh";
      std::vector<Vector3> moved = mesh->vertices();
      for (Vector3& p : moved) p += offset;
      mesh->SetVertices(moved);
      mesh->RecalculateBounds();
      g.AddComponent<engine::MeshFilter>().SetMesh(mesh);
      g.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
      MeshDestroy& m = g.AddComponent<MeshDestroy>();
      m.CutCascades = cascades;
      m.ExplodeForce = force;
      md = &m;
    });
  }
  MeshDestroy::PartMesh First() {
    return MeshDestroy::FromMesh(*md->GetComponent<engine::MeshFilter>()->mesh());
  }
  std::vector<GameObject*> Fragments() {
    std::vector<GameObject*> out;
    engine::ForEachObject([&](GameObject& g) {
      if (g.name() == "Crate" && !g.destroyPending()) out.push_back(&g);
      return true;
    });
    return out;
  }
  void Press() {
    engine::Input::InjectMouseButton(0, true);
    h.Frames(1);
    engine::Input::InjectMouseButton(0, false);
    h.Frames(1);
  }
};

struct CutCase {
  const char* name;
  engine::Plane plane;
  bool left;
  size_t triangles;  // kept and cap triangles together
};
std::ostream& operator<<(std::ostream& o, const CutCase& c) { return o << c.name; }
class Cuts : public Shatter, public ::testing::WithParamInterface<CutCase> {};

TEST_P(Cuts, KeepTheirSideAndCloseTheCut) {
  const CutCase& c = GetParam();
  Build();
  const MeshDestroy::PartMesh part = md->GenerateMesh(First(), c.plane, c.left);
  EXPECT_EQ(part.triangleCount(), c.triangles);
  // Never shared: three fresh vertices per triangle, each with its normal and texture coordinate.
  EXPECT_EQ(part.Vertices.size(), 3 * c.triangles);
  EXPECT_EQ(part.Normals.size(), part.Vertices.size());
  EXPECT_EQ(part.UV.size(), part.Vertices.size());
  for (const Vector3& p : part.Vertices)
    EXPECT_FALSE(c.plane.GetSide(p) != c.left && std::abs(c.plane.GetDistanceToPoint(p)) > 1e-4f) << p;
  EXPECT_TRUE(part._Verticies.empty());
}

// Through the middle: the far face whole (2), the four cut faces one triangle alone and one with
// two corners in each (4 x 3), and a fan over the eight cut triangles, the first only anchoring it
// (7). A plane past the box keeps all of it on one side, with no cap, and nothing on the other.
INSTANTIATE_TEST_SUITE_P(
    Table, Cuts,
    ::testing::Values(CutCase{"middle_positive", engine::Plane({1, 0, 0}, {0, 0, 0}), true, 2 + 12 + 7},
                      CutCase{"middle_negative", engine::Plane({1, 0, 0}, {0, 0, 0}), false, 2 + 12 + 7},
                      CutCase{"miss_kept", engine::Plane({0, 1, 0}, {0, 5, 0}), false, 12},
                      CutCase{"miss_empty", engine::Plane({0, 1, 0}, {0, 5, 0}), true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shatter, ASecondCutKeepsWholeTrianglesInOrderAndCountsItsCuts) {
  // A part of a part: its vertices are never shared, so whole triangles are copied in runs.
  Build();
  const MeshDestroy::PartMesh half = md->GenerateMesh(First(), engine::Plane({1, 0, 0}, {0, 0, 0}), true);
  const engine::Plane plane(engine::math::Normalized(Vector3(0.3f, 1, 0.2f)), {0.1f, 0.1f, 0});
  const MeshDestroy::PartMesh quarter = md->GenerateMesh(half, plane, false);
  // What the cut must make, counted here from the sides of the corners alone.
  size_t whole = 0, pieces = 0, cuts = 0;
  std::vector<Vector3> kept;
  for (size_t t = 0; t < half.Vertices.size(); t += 3) {
    int in = 0;
    for (size_t k = 0; k < 3; ++k) in += plane.GetSide(half.Vertices[t + k]) ? 0 : 1;
    if (in == 3) {
      ++whole;
      for (size_t k = 0; k < 3; ++k) kept.push_back(half.Vertices[t + k]);
    } else if (in > 0) {
      pieces += static_cast<size_t>(in);
      ++cuts;
    }
  }
  ASSERT_GT(cuts, 2u);
  ASSERT_GT(whole, 2u);
  EXPECT_EQ(quarter.triangleCount(), whole + pieces + (cuts - 1));
  // The whole triangles come through unchanged and in their order.
  size_t next = 0;
  for (const Vector3& p : quarter.Vertices)
    if (next < kept.size() && p == kept[next]) ++next;
  EXPECT_EQ(next, kept.size());
  EXPECT_TRUE(quarter.Bounds.Contains({0, 0, 0}));
  engine::Bounds loose = quarter.Bounds;
  loose.extents += Vector3(1e-5f);  // the box is kept as centre and half size: allow rounding
  for (const Vector3& p : quarter.Vertices) EXPECT_TRUE(loose.Contains(p)) << p;
}

TEST_F(Shatter, CapTrianglesFaceOutOfTheCut) {
  Build();
  const engine::Plane plane({1, 0, 0}, {0, 0, 0});
  const MeshDestroy::PartMesh kept = md->GenerateMesh(First(), plane, true);
  // On the positive side the cap looks back along -x; its triangles wind the same way.
  int caps = 0;
  for (size_t t = 0; t < kept.Vertices.size(); t += 3) {
    const Vector3 a = kept.Vertices[t], b = kept.Vertices[t + 1], c = kept.Vertices[t + 2];
    if (std::abs(a.x) > 1e-4f || std::abs(b.x) > 1e-4f || std::abs(c.x) > 1e-4f) continue;
    if (glm::length(glm::cross(b - a, c - a)) < 1e-6f) continue;  // a sliver along the fan's edge
    ++caps;
    EXPECT_EQ(kept.Normals[t], Vector3(-1, 0, 0));
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), Vector3(-1, 0, 0)), 0);
  }
  EXPECT_GT(caps, 0);
}

TEST_F(Shatter, PartBoxesGrowFromTheOriginOfTheShatteredObject) {
  Build(1, {6, 6, 6});
  const MeshDestroy::PartMesh part = md->GenerateMesh(First(), engine::Plane({0, 0, 1}, {6, 6, 6}), true);
  ASSERT_GT(part.triangleCount(), 0u);
  EXPECT_TRUE(part.Bounds.Contains({0, 0, 0}));
  EXPECT_TRUE(part.Bounds.Contains({6.5f, 6.5f, 6.5f}));
}

TEST_F(Shatter, NoPassReplacesTheObjectByAPushedCopy) {
  Build(1, {3, 0, 0}, 0, 50);
  md->DestroyMesh();
  h.Frames(1);
  const std::vector<GameObject*> parts = Fragments();
  ASSERT_EQ(parts.size(), 1u);
  GameObject& copy = *parts[0];
  EXPECT_EQ(copy.GetComponent<engine::MeshFilter>()->sharedMesh()->triangleCount(), 12u);
  EXPECT_EQ(copy.GetComponent<engine::MeshFilter>()->sharedMesh()->name, "CrateMesh");
  EXPECT_EQ(copy.transform().position(), Vector3(0, 10, 0));
  // The fragment reuses the material rather than a copy of it.
  EXPECT_EQ(copy.GetComponent<engine::Renderer>()->sharedMaterial(), material);
  ASSERT_NE(copy.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(copy.GetComponent<engine::MeshCollider>()->convex);
  EXPECT_EQ(copy.GetComponent<MeshDestroy>()->CutCascades, 0);
  h.Frames(3);
  // Pushed along its box centre (+x).
  EXPECT_GT(copy.GetComponent<engine::Rigidbody>()->velocity().x, 0.5f);
}

TEST_F(Shatter, OnePassMakesTwoFragmentsThatKeepEveryTriangleBetweenThem) {
  Build(2, {0, 0, 0}, 1, 0);
  md->DestroyMesh();
  h.Frames(1);
  const std::vector<GameObject*> parts = Fragments();
  ASSERT_EQ(parts.size(), 2u);
  size_t total = 0;
  for (GameObject* g : parts) total += g->GetComponent<engine::MeshFilter>()->sharedMesh()->triangleCount();
  EXPECT_GE(total, 12u);
  EXPECT_EQ(MeshDestroy::liveFragments(), 2);
}

TEST_F(Shatter, AnEmptyPartBecomesAnObjectWithoutColliderOrBody) {
  Build();
  MeshDestroy::PartMesh empty = md->GenerateMesh(First(), engine::Plane({0, 1, 0}, {0, 5, 0}), true);
  empty.MakeObject(*md);
  ASSERT_TRUE(empty.FragmentObject);
  EXPECT_EQ(empty.FragmentObject->GetComponent<engine::MeshCollider>(), nullptr);
  EXPECT_EQ(empty.FragmentObject->GetComponent<engine::Rigidbody>(), nullptr);
  h.Frames(2);  // and the physics world takes it without complaint
}

TEST_F(Shatter, AMeshWithoutNormalsOrTextureCoordinatesStillShatters) {
  Build(2, {0, 0, 0}, 1, 0);
  engine::Mesh& mesh = *md->GetComponent<engine::MeshFilter>()->mesh();
  mesh.SetNormals({});
  mesh.SetUVs({});
  md->DestroyMesh();
  h.Frames(1);
  const std::vector<GameObject*> parts = Fragments();
  ASSERT_EQ(parts.size(), 2u);
  for (GameObject* g : parts) {
    const engine::Mesh& m = *g->GetComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(m.normals().size(), m.vertexCount());
    EXPECT_EQ(m.uv().size(), m.vertexCount());
  }
}

TEST_F(Shatter, APressShattersAndSmallFragmentsStayWhole) {
  Build(0.1f);
  Press();
  EXPECT_EQ(Fragments().size(), 1u);
  EXPECT_TRUE(md);  // too small to break
}

struct CapCase {
  int presses;
  int32_t least, most;  // fragments alive after them
};
std::ostream& operator<<(std::ostream& o, const CapCase& c) { return o << c.presses << " presses"; }
class Presses : public Shatter, public ::testing::WithParamInterface<CapCase> {};

TEST_P(Presses, EveryPressShattersEveryFragmentUpToTheCap) {
  Build(40, {0, 0, 0}, 2, 0);
  for (int i = 0; i < GetParam().presses; ++i) Press();
  const int32_t alive = MeshDestroy::liveFragments();
  EXPECT_GE(alive, GetParam().least);
  EXPECT_LE(alive, GetParam().most);
  EXPECT_EQ(static_cast<int32_t>(Fragments().size()), alive);
  // At the cap (less than one more shatter's three from it) a further press changes nothing.
  if (alive > MeshDestroy::kMaxFragments - 3) {
    Press();
    EXPECT_EQ(MeshDestroy::liveFragments(), alive);
  }
}

// Four parts a press from each fragment (fewer once a random plane misses a part and leaves an
// empty one, which never breaks again), never more than the cap of 256.
INSTANTIATE_TEST_SUITE_P(Table, Presses,
                         ::testing::Values(CapCase{1, 4, 4}, CapCase{2, 13, 16}, CapCase{3, 40, 64},
                                           CapCase{4, 150, 256}, CapCase{5, 200, 256},
                                           CapCase{12, 254, 256}));

}  // namespace
