/*
 * Builds the stock shapes as meshes centred on the origin. Each shape fills a Builder with
 * vertices, joins them through Grid, Band or Disc, and Finish turns the lists into a Mesh. The
 * round shapes go through WithLods, which runs the same construction again with fewer steps to get
 * coarser levels. Shared keeps one default mesh per type in the current engine's PrimitiveCache,
 * and CreateObject puts that mesh on a new object. Levels and closed flags are set after Finish,
 * because any edit to a mesh drops them.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * math::kPi;

// Collects vertices and one index list; every triangle is turned so that its front faces the way
// its vertex normals point, which keeps the winding right whatever order the shapes list corners in.
struct Builder {
  // The three lists run in parallel, one entry per vertex, and `indices` refers to positions in
  // them.
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> indices;

  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 t) {
    positions.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // The cross product is twice the triangle's area in length, and the test below compares its
    // square. Only the triangle is dropped; its vertices stay, so the numbering Grid relies on is
    // not disturbed.
    Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (the pole of a sphere row)
    Vector3 facing = normals[a] + normals[b] + normals[c];
    // Swapping two corners reverses the turn. The first triangle of Quad is (0, 1, 3), whose cross
    // product points to +z while the normals point to -z, so it is stored as (0, 3, 1).
    if (glm::dot(face, facing) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // A grid of (columns + 1) x (rows + 1) vertices from `at(i, j)`, starting at `first`.
  void Grid(uint32_t first, int columns, int rows) {
    // Vertices lie row by row, so the one above `a` is `a + w`. One column and one row give w = 2
    // and the triangles (0, 1, 3) and (0, 3, 2).
    const auto w = static_cast<uint32_t>(columns + 1);
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i) {
        uint32_t a = first + static_cast<uint32_t>(j) * w + static_cast<uint32_t>(i);
        Triangle(a, a + 1, a + w + 1);
        Triangle(a, a + w + 1, a + w);
      }
  }
  MeshPtr Finish(std::string name) {
    MeshPtr m = Mesh::Create(std::move(name));
    // Positions must be in place before SetTriangles, which refuses indices past the vertex list
    // and also computes the bounds. The lists are moved out, so a Builder makes one mesh.
    m->SetVertices(std::move(positions));
    m->SetNormals(std::move(normals));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(indices), 0, true);
    return m;
  }
};

// `right` and `up` span the face and `normal` leads out to it, so a point on it is a weighted sum
// of the three. Their handedness does not matter for winding, which Triangle settles.
struct Face {
  Vector3 normal, right, up;
};
// The six faces of a box, each with the axes its texture runs along.
constexpr std::array<Face, 6> kFaces{{
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
}};

// A round band: rings of (segments + 1) vertices from `ring(j)` giving (y, radius, normal y, v).
template <class RingFn>
void Band(Builder& b, int segments, int rings, RingFn ring) {
  uint32_t first = static_cast<uint32_t>(b.positions.size());
  for (int j = 0; j <= rings; ++j) {
    auto [y, r, ny, v] = ring(j);
    // The horizontal part of a unit normal whose vertical part is ny. Rounding can push ny * ny
    // just past 1, and the max keeps the root real.
    float nr = std::sqrt(std::max(0.0f, 1 - ny * ny));
    // The last vertex of a ring repeats the first one's place with u = 1 instead of 0. Without it
    // the final column would squeeze the whole texture backwards into one step.
    for (int i = 0; i <= segments; ++i) {
      float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
      Vector3 dir(std::sin(a), 0, std::cos(a));
      b.Vertex({dir.x * r, y, dir.z * r}, {dir.x * nr, ny, dir.z * nr},
               {static_cast<float>(i) / static_cast<float>(segments), v});
    }
  }
  b.Grid(first, segments, rings);
}

void Disc(Builder& b, float y, float radius, float facing, int segments) {
  // A disc has its own rim vertices with straight up or down normals. Sharing those of the band
  // would blend the normals and round off the sharp edge.
  uint32_t centre = b.Vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
  for (int i = 0; i <= segments; ++i) {
    float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    b.Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, {0, facing, 0},
             {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int i = 0; i < segments; ++i)
    b.Triangle(centre, centre + 1 + static_cast<uint32_t>(i), centre + 2 + static_cast<uint32_t>(i));
}

// How far a polygon of chords strays from the round surface it stands for: the sagitta of the
// widest step, in units of the radius.
float ChordError(float stepRadians) { return 1 - std::cos(0.5f * stepRadians); }

// Round shapes are made again with fewer steps around for when they cover few pixels: halved
// until the next would be coarser than `fewest`. `make(k)` builds the shape at step divisor k
// (1: as asked) and says its error.
template <class MakeFn>
MeshPtr WithLods(int steps, int fewest, MakeFn make) {
  float error = 0;
  MeshPtr full = make(1, error);
  std::vector<MeshLod> lods;
  // With steps = 32 and fewest = 6 the divisors 2 and 4 give 16 and 8 steps, and 8 would give 4,
  // so the loop ends with two coarser levels. Fewer than 12 steps would give none.
  for (int k = 2; steps / k >= fewest; k *= 2) {
    MeshLod lod;
    lod.mesh = make(k, lod.error);
    lod.mesh->SetClosed(true);
    lods.push_back(std::move(lod));
  }
  full->SetLods(error, std::move(lods));
  full->SetClosed(true);
  return full;
}

// One slot per PrimitiveType, indexed by the enum's value and empty until Shared is first asked
// for that type. A new type needs another slot here and a case there.
class PrimitiveCache : public EngineSystem {
 public:
  MeshPtr meshes[7];
};

}  // namespace

MeshPtr Primitives::Box(Vector3 size) {
  MeshPtr box = BoxMesh(size);
  box->SetClosed(true);
  return box;
}

// Each face has four vertices of its own, 24 in all, so normals stay flat at the edges.
MeshPtr Primitives::BoxMesh(Vector3 size) {
  Builder b;
  Vector3 h = size * 0.5f;
  for (const Face& f : kFaces) {
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= 1; ++i) {
        // A corner of the box from -1 to 1, scaled by the half size below. For size (2, 4, 6), the
        // first face with i = 1 and j = 0 gives (1, -1, -1), which becomes (1, -2, -3).
        Vector3 p = f.normal + f.right * static_cast<float>(2 * i - 1) + f.up * static_cast<float>(2 * j - 1);
        b.Vertex(p * h, f.normal, {static_cast<float>(i), static_cast<float>(j)});
      }
    b.Grid(first, 1, 1);
  }
  return b.Finish("Box");
}

MeshPtr Primitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  return WithLods(segments, 6, [&](int k, float& error) {
    const int s = std::max(3, segments / k), r = std::max(2, rings / k);
    // The wider of the two steps decides the error. With 12 segments and 6 rings both are 30
    // degrees, giving 1 - cos 15, about 0.034 of the radius.
    error = radius * ChordError(std::max(kTwoPi / static_cast<float>(s), math::kPi / static_cast<float>(r)));
    return SphereMesh(radius, s, r);
  });
}

MeshPtr Primitives::SphereMesh(float radius, int segments, int rings) {
  Builder b;
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Band(b, segments, rings, [&](int j) {
    // Rings are even in angle, not in height. With 4 rings, j = 1 is 45 degrees: y is -0.707 of
    // the radius and the ring is 0.707 of it wide. The first and last rings shrink to the poles.
    float t = math::kPi * static_cast<float>(j) / static_cast<float>(rings);  // 0 at the bottom
    float ny = -std::cos(t);
    return std::array<float, 4>{ny * radius, std::sin(t) * radius, ny, static_cast<float>(j) / rings};
  });
  return b.Finish("Sphere");
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  return WithLods(segments, 6, [&](int k, float& error) {
    const int s = std::max(3, segments / k);
    // Only the steps around matter, since the sides are straight along the height.
    error = radius * ChordError(kTwoPi / static_cast<float>(s));
    return CylinderMesh(radius, height, s);
  });
}

MeshPtr Primitives::CylinderMesh(float radius, float height, int segments) {
  Builder b;
  segments = std::max(3, segments);
  float h = height * 0.5f;
  // Two rings make the side. Their vertical normal part is 0, so the normals point straight out.
  Band(b, segments, 1, [&](int j) {
    return std::array<float, 4>{j ? h : -h, radius, 0.0f, static_cast<float>(j)};
  });
  Disc(b, h, radius, 1, segments);
  Disc(b, -h, radius, -1, segments);
  return b.Finish("Cylinder");
}

MeshPtr Primitives::Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // The same limit as in CapsuleMesh, so that the error is measured on the radius really built.
  const float round = std::min(radius, height * 0.5f);
  return WithLods(segments, 6, [&](int k, float& error) {
    // Cap rings are halved too, but not below 2, or below 1 if only 1 was asked for. Thus 8 rings
    // go to 4, then 2, and stay there, and a coarser level never has more than the full shape.
    const int s = std::max(3, segments / k), c = std::max(std::min(2, capRings), capRings / k);
    error = round * ChordError(std::max(kTwoPi / static_cast<float>(s), 0.5f * math::kPi / static_cast<float>(c)));
    return CapsuleMesh(radius, height, s, c);
  });
}

MeshPtr Primitives::CapsuleMesh(float radius, float height, int segments, int capRings) {
  Builder b;
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  radius = std::min(radius, height * 0.5f);
  float straight = height * 0.5f - radius;  // half the length of the cylindrical part
  // The extra ring is there because the equator appears twice, once at each end of the straight
  // part.
  int rings = 2 * capRings + 1;
  Band(b, segments, rings, [&](int j) {
    // Rings 0..capRings walk up the bottom cap, capRings+1..rings up the top one.
    bool top = j > capRings;
    // Stepping back by one gives rings capRings and capRings + 1 the same angle. With capRings =
    // 2, j = 2 and j = 3 both have t at 90 degrees, at y = -straight and +straight, and j = 5 ends
    // at 180. If straight is 0 the two rings coincide and Triangle drops the faces between them.
    int k = top ? j - 1 : j;
    float t = 0.5f * math::kPi * static_cast<float>(k) / static_cast<float>(capRings);  // 0 .. pi
    float ny = -std::cos(t);
    float y = ny * radius + (top ? straight : -straight);
    // v follows the height and not the ring number, so the texture is not stretched over the
    // straight part.
    return std::array<float, 4>{y, std::sin(t) * radius, ny, (y + height * 0.5f) / height};
  });
  return b.Finish("Capsule");
}

// A single sheet facing up, left unclosed and without coarser levels. Two subdivisions give 9
// vertices and 8 triangles.
MeshPtr Primitives::Plane(float width, float depth, int subdivisions) {
  Builder b;
  subdivisions = std::max(1, subdivisions);
  for (int j = 0; j <= subdivisions; ++j)
    for (int i = 0; i <= subdivisions; ++i) {
      float u = static_cast<float>(i) / subdivisions, v = static_cast<float>(j) / subdivisions;
      b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  b.Grid(0, subdivisions, subdivisions);
  return b.Finish("Plane");
}

// Stands upright in the xy plane and faces -z; like the plane, it is left open.
MeshPtr Primitives::Quad(float width, float height) {
  Builder b;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i)
      b.Vertex({(static_cast<float>(i) - 0.5f) * width, (static_cast<float>(j) - 0.5f) * height, 0},
               {0, 0, -1}, {static_cast<float>(i), static_cast<float>(j)});
  b.Grid(0, 1, 1);
  return b.Finish("Quad");
}

MeshPtr Primitives::RoundedBox(Vector3 size, float radius, int segments) {
  segments = std::max(1, segments);
  // The same limit as in RoundedBoxMesh: a unit cube asked for radius 0.8 gets 0.5. A radius of 0
  // makes the error 0 at each level.
  const float round = math::Clamp(radius, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
  return WithLods(segments, 1, [&](int k, float& error) {
    const int s = std::max(1, segments / k);
    // The corner's quarter turn in s steps; its flat faces are exact.
    error = round * ChordError(0.5f * math::kPi / static_cast<float>(s));
    return RoundedBoxMesh(size, radius, s);
  });
}

MeshPtr Primitives::RoundedBoxMesh(Vector3 size, float radius, int segments) {
  Builder b;
  Vector3 h = size * 0.5f;
  radius = math::Clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  segments = std::max(1, segments);
  const Vector3 inner = h - Vector3(radius);
  // Samples along one face axis of half size `half`: the rounded strip at each end is spread
  // evenly in angle (tan), the flat middle is one span.
  auto samples = [&](float half) {
    // With half = 1, radius = 0.5 and 2 segments the samples are -1, -0.707, -0.5, 0.5, 0.707 and
    // 1.
    float flat = half - radius;
    std::vector<float> s;
    for (int k = segments; k >= 1; --k)
      s.push_back(-(flat + radius * std::tan(0.25f * math::kPi * static_cast<float>(k) / segments)));
    s.push_back(-flat);
    // When the rounding takes up the whole side, both ends of the flat part fall on 0 and one
    // sample is enough.
    if (flat > 1e-6f) s.push_back(flat);
    for (int k = 1; k <= segments; ++k)
      s.push_back(flat + radius * std::tan(0.25f * math::kPi * static_cast<float>(k) / segments));
    return s;
  };
  for (const Face& f : kFaces) {
    // The absolute axes pick the matching half size whatever the sign: a `right` of (-1, 0, 0)
    // selects h.x.
    Vector3 ar = glm::abs(f.right), au = glm::abs(f.up), an = glm::abs(f.normal);
    float hr = glm::dot(h, ar), hu = glm::dot(h, au), hn = glm::dot(h, an);
    std::vector<float> sr = samples(hr), su = samples(hu);
    uint32_t first = static_cast<uint32_t>(b.positions.size());
    for (float y : su)
      for (float x : sr) {
        Vector3 p = f.right * x + f.up * y + f.normal * hn;
        // The nearest point of the inner box, which is the full box shrunk by the radius. Pushing
        // out from it by the radius leaves the flat middle in place and bends the rim round. At a
        // shared edge the neighbouring face reaches the same direction, 45 degrees between the two
        // normals, so positions and shading meet.
        Vector3 core = glm::clamp(p, -inner, inner);
        Vector3 dir = radius > 0 ? math::Normalized(p - core) : f.normal;
        // Falls back to the face's normal where no usable direction came out.
        if (glm::length(dir) < 0.5f) dir = f.normal;
        // u and v use the sample's place on the flat face before rounding, so they run from 0 to 1
        // across each face.
        b.Vertex(core + dir * radius, dir, {(x + hr) / (2 * hr), (y + hu) / (2 * hu)});
      }
    b.Grid(first, static_cast<int>(sr.size()) - 1, static_cast<int>(su.size()) - 1);
  }
  return b.Finish("RoundedBox");
}

const MeshPtr& Primitives::Shared(PrimitiveType type) {
  // A reference to the slot itself, so the assignments below fill the cache. All users get the
  // same mesh, and editing it would change each of them; MeshFilter::mesh() gives an object its
  // own copy.
  MeshPtr& m = Engine::Current().System<PrimitiveCache>().meshes[static_cast<int>(type)];
  if (!m) {
    switch (type) {
      case PrimitiveType::Box:
        m = Box();
        break;
      case PrimitiveType::Sphere:
        m = Sphere();
        break;
      case PrimitiveType::Cylinder:
        m = Cylinder();
        break;
      case PrimitiveType::Capsule:
        m = Capsule();
        break;
      case PrimitiveType::Plane:
        m = Plane();
        break;
      case PrimitiveType::Quad:
        m = Quad();
        break;
      case PrimitiveType::RoundedBox:
        m = RoundedBox();
        break;
    }
  }
  return m;
}

GameObject& Primitives::CreateObject(PrimitiveType type, std::string name, MaterialPtr material,
                                     Transform* parent) {
  GameObject& o = GameObject::Create(std::move(name), parent);
  o.AddComponent<MeshFilter>().SetSharedMesh(Shared(type));
  o.AddComponent<MeshRenderer>().SetSharedMaterial(
      material ? std::move(material) : Material::Create("Standard", "Default-Material"));
  return o;
}

}  // namespace engine
