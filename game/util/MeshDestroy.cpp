#include "game/util/MeshDestroy.h"

#include <algorithm>
#include <array>
#include <cmath>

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
  while (_Triangles.size() < static_cast<size_t>(submesh) + 1) {
    _Triangles.emplace_back();
    _Triangles.back().reserve(reserve_);
  }
  std::vector<int32_t>& list = _Triangles[static_cast<size_t>(submesh)];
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
  // Grown as corners, so a long run of triangles does not convert centre and size each time.
  if (!growing_) {
    lo_ = Bounds.min();
    hi_ = Bounds.max();
    growing_ = true;
  }
  lo_ = glm::min(glm::min(lo_, vert1), glm::min(vert2, vert3));
  hi_ = glm::max(glm::max(hi_, vert1), glm::max(vert2, vert3));
}

void MeshDestroy::PartMesh::AppendRun(int submesh, const PartMesh& from, size_t first, size_t count) {
  if (count == 0) return;
  while (_Triangles.size() < static_cast<size_t>(submesh) + 1) {
    _Triangles.emplace_back();
    _Triangles.back().reserve(reserve_);
  }
  std::vector<int32_t>& list = _Triangles[static_cast<size_t>(submesh)];
  const auto base = static_cast<int32_t>(_Verticies.size());
  for (size_t k = 0; k < count; ++k) list.push_back(base + static_cast<int32_t>(k));
  const auto at = static_cast<std::ptrdiff_t>(first), end = static_cast<std::ptrdiff_t>(first + count);
  _Verticies.insert(_Verticies.end(), from.Vertices.begin() + at, from.Vertices.begin() + end);
  _Normals.insert(_Normals.end(), from.Normals.begin() + at, from.Normals.begin() + end);
  _UVs.insert(_UVs.end(), from.UV.begin() + at, from.UV.begin() + end);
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

std::vector<MeshDestroy::PartMesh> MeshDestroy::Cut(PartMesh first, std::vector<engine::Plane>* planes) {
  std::vector<PartMesh> parts;
  parts.push_back(std::move(first));
  std::vector<PartMesh> subParts;
  for (int32_t c = 0; c < CutCascades; ++c) {
    for (const PartMesh& part : parts) {
      engine::Bounds bounds = part.Bounds;
      bounds.extents += Vector3(0.25f);  // 0.5 larger in every dimension
      const Vector3 lo = bounds.min(), hi = bounds.max();
      const Vector3 point(engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y),
                          engine::Random::Range(lo.z, hi.z));
      const engine::Plane plane(engine::Random::onUnitSphere(), point);
      if (planes) planes->push_back(plane);
      subParts.push_back(GenerateMesh(part, plane, true));
      subParts.push_back(GenerateMesh(part, plane, false));
    }
    parts = std::move(subParts);
    subParts.clear();
  }
  return parts;
}

bool MeshDestroy::MayShatter(const engine::Mesh& mesh) const {
  const Vector3 size = mesh.bounds().size() * glm::abs(transform().lossyScale());
  if (std::max({size.x, size.y, size.z}) < kMinFragmentSize) return false;
  // 2 to the power CutCascades new fragments, this one gone if it was a fragment itself.
  const int32_t passes = std::clamp(CutCascades, 0, 16);
  const int64_t after = static_cast<int64_t>(liveFragments_) + (int64_t{1} << passes) - (fragment_ ? 1 : 0);
  if (after > kMaxFragments) {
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
  for (PartMesh& part : parts) {
    part.MakeObject(*this);
    if (engine::GameObject* g = part.FragmentObject.Get())
      if (auto* body = g->GetComponent<engine::Rigidbody>())
        body->AddForceAtPosition(part.Bounds.center * ExplodeForce, at);
  }
  engine::Destroy(gameObject());
}

MeshDestroy::PartMesh MeshDestroy::GenerateMesh(const PartMesh& original, const engine::Plane& plane,
                                                bool left) {
  PartMesh partMesh;
  // Room for the whole source on either side: growing the lists costs more than the cutting.
  partMesh.reserve_ = original.Vertices.size();
  partMesh._Verticies.reserve(original.Vertices.size());
  partMesh._Normals.reserve(original.Vertices.size());
  partMesh._UVs.reserve(original.Vertices.size());
  const std::vector<Vector3>& v = original.Vertices;
  const std::vector<Vector3>& n = original.Normals;
  const std::vector<Vector2>& uv = original.UV;
  const auto count = static_cast<int32_t>(v.size());
  std::array<bool, 3> side{};
  std::array<int32_t, 3> corner{};
  // Sides per vertex once for both halves: the second call of a pair reuses the first's.
  const bool reuse = sidesOf_ == v.data() && sidesCount_ == v.size() && sidesPlane_.normal == plane.normal &&
                     sidesPlane_.distance == plane.distance;
  if (reuse) {
    sidesOf_ = nullptr;
  } else {
    sides_.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) sides_[i] = plane.GetSide(v[i]) ? 1 : 0;
    sidesOf_ = v.data();
    sidesCount_ = v.size();
    sidesPlane_ = plane;
  }
  const uint8_t want = left ? 1 : 0;

  for (size_t i = 0; i < original.Triangles.size(); ++i) {
    const std::vector<int32_t>& triangles = original.Triangles[i];
    const int sub = static_cast<int>(i);
    edgeSet = false;
    // Whole triangles kept one after another over consecutive vertices (every pass after the
    // first reads parts whose vertices are never shared) are copied as one run.
    size_t runFirst = 0, runCount = 0;
    auto flush = [&] {
      partMesh.AppendRun(sub, original, runFirst, runCount);
      runCount = 0;
    };
    for (size_t j = 0; j + 2 < triangles.size(); j += 3) {
      corner = {triangles[j], triangles[j + 1], triangles[j + 2]};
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
          if (runCount > 0 && a != runFirst + runCount) flush();
          if (runCount == 0) runFirst = a;
          runCount += 3;
        } else {
          flush();
          partMesh.AddTriangle(sub, v[a], v[b], v[c], n[a], n[b], n[c], uv[a], uv[b], uv[c]);
        }
        continue;
      }
      flush();
      const int s = side[1] == side[2] ? 0 : (side[0] == side[2] ? 1 : 2);
      const int k1 = (s + 1) % 3, k2 = (s + 2) % 3;
      const size_t ps = static_cast<size_t>(corner[s]), p1 = static_cast<size_t>(corner[k1]),
                   p2 = static_cast<size_t>(corner[k2]);

      // Where the edges from the lone corner cross the plane, and the blends there.
      auto cross = [&](size_t to, Vector3& point, Vector3& normal, Vector2& texture) {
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

      AddEdge(sub, partMesh, left ? -plane.normal : plane.normal, cut1, cut2, uv1, uv2);

      if (in == 1) {
        partMesh.AddTriangle(sub, v[ps], cut1, cut2, n[ps], normal1, normal2, uv[ps], uv1, uv2);
      } else {
        partMesh.AddTriangle(sub, cut1, v[p1], v[p2], normal1, n[p1], n[p2], uv1, uv[p1], uv[p2]);
        partMesh.AddTriangle(sub, cut1, v[p2], cut2, normal1, n[p2], normal2, uv1, uv[p2], uv2);
      }
    }
    flush();
  }
  partMesh.FillArrays();
  return partMesh;
}

void MeshDestroy::AddEdge(int subMesh, PartMesh& partMesh, Vector3 normal, Vector3 vertex1, Vector3 vertex2,
                          Vector2 uv1, Vector2 uv2) {
  if (!edgeSet) {
    edgeSet = true;
    edgeVertex = vertex1;
    edgeUV = uv1;
    return;
  }
  edgePlane.Set3Points(edgeVertex, vertex1, vertex2);
  const bool facing = edgePlane.GetSide(edgeVertex + normal);
  partMesh.AddTriangle(subMesh, edgeVertex, facing ? vertex1 : vertex2, facing ? vertex2 : vertex1, normal,
                       normal, normal, edgeUV, uv1, uv2);
}
