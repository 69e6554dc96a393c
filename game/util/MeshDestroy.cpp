/*
 * Shatters an object's mesh into separate physical pieces. DestroyMesh copies the mesh into a
 * PartMesh, Cut runs the slicing passes, and MakeObject turns each final part into a game object.
 * A part is built in the underscore lists and read from the plain ones, with FillArrays moving one
 * to the other. For each plane GenerateMesh is called twice, first for the positive half and then
 * for the negative; the pair shares sides_ and cuts_ on the component, so the second call saves
 * work only when it directly follows the first on the same unchanged part.
 */
#include "game/util/MeshDestroy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 Blend(Vector2 a, Vector2 b, float f) { return a + (b - a) * engine::math::Clamp01(f); }
}  // namespace

IRON_CLASS(MeshDestroy) {
  c.Op("DestroyMesh", &MeshDestroy::DestroyMesh);
  c.Field("edgeSet", &MeshDestroy::edgeSet);
  c.Field("edgeVertex", &MeshDestroy::edgeVertex);
  c.Field("CutCascades", &MeshDestroy::CutCascades);
  c.Field("ExplodeForce", &MeshDestroy::ExplodeForce);
}

void MeshDestroy::PartMesh::AddTriangle(int submesh, const Vector3& vert1, const Vector3& vert2,
                                        const Vector3& vert3, const Vector3& normal1, const Vector3& normal2,
                                        const Vector3& normal3, const Vector2& uv1, const Vector2& uv2,
                                        const Vector2& uv3) {
  // The list of the last call is the usual one: no walk over the lists for it.
  std::vector<int32_t>& list = submesh == lastSubmesh_ && static_cast<size_t>(submesh) < _Triangles.size()
                                   ? _Triangles[static_cast<size_t>(submesh)]
                                   : ListFor(submesh);
  const auto base = static_cast<int32_t>(_Verticies.size());
  list.push_back(base);
  list.push_back(base + 1);
  list.push_back(base + 2);
  _Verticies.push_back(vert1);
  _Verticies.push_back(vert2);
  _Verticies.push_back(vert3);
  _Normals.push_back(normal1);
  _Normals.push_back(normal2);
  _Normals.push_back(normal3);
  _UVs.push_back(uv1);
  _UVs.push_back(uv2);
  _UVs.push_back(uv3);
  if (deferBounds_) return;  // a cut grows the box over all its vertices once it is done
  // Grown as corners, so a long run of triangles does not convert centre and size each time.
  if (!growing_) {
    lo_ = Bounds.min();
    hi_ = Bounds.max();
    growing_ = true;
  }
  lo_ = glm::min(glm::min(lo_, vert1), glm::min(vert2, vert3));
  hi_ = glm::max(glm::max(hi_, vert1), glm::max(vert2, vert3));
}

// Finds or creates the list of a sub-mesh, adding empty lists for the ones skipped, so that list i
// keeps standing for sub-mesh i. The reference lasts until another list is added, since _Triangles
// may then move.
std::vector<int32_t>& MeshDestroy::PartMesh::ListFor(int submesh) {
  while (_Triangles.size() < static_cast<size_t>(submesh) + 1) {
    _Triangles.emplace_back();
    _Triangles.back().reserve(reserve_);
  }
  // Going back to an earlier list interleaves the lists' vertices: no longer in order.
  if (submesh < lastSubmesh_) sequential_ = false;
  lastSubmesh_ = submesh;
  return _Triangles[static_cast<size_t>(submesh)];
}

void MeshDestroy::PartMesh::Grow(Vector3 lo, Vector3 hi) {
  if (!growing_) {
    lo_ = Bounds.min();
    hi_ = Bounds.max();
    growing_ = true;
  }
  lo_ = glm::min(lo_, lo);
  hi_ = glm::max(hi_, hi);
}

// Takes only the vertices from grownUpTo_ on, so it can run after a long run and again at the end
// of a build. Because of the zero start, the box contains the local origin even when the vertices
// lie away from it.
void MeshDestroy::PartMesh::GrowOverVertices() {
  const size_t first = grownUpTo_;
  grownUpTo_ = _Verticies.size();
  if (grownUpTo_ <= first) return;
  const size_t count = grownUpTo_ - first;
  static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are packed floats");
  const float* f = &_Verticies[first].x;
  // Every lane starts at the zero box and keeps its value on ties (and on NaN), exactly as growing
  // one corner at a time does, so the order the corners are met in does not change the box.
  float lo[12] = {}, hi[12] = {};
  size_t done = 0;
#if defined(__GNUC__) || defined(__clang__)
  // Four vertices (twelve floats, three vectors) a step: the one loop of a cut that reads every
  // vertex it wrote, worth the compiler's vector types.
  typedef float F4 __attribute__((vector_size(16)));
  typedef int32_t I4 __attribute__((vector_size(16)));
  auto pick = [](F4 a, F4 b, I4 takeA) { return reinterpret_cast<F4>((reinterpret_cast<I4>(a) & takeA) |
                                                                     (reinterpret_cast<I4>(b) & ~takeA)); };
  F4 l[3] = {}, h[3] = {};
  for (; done + 4 <= count; done += 4, f += 12)
    for (int k = 0; k < 3; ++k) {
      F4 x;
      std::memcpy(&x, f + 4 * k, sizeof x);
      l[k] = pick(x, l[k], x < l[k]);
      h[k] = pick(x, h[k], h[k] < x);
    }
  std::memcpy(lo, l, sizeof lo);
  std::memcpy(hi, h, sizeof hi);
#endif
  Vector3 low(0), high(0);
  // The twelve lanes hold four vertices as x y z x, y z x y, z x y z, so lane k belongs to axis k
  // % 3: lane 4 is the second vertex's y. Without the vector path the lanes are all zero and
  // change nothing.
  for (int k = 0; k < 12; ++k) {
    const int axis = k % 3;
    low[axis] = lo[k] < low[axis] ? lo[k] : low[axis];
    high[axis] = high[axis] < hi[k] ? hi[k] : high[axis];
  }
  for (size_t i = first + done; i < first + count; ++i) {
    low = glm::min(low, _Verticies[i]);
    high = glm::max(high, _Verticies[i]);
  }
  Grow(low, high);
}

void MeshDestroy::PartMesh::AppendGathered(int submesh, const PartMesh& from, const std::vector<int32_t>& corners) {
  const size_t count = corners.size();
  if (count == 0) return;
  std::vector<int32_t>& list = ListFor(submesh);
  const auto base = static_cast<int32_t>(_Verticies.size());
  const size_t had = list.size(), at = _Verticies.size();
  list.resize(had + count);
  _Verticies.resize(at + count);
  _Normals.resize(at + count);
  _UVs.resize(at + count);
  int32_t* index = list.data() + had;
  Vector3* position = _Verticies.data() + at;
  Vector3* normal = _Normals.data() + at;
  Vector2* uv = _UVs.data() + at;
  for (size_t k = 0; k < count; ++k) {
    const auto c = static_cast<size_t>(corners[k]);
    index[k] = base + static_cast<int32_t>(k);
    position[k] = from.Vertices[c];
    normal[k] = from.Normals[c];
    uv[k] = from.UV[c];
  }
  if (deferBounds_) return;
  for (size_t k = 0; k < count; ++k) Grow(position[k], position[k]);
}

// Reads the finished lists of the source part and renumbers for this one: vertices 30..38 appended
// to a part that holds 12 become 12..20.
void MeshDestroy::PartMesh::AppendRun(int submesh, const PartMesh& from, size_t first, size_t count, bool grow) {
  if (count == 0) return;
  std::vector<int32_t>& list = ListFor(submesh);
  const auto base = static_cast<int32_t>(_Verticies.size());
  const size_t had = list.size();
  list.resize(had + count);
  int32_t* out = list.data() + had;
  for (size_t k = 0; k < count; ++k) out[k] = base + static_cast<int32_t>(k);
  const auto at = static_cast<std::ptrdiff_t>(first), end = static_cast<std::ptrdiff_t>(first + count);
  _Verticies.insert(_Verticies.end(), from.Vertices.begin() + at, from.Vertices.begin() + end);
  _Normals.insert(_Normals.end(), from.Normals.begin() + at, from.Normals.begin() + end);
  _UVs.insert(_UVs.end(), from.UV.begin() + at, from.UV.begin() + end);
  // A long run is boxed at once, while it is still in the cache.
  if (deferBounds_ && count >= 192) GrowOverVertices();
  if (!grow || deferBounds_) return;
  if (!growing_) {
    lo_ = Bounds.min();
    hi_ = Bounds.max();
    growing_ = true;
  }
  for (size_t k = first; k < first + count; ++k) {
    lo_ = glm::min(lo_, from.Vertices[k]);
    hi_ = glm::max(hi_, from.Vertices[k]);
  }
}

// Ends a build. The box has to cover the new vertices before this, because GrowOverVertices reads
// _Verticies, which is empty afterwards. A part that got no triangle keeps its zero box.
void MeshDestroy::PartMesh::FillArrays() {
  if (growing_) Bounds.SetMinMax(lo_, hi_);
  growing_ = false;
  // The building lists are done with: hand their storage over rather than copy it.
  Vertices = std::move(_Verticies);
  Normals = std::move(_Normals);
  UV = std::move(_UVs);
  Triangles = std::move(_Triangles);
  _Verticies.clear();
  _Normals.clear();
  _UVs.clear();
  _Triangles.clear();
}

bool MeshDestroy::PartMesh::empty() const { return triangleCount() == 0; }

size_t MeshDestroy::PartMesh::triangleCount() const {
  size_t n = 0;
  for (const auto& list : Triangles) n += list.size() / 3;
  return n;
}

// Copies the source's placement and materials, so it must run before the source is destroyed. Even
// a part without triangles gets an object and is counted in liveFragments_, which keeps the count
// in step with the number MayShatter reckons with.
void MeshDestroy::PartMesh::MakeObject(MeshDestroy& original) {
  engine::GameObject& source = original.gameObject();
  engine::GameObject& g = engine::GameObject::Create(source.name());
  g.transform().SetPosition(source.transform().position());
  g.transform().SetRotation(source.transform().rotation());
  g.transform().SetLocalScale(source.transform().localScale());
  FragmentObject = &g;

  engine::MeshFilter* sourceFilter = source.GetComponent<engine::MeshFilter>();
  auto mesh = engine::Mesh::Create(
      sourceFilter && sourceFilter->sharedMesh() ? sourceFilter->sharedMesh()->name : "");
  mesh->SetVertices(Vertices);
  mesh->SetNormals(Normals);
  mesh->SetUVs(UV);
  mesh->SetSubMeshCount(static_cast<int>(Triangles.size()));
  for (size_t i = 0; i < Triangles.size(); ++i)
    mesh->SetTriangles(std::vector<uint32_t>(Triangles[i].begin(), Triangles[i].end()), static_cast<int>(i),
                       true);
  if (Vertices.empty()) mesh->SetBounds({});
  Bounds = mesh->bounds();

  // Fragments draw with the shattered object's materials themselves: no copy per fragment.
  auto& renderer = g.AddComponent<engine::MeshRenderer>();
  if (auto* sourceRenderer = source.GetComponent<engine::Renderer>())
    renderer.SetSharedMaterials(sourceRenderer->sharedMaterials());
  g.AddComponent<engine::MeshFilter>().SetMesh(mesh);
  // A part the plane missed has no triangles: no hull of no points goes to the physics world.
  if (!empty()) {
    auto& collider = g.AddComponent<engine::MeshCollider>();
    collider.convex = true;
    collider.SetMesh(mesh->ToMeshData());
    g.AddComponent<engine::Rigidbody>();
  }
  MeshDestroy& again = g.AddComponent<MeshDestroy>();
  again.CutCascades = original.CutCascades;
  again.ExplodeForce = original.ExplodeForce;
  again.fragment_ = true;
  ++liveFragments_;
}

// Clearing the flag keeps a repeated call from lowering the count twice.
void MeshDestroy::OnDestroy() {
  if (fragment_) --liveFragments_;
  fragment_ = false;
}

void MeshDestroy::Update() {
  // The primary pointer: the mouse's first button, or on a touch screen any finger coming down.
  bool pressed = engine::Input::GetMouseButtonDown(0);
  for (int i = 0; !pressed && i < engine::Input::touchCount(); ++i)
    pressed = engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
  if (pressed) DestroyMesh();
}

// The part keeps sequential_ false, because a mesh may share vertices between triangles. The first
// pass therefore reads the index lists; later passes can go triangle by triangle.
MeshDestroy::PartMesh MeshDestroy::FromMesh(engine::Mesh& mesh) {
  mesh.RecalculateBounds();
  PartMesh part;
  part.UV = mesh.uv();
  part.Vertices = mesh.vertices();
  part.Normals = mesh.normals();
  // Every vertex needs a normal and a texture coordinate; pad what the mesh lacks.
  part.UV.resize(part.Vertices.size(), Vector2(0, 0));
  part.Normals.resize(part.Vertices.size(), Vector3(0, 1, 0));
  for (int i = 0; i < mesh.subMeshCount(); ++i) {
    const std::vector<uint32_t>& list = mesh.GetTriangles(i);
    part.Triangles.emplace_back(list.begin(), list.end());
  }
  part.Bounds = mesh.bounds();
  return part;
}

// Each pass replaces every part by its two halves: three passes make 2, 4, then 8 parts and use 1
// + 2 + 4 = 7 planes. With CutCascades at 0 or below, the first part comes back whole.
std::vector<MeshDestroy::PartMesh> MeshDestroy::Cut(PartMesh first, std::vector<engine::Plane>* planes) {
  std::vector<PartMesh> parts;
  parts.push_back(std::move(first));
  std::vector<PartMesh> subParts;
  for (int32_t c = 0; c < CutCascades; ++c) {
    for (const PartMesh& part : parts) {
      engine::Bounds bounds = part.Bounds;
      bounds.extents += Vector3(0.25f);  // 0.5 larger in every dimension
      const Vector3 lo = bounds.min(), hi = bounds.max();
      // The point may fall in the added margin, so a plane can miss the part. One half is then
      // everything and the other is empty, and the empty one is still split in later passes.
      const Vector3 point(engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y),
                          engine::Random::Range(lo.z, hi.z));
      const engine::Plane plane(engine::Random::onUnitSphere(), point);
      if (planes) planes->push_back(plane);
      // The first call records sides and cut points and the second reads them. The parts stay
      // untouched between the two, since the record is recognised by the address of the part's
      // vertices.
      subParts.push_back(GenerateMesh(part, plane, true));
      subParts.push_back(GenerateMesh(part, plane, false));
    }
    parts = std::move(subParts);
    subParts.clear();
  }
  return parts;
}

bool MeshDestroy::MayShatter(const engine::Mesh& mesh) const {
  // The absolute scale keeps a mirrored object, with a negative scale, from measuring as too
  // small.
  const Vector3 size = mesh.bounds().size() * glm::abs(transform().lossyScale());
  if (std::max({size.x, size.y, size.z}) < kMinFragmentSize) return false;
  // 2 to the power CutCascades new fragments, this one gone if it was a fragment itself.
  const int32_t passes = std::clamp(CutCascades, 0, 16);
  const int64_t after = static_cast<int64_t>(liveFragments_) + (int64_t{1} << passes) - (fragment_ ? 1 : 0);
  if (after > kMaxFragments) {
    // Shared by all instances: one press can refuse many objects in the same frame, and they leave
    // a single log line.
    static uint64_t loggedFrame = UINT64_MAX;
    if (loggedFrame != engine::Time::frameCount()) {
      loggedFrame = engine::Time::frameCount();
      engine::log::Info("MeshDestroy: ", liveFragments_, " fragments alive; '", gameObject().name(),
                        "' and the rest stay whole (at most ", kMaxFragments, ")");
    }
    return false;
  }
  return true;
}

void MeshDestroy::DestroyMesh() {
  // Keeps a second call, made while the object is still waiting to be removed, from shattering it
  // again.
  if (gameObject().destroyPending()) return;
  engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
  if (!filter || !filter->sharedMesh()) {
    engine::log::Warning("MeshDestroy on '", gameObject().name(), "': no mesh to shatter");
    return;
  }
  engine::Mesh& mesh = *filter->mesh();
  mesh.RecalculateBounds();
  if (!MayShatter(mesh)) return;

  std::vector<PartMesh> parts = Cut(FromMesh(mesh));
  const Vector3 at = transform().position();
  // MakeObject comes first because it creates the body and sets the final Bounds. Parts without
  // triangles have no body and get no push. A box centre of (0.5, 0, 0) with ExplodeForce 200
  // gives a force of (100, 0, 0).
  for (PartMesh& part : parts) {
    part.MakeObject(*this);
    if (engine::GameObject* g = part.FragmentObject.Get())
      if (auto* body = g->GetComponent<engine::Rigidbody>())
        body->AddForceAtPosition(part.Bounds.center * ExplodeForce, at);
  }
  engine::Destroy(gameObject());
}

// Fills sides_ in one of two layouts, told apart by sidesByTriangle_: a byte per triangle when the
// vertices run in order, otherwise a byte per vertex. The pointer, count and plane stored here are
// the key by which GenerateMesh recognises the second call of a pair.
void MeshDestroy::Classify(const PartMesh& original, const engine::Plane& plane) {
  const std::vector<Vector3>& v = original.Vertices;
  sidesOf_ = v.data();
  sidesCount_ = v.size();
  sidesPlane_ = plane;
  // A part a cut built reads as triangles 3t..3t+2; check the lists' ends still say so.
  bool byTriangle = original.sequential_ && v.size() % 3 == 0;
  size_t next = 0;
  for (size_t i = 0; byTriangle && i < original.Triangles.size(); ++i) {
    const std::vector<int32_t>& list = original.Triangles[i];
    if (list.empty()) continue;
    // Only the ends of each list are compared; sequential_ vouches for what lies between. Lists of
    // 6 and 3 indices must run 0..5 and 6..8 in a part of 9 vertices.
    byTriangle = list.size() % 3 == 0 && list.front() == static_cast<int32_t>(next) &&
                 list.back() == static_cast<int32_t>(next + list.size() - 1);
    next += list.size();
  }
  sidesByTriangle_ = byTriangle && next == v.size();
  if (!sidesByTriangle_) {
    sides_.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) sides_[i] = plane.GetSide(v[i]) ? 1 : 0;
    return;
  }
  const size_t triangles = v.size() / 3;
  sides_.resize(triangles);
  for (size_t t = 0; t < triangles; ++t) {
    const Vector3* p = &v[3 * t];
    // Corners 0 and 2 on the positive side give 1 + 4 = 5; 7 and 0 mean the plane does not cut the
    // triangle.
    sides_[t] = static_cast<uint8_t>((plane.GetSide(p[0]) ? 1u : 0u) | (plane.GetSide(p[1]) ? 2u : 0u) |
                                     (plane.GetSide(p[2]) ? 4u : 0u));
  }
}

void MeshDestroy::CutTriangle(int sub, PartMesh& partMesh, const PartMesh& original, const engine::Plane& plane,
                              bool left, const std::array<int32_t, 3>& corner, const std::array<bool, 3>& side,
                              int in) {
  const std::vector<Vector3>& v = original.Vertices;
  const std::vector<Vector3>& n = original.Normals;
  const std::vector<Vector2>& uv = original.UV;
  // The lone corner is the one whose side differs from the other two: flags {false, true, false}
  // give s = 1, k1 = 2, k2 = 0, which preserves the winding. The other half has every flag
  // inverted and finds the same s, so its cut points can be reused.
  const int s = side[1] == side[2] ? 0 : (side[0] == side[2] ? 1 : 2);
  const int k1 = (s + 1) % 3, k2 = (s + 2) % 3;
  const size_t ps = static_cast<size_t>(corner[s]), p1 = static_cast<size_t>(corner[k1]),
               p2 = static_cast<size_t>(corner[k2]);

  CutPoints* cache = nullptr;
  // Both halves meet the cut triangles in the same order, so the records are matched by position
  // alone. Skipping a triangle for one half only would shift every record after it. If the records
  // run out, cache stays null and the points are worked out afresh.
  if (cutsRecorded_) {
    if (cutsRead_ < cuts_.size()) cache = &cuts_[cutsRead_++];
  } else {
    cuts_.emplace_back();
    cache = &cuts_.back();
  }
  if (cutsRecorded_ && cache) {
    // The left half is the positive side, so its cut face looks against the plane's normal, out of
    // the piece; the right half's looks along it.
    AddCapEdge(sub, partMesh, left ? -plane.normal : plane.normal, cache->cut1, cache->cut2, cache->uv1, cache->uv2,
               cache);
    if (in == 1) {
      partMesh.AddTriangle(sub, v[ps], cache->cut1, cache->cut2, n[ps], cache->normal1, cache->normal2, uv[ps],
                           cache->uv1, cache->uv2);
    } else {
      // Two kept corners leave a quad cut1, p1, p2, cut2, split from cut1 to p2 into two triangles
      // with the source's winding.
      partMesh.AddTriangle(sub, cache->cut1, v[p1], v[p2], cache->normal1, n[p1], n[p2], cache->uv1, uv[p1],
                           uv[p2]);
      partMesh.AddTriangle(sub, cache->cut1, v[p2], cache->cut2, cache->normal1, n[p2], cache->normal2, cache->uv1,
                           uv[p2], cache->uv2);
    }
    return;
  }

  // Where the edges from the lone corner cross the plane, and the blends there.
  auto cross = [&](size_t to, Vector3& point, Vector3& normal, Vector2& texture) {
    // The ray direction has unit length, so d is a distance: a crossing 0.5 along an edge of
    // length 2 gives f = 0.25, and texture and normal are blended a quarter of the way.
    const Vector3 edge = v[to] - v[ps];
    const float length = glm::length(edge);
    float d = 0;
    if (length > 0) plane.Raycast(v[ps], edge / length, d);
    const float f = length > 0 ? d / length : 0;  // a zero-length edge cuts at its corner
    point = length > 0 ? v[ps] + edge / length * d : v[ps];
    texture = Blend(uv[ps], uv[to], f);
    normal = engine::math::Lerp(n[ps], n[to], f);
  };
  Vector3 cut1, cut2, normal1, normal2;
  Vector2 uv1, uv2;
  cross(p1, cut1, normal1, uv1);
  cross(p2, cut2, normal2, uv2);
  // Stored before AddCapEdge, which writes the cap plane into the record's edge; storing
  // afterwards would overwrite it with a default plane.
  if (cache) *cache = {cut1, cut2, normal1, normal2, uv1, uv2, {}};

  AddCapEdge(sub, partMesh, left ? -plane.normal : plane.normal, cut1, cut2, uv1, uv2, cache);

  // Must build the same triangles as the branch that replays a record above, or the two halves
  // stop matching.
  if (in == 1) {
    partMesh.AddTriangle(sub, v[ps], cut1, cut2, n[ps], normal1, normal2, uv[ps], uv1, uv2);
  } else {
    partMesh.AddTriangle(sub, cut1, v[p1], v[p2], normal1, n[p1], n[p2], uv1, uv[p1], uv[p2]);
    partMesh.AddTriangle(sub, cut1, v[p2], cut2, normal1, n[p2], normal2, uv1, uv[p2], uv2);
  }
}

MeshDestroy::PartMesh MeshDestroy::GenerateMesh(const PartMesh& original, const engine::Plane& plane,
                                                bool left) {
  PartMesh partMesh;
  partMesh.sequential_ = true;
  partMesh.deferBounds_ = true;
  // Room for the whole source on either side (three vertices a triangle, however many the source
  // shares): growing the lists costs more than the cutting.
  size_t indices = 0, longest = 0;
  for (const auto& list : original.Triangles) {
    indices += list.size();
    longest = std::max(longest, list.size());
  }
  partMesh.reserve_ = longest;
  partMesh._Verticies.reserve(indices);
  partMesh._Normals.reserve(indices);
  partMesh._UVs.reserve(indices);
  const std::vector<Vector3>& v = original.Vertices;
  const auto count = static_cast<int32_t>(v.size());
  std::array<bool, 3> side{};
  std::array<int32_t, 3> corner{};
  // Sides once for both halves: the second call of a pair reuses the first's.
  const bool reuse = sidesOf_ == v.data() && sidesCount_ == v.size() && sidesPlane_.normal == plane.normal &&
                     sidesPlane_.distance == plane.distance;
  if (reuse) {
    // A record serves one reuse. Clearing the pointer makes the next call classify afresh, even if
    // another part's vertices land at the same address.
    sidesOf_ = nullptr;
    cutsRecorded_ = true;
  } else {
    Classify(original, plane);
    cuts_.clear();
    cutsRecorded_ = false;
  }
  cutsRead_ = 0;
  const uint8_t want = left ? 1 : 0;

  if (sidesByTriangle_) {
    // Triangle t is vertices 3t..3t+2: no index lists to read. Runs of whole triangles are copied
    // as one block and runs of dropped ones skipped, found eight triangles at a time.
    const uint8_t* bits = sides_.data();
    const uint8_t whole = left ? 7 : 0, none = left ? 0 : 7;
    auto runEnd = [bits](size_t t, size_t last, uint8_t value) {
      // Spreads the value over eight bytes, so 7 becomes 0x0707070707070707 and one comparison
      // covers eight triangles; the second loop finishes byte by byte. The memcpy is there because
      // bits + t need not be aligned.
      const uint64_t eight = 0x0101010101010101ull * value;
      for (uint64_t word; t + 8 <= last; t += 8) {
        std::memcpy(&word, bits + t, sizeof word);
        if (word != eight) break;
      }
      while (t < last && bits[t] == value) ++t;
      return t;
    };
    size_t t = 0;
    for (size_t i = 0; i < original.Triangles.size(); ++i) {
      const int sub = static_cast<int>(i);
      const size_t last = t + original.Triangles[i].size() / 3;
      // Each sub-mesh closes its cut with its own fan of cap triangles, so the anchor is forgotten
      // between lists.
      edgeSet = false;
      while (t < last) {
        size_t end = runEnd(t, last, whole);
        if (end > t) {
          partMesh.AppendRun(sub, original, 3 * t, 3 * (end - t), false);
          t = end;
          continue;
        }
        end = runEnd(t, last, none);
        if (end > t) {
          t = end;
          continue;
        }
        // Neither run moved, so the plane cuts this triangle. The right half flips the bits: 5
        // becomes 2, so it keeps corner 1 where the left half keeps corners 0 and 2.
        const uint8_t kept = static_cast<uint8_t>(left ? bits[t] : bits[t] ^ 7);
        const auto a = static_cast<int32_t>(3 * t);
        corner = {a, a + 1, a + 2};
        side = {(kept & 1) != 0, (kept & 2) != 0, (kept & 4) != 0};
        CutTriangle(sub, partMesh, original, plane, left, corner, side, side[0] + side[1] + side[2]);
        ++t;
      }
    }
    partMesh.deferBounds_ = false;
    partMesh.GrowOverVertices();
    partMesh.FillArrays();
    return partMesh;
  }

  for (size_t i = 0; i < original.Triangles.size(); ++i) {
    const std::vector<int32_t>& triangles = original.Triangles[i];
    const int sub = static_cast<int>(i);
    edgeSet = false;
    // Whole triangles kept one after another over consecutive vertices are copied as one run;
    // other whole ones are gathered corner by corner, a batch at a time.
    size_t runFirst = 0, runCount = 0;
    gather_.clear();
    // The run and gather_ are never both filled, since each is flushed before the other starts, so
    // the order in here cannot swap triangles.
    auto flush = [&] {
      partMesh.AppendRun(sub, original, runFirst, runCount);
      runCount = 0;
      partMesh.AppendGathered(sub, original, gather_);
      gather_.clear();
    };
    for (size_t j = 0; j + 2 < triangles.size(); j += 3) {
      corner = {triangles[j], triangles[j + 1], triangles[j + 2]};
      // The test ignores the side, so both halves skip the same triangles and the cut records stay
      // aligned.
      if (corner[0] < 0 || corner[0] >= count || corner[1] < 0 || corner[1] >= count || corner[2] < 0 ||
          corner[2] >= count)
        continue;  // an index past the vertices: the triangle cannot be read
      int in = 0;
      for (int k = 0; k < 3; ++k) {
        side[k] = sides_[static_cast<size_t>(corner[k])] == want;
        in += side[k] ? 1 : 0;
      }
      if (in == 0) continue;
      const size_t a = static_cast<size_t>(corner[0]), b = static_cast<size_t>(corner[1]),
                   c = static_cast<size_t>(corner[2]);
      if (in == 3) {
        if (b == a + 1 && c == a + 2) {
          // After a run over vertices 0..5, a triangle at 6 extends it, while one at 9 flushes it
          // and starts a new run.
          if (!gather_.empty() || (runCount > 0 && a != runFirst + runCount)) flush();
          if (runCount == 0) runFirst = a;
          runCount += 3;
        } else {
          if (runCount > 0) flush();
          gather_.insert(gather_.end(), {corner[0], corner[1], corner[2]});
        }
        continue;
      }
      flush();
      CutTriangle(sub, partMesh, original, plane, left, corner, side, in);
    }
    // The last run or batch is still waiting here and would be lost when the next list resets
    // both.
    flush();
  }
  partMesh.deferBounds_ = false;
  partMesh.GrowOverVertices();
  partMesh.FillArrays();
  return partMesh;
}

void MeshDestroy::AddEdge(int subMesh, PartMesh& partMesh, Vector3 normal, Vector3 vertex1, Vector3 vertex2,
                          Vector2 uv1, Vector2 uv2) {
  AddCapEdge(subMesh, partMesh, normal, vertex1, vertex2, uv1, uv2, nullptr);
}

// Closes the cut as a fan: the first edge of a sub-mesh only leaves its vertex1 as the anchor, and
// each later edge gives a triangle from the anchor to its two points. The first edge's own
// triangle would have no area, since the anchor is one of its ends; four edges give three
// triangles.
void MeshDestroy::AddCapEdge(int subMesh, PartMesh& partMesh, Vector3 normal, Vector3 vertex1, Vector3 vertex2,
                             Vector2 uv1, Vector2 uv2, CutPoints* cache) {
  if (!edgeSet) {
    edgeSet = true;
    edgeVertex = vertex1;
    edgeUV = uv1;
    return;
  }
  // The anchor and both cut points are the same for the two halves, so is the plane through them.
  if (cache && cutsRecorded_)
    edgePlane = cache->edge;
  else
    edgePlane.Set3Points(edgeVertex, vertex1, vertex2);
  if (cache && !cutsRecorded_) cache->edge = edgePlane;
  // The plane's normal follows the winding anchor, vertex1, vertex2. If a step along the wanted
  // normal does not land on its positive side, the two points are swapped, so one stored plane
  // serves both halves with their opposite normals.
  const bool facing = edgePlane.GetSide(edgeVertex + normal);
  partMesh.AddTriangle(subMesh, edgeVertex, facing ? vertex1 : vertex2, facing ? vertex2 : vertex1, normal,
                       normal, normal, edgeUV, uv1, uv2);
}
