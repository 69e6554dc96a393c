/*
 * Checks meshes as game code edits them and the built-in shapes as they are generated. The mesh
 * tests mostly build a small square and look at what an edit accepts, refuses or leaves stale. The
 * shape tests measure geometry with two helpers: Volume, whose sign shows which way the faces
 * turn, and Area, which together with it bounds how far a coarser level may stray from the full
 * shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Two triangles of a unit square lying in x-z, facing up (clockwise seen from above).
MeshPtr Square() {
  MeshPtr m = Mesh::Create("Square");
  m->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  return m;
}

// Signed volume of a closed mesh (positive when every triangle faces outward).
double Volume(const Mesh& m) {
  // Each triangle makes a tetrahedron with the origin, and dot(a, cross(b, c)) / 6 is its signed
  // volume. Over a closed mesh the parts outside the shape cancel, so the origin may lie anywhere;
  // for an open mesh the sum means nothing.
  double v = 0;
  const auto& p = m.vertices();
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& t = m.GetTriangles(s);
    for (size_t i = 0; i + 2 < t.size(); i += 3)
      v += glm::dot(p[t[i]], glm::cross(p[t[i + 1]], p[t[i + 2]])) / 6.0;
  }
  return v;
}

}  // namespace

TEST(RenderMesh, TrianglesAreCheckedAgainstTheVertices) {
  test::Harness h;
  struct Case {
    const char* name;
    std::vector<uint32_t> indices;
    int subMesh;
    bool accepted;
  } cases[] = {
      {"two triangles", {0, 1, 2, 0, 2, 3}, 0, true},
      {"a later sub-mesh grows the count", {0, 1, 2}, 2, true},
      {"an index past the vertices", {0, 1, 4}, 0, false},
      {"not whole triangles", {0, 1, 2, 3}, 0, false},
      {"a negative sub-mesh", {0, 1, 2}, -1, false},
  };
  log::SetEchoToStderr(false);
  for (const Case& c : cases) {
    MeshPtr m = Square();
    uint64_t before = m->version();
    EXPECT_EQ(m->SetTriangles(c.indices, c.subMesh), c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_GT(m->version(), before) << c.name;
      EXPECT_EQ(m->GetTriangles(c.subMesh), c.indices) << c.name;
      // Setting sub-mesh 2 on a mesh that has one grows the count to 2 + 1 = 3.
      EXPECT_EQ(m->subMeshCount(), std::max(1, c.subMesh + 1)) << c.name;
    } else {
      EXPECT_EQ(m->GetTriangles(0).size(), 6u) << c.name << ": the old triangles stay";
    }
  }
  log::SetEchoToStderr(true);
  EXPECT_TRUE(log::Contains("past the 4 vertices", LogLevel::Error));
  // Asking for a sub-mesh past the count gives an empty list rather than reading out of range.
  EXPECT_TRUE(Square()->GetTriangles(7).empty());
}

TEST(RenderMesh, BoundsNormalsAndPhysicsGeometryFollowTheVertices) {
  MeshPtr m = Square();
  // Square never asks for bounds, so a new mesh must have them right once built. A later
  // SetVertices does not refresh them: after vertex 2 moves to (3, 2, 1) the size stays (1, 0, 1)
  // until RecalculateBounds.
  EXPECT_EQ(m->bounds().center, Vector3(0.5f, 0, 0.5f));
  EXPECT_EQ(m->bounds().size(), Vector3(1, 0, 1));
  m->RecalculateNormals();
  ASSERT_EQ(m->normals().size(), 4u);
  for (const Vector3& n : m->normals()) EXPECT_NEAR(glm::distance(n, Vector3(0, 1, 0)), 0, 1e-6f);

  auto moved = m->vertices();
  moved[2] = {3, 2, 1};
  m->SetVertices(moved);
  EXPECT_EQ(m->bounds().size(), Vector3(1, 0, 1));  // until asked, as game code decides when
  m->RecalculateBounds();
  EXPECT_EQ(m->bounds().max(), Vector3(3, 2, 1));

  MeshData d = m->ToMeshData();
  EXPECT_EQ(d.positions, m->vertices());
  EXPECT_EQ(d.indices, m->triangles());
  EXPECT_EQ(d.triangleCount(), 2u);
}

TEST(RenderMesh, FilterCopiesTheSharedMeshOnceBeforeAnEdit) {
  test::Harness h;
  MeshPtr shared = Square();
  Ref<MeshFilter> a, b;
  h.Fixture([&] {
    a = GameObject::Create("A").AddComponent<MeshFilter>();
    b = GameObject::Create("B").AddComponent<MeshFilter>();
    a->SetSharedMesh(shared);
    b->SetSharedMesh(shared);
  });
  // The first mesh() call copies the shared mesh and puts the copy in this filter; the next call
  // returns that same copy. From then on this filter's sharedMesh() gives the copy too, while the
  // other filter still holds the original.
  const MeshPtr own = a->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->mesh(), own);
  EXPECT_EQ(own->name, "Square (Instance)");
  own->SetTriangles({0, 1, 2}, 0);
  EXPECT_EQ(shared->GetTriangles(0).size(), 6u);
  EXPECT_EQ(b->sharedMesh(), shared);
  EXPECT_EQ(a->sharedMesh(), own);
}

TEST(RenderPrimitives, ClosedShapesFaceOutwardWithTheirVolume) {
  test::Harness h;
  const float pi = math::kPi;
  // Tolerance is a share of the volume: flat faces cut inside a round surface and lose a little.
  // The rounded box has an inner box of 1.6 x 0.6 x 0.6, since 0.2 comes off each side. Core
  // 0.576, slabs 0.912, edges 0.352 and corners 0.034 add up to about 1.873.
  struct Case {
    const char* name;
    MeshPtr mesh;
    Vector3 size;
    double volume, tolerance;
  } cases[] = {
      {"box", Primitives::Box(), {1, 1, 1}, 1, 1e-5},
      {"sphere", Primitives::Sphere(), {1, 1, 1}, 4.0 / 3 * pi * 0.125, 0.03},
      {"cylinder", Primitives::Cylinder(), {1, 2, 1}, pi * 0.25 * 2, 0.03},
      {"capsule", Primitives::Capsule(), {1, 2, 1}, pi * 0.25 * 1 + 4.0 / 3 * pi * 0.125, 0.03},
      // The inner box swept by the rounding sphere: core, slabs, edge quarter-cylinders, corners.
      {"rounded box",
       Primitives::RoundedBox({2, 1, 1}, 0.2f),
       {2, 1, 1},
       1.6 * 0.6 * 0.6 + 0.4 * (1.6 * 0.6 * 2 + 0.6 * 0.6) + pi * 0.04 * 2.8 + 4.0 / 3 * pi * 0.008,
       0.01},
  };
  for (const Case& c : cases) {
    const Mesh& m = *c.mesh;
    EXPECT_NEAR(glm::distance(m.bounds().size(), c.size), 0, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(m.bounds().center), 0, 1e-4f) << c.name;
    double v = Volume(m);
    EXPECT_NEAR(v, c.volume, c.volume * c.tolerance)
        << c.name << ": a negative or small volume means inward faces";
  }
}

TEST(RenderPrimitives, EveryTriangleFrontsItsNormalsAndCarriesUvs) {
  test::Harness h;
  for (PrimitiveType type :
       {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
        PrimitiveType::Plane, PrimitiveType::Quad, PrimitiveType::RoundedBox}) {
    const Mesh& m = *Primitives::Shared(type);
    SCOPED_TRACE(m.name);
    ASSERT_GT(m.triangleCount(), 0u);
    ASSERT_EQ(m.normals().size(), m.vertexCount());
    ASSERT_EQ(m.uv().size(), m.vertexCount());
    for (size_t i = 0; i < m.vertexCount(); ++i) {
      EXPECT_NEAR(glm::length(m.normals()[i]), 1, 1e-4f);
      EXPECT_GE(m.uv()[i].x, -1e-5f);
      EXPECT_LE(m.uv()[i].x, 1 + 1e-5f);
    }
    const auto& t = m.GetTriangles(0);
    const auto& p = m.vertices();
    const auto& n = m.normals();
    int wrong = 0;
    for (size_t i = 0; i < t.size(); i += 3) {
      // Only the sign matters: the cross product points out of the triangle's front, and the sum
      // of its three normals should lean the same way. Zero counts as wrong, so a triangle
      // collapsed to a line or point is caught as well.
      Vector3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
      if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
  // A plane faces up and a quad faces the camera that looks along +z.
  EXPECT_EQ(Primitives::Shared(PrimitiveType::Plane)->normals()[0], Vector3(0, 1, 0));
  EXPECT_EQ(Primitives::Shared(PrimitiveType::Quad)->normals()[0], Vector3(0, 0, -1));
}

TEST(RenderPrimitives, SharedMeshesAreOnePerContext) {
  // Declared outside the block so that the old box outlives its harness and keeps its address; the
  // new one then cannot match it by chance.
  MeshPtr first;
  {
    test::Harness h;
    first = Primitives::Shared(PrimitiveType::Box);
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Box), first);
    Ref<GameObject> o;
    h.Fixture([&] { o = &Primitives::CreateObject(PrimitiveType::Box, "Crate"); });
    ASSERT_NE(o->GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(o->GetComponent<MeshFilter>()->sharedMesh(), first);
    ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->sharedMaterial()->shader, "Standard");
  }
  test::Harness next;
  EXPECT_NE(Primitives::Shared(PrimitiveType::Box), first);
}

namespace {

// Sums half the length of each triangle's cross product. A length has no sign, so unlike Volume
// the result does not depend on which way the faces turn.
double Area(const Mesh& m) {
  double a = 0;
  const auto& p = m.vertices();
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& t = m.GetTriangles(s);
    for (size_t i = 0; i + 2 < t.size(); i += 3)
      a += 0.5 * glm::length(glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]));
  }
  return a;
}

}  // namespace

TEST(RenderPrimitives, RoundShapesCarryCoarserLevelsThatStayWithinTheirStatedError) {
  test::Harness h;
  struct Case {
    const char* name;
    MeshPtr mesh;
    size_t levels;
  } cases[] = {
      {"sphere", Primitives::Sphere(), 2},
      {"cylinder", Primitives::Cylinder(), 2},
      {"capsule", Primitives::Capsule(0.5f, 2, 24, 6), 2},
      {"rounded box", Primitives::RoundedBox({1, 1, 1}, 0.2f, 4), 2},
      {"coarse sphere", Primitives::Sphere(2, 8, 6), 0},  // halving 8 steps would go under 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& full = *c.mesh;
    EXPECT_TRUE(full.closed());
    ASSERT_EQ(full.lods().size(), c.levels);
    const double volume = Volume(full), area = Area(full);
    // These two hold the previous level's figures, starting with the full mesh, and move on at the
    // end of each pass. Each level is thus compared with the one just before it.
    size_t triangles = full.triangleCount();
    float error = full.error();
    for (const MeshLod& lod : full.lods()) {
      ASSERT_TRUE(lod.mesh);
      EXPECT_TRUE(lod.mesh->closed());
      EXPECT_LT(lod.mesh->triangleCount(), triangles * 3 / 4) << "a level must be worth drawing";
      EXPECT_GT(lod.error, error) << "levels run from fine to coarse";
      // Two opposite sides may each draw in by the error, hence twice the error.
      EXPECT_NEAR(glm::distance(lod.mesh->bounds().size(), full.bounds().size()), 0, 2 * lod.error);
      // Chords cut into the surface by at most the error: the volume lost is at most area x error.
      const double v = Volume(*lod.mesh);
      EXPECT_GT(v, 0) << "faces turned inward";
      EXPECT_LE(volume - v, area * lod.error) << "the stated error is too small for the shape";
      EXPECT_GE(volume - v, -area * 1e-4) << "a coarser shape cannot hold more than the round one";
      triangles = lod.mesh->triangleCount();
      error = lod.error;
    }
  }
  // A flat sheet has open edges and no inside, so it must not be marked closed: the shadow pass
  // draws closed shapes by their back faces only.
  EXPECT_FALSE(Primitives::Plane()->closed());
  EXPECT_FALSE(Primitives::Quad()->closed());
  EXPECT_TRUE(Primitives::Box()->closed());
}

TEST(RenderMesh, AnEditDropsTheLevelsAndTheClosedMark) {
  test::Harness h;
  // Each edit the game can make to a mesh; the stand-ins describe the shape as it was made.
  const std::pair<const char*, void (*)(Mesh&)> edits[] = {
      {"vertices", [](Mesh& m) { m.SetVertices(m.vertices()); }},
      {"normals", [](Mesh& m) { m.RecalculateNormals(); }},
      {"uv", [](Mesh& m) { m.SetUVs({}); }},
      {"triangles", [](Mesh& m) { m.SetTriangles({0, 1, 2}, 0); }},
      {"sub-meshes", [](Mesh& m) { m.SetSubMeshCount(2); }},
      {"clear", [](Mesh& m) { m.Clear(); }},
  };
  for (const auto& [name, edit] : edits) {
    // Each edit gets a fresh copy, because the first one already drops the levels and the rest
    // would then prove nothing. The call counts, not the values: writing back the same vertices
    // drops them too.
    MeshPtr m = Primitives::Sphere()->Clone();
    ASSERT_FALSE(m->lods().empty()) << "an unedited copy keeps them";
    ASSERT_TRUE(m->closed());
    edit(*m);
    EXPECT_TRUE(m->lods().empty()) << name;
    EXPECT_FALSE(m->closed()) << name;
  }
}
