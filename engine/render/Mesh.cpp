/*
 * Every setter here except SetLods, like Clear and the two Recalculate methods, ends in Edited,
 * which raises the version and drops the levels of detail, the error and the closed flag.
 * Positions therefore go in first, then triangles, which are checked against them, and SetLods and
 * SetClosed come last. Refused triangles are logged and leave the mesh as it was.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

// Vertex and index lists are duplicated, but the levels of detail are shared pointers, so both
// meshes refer to the same coarser ones until either is edited.
MeshPtr Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>(*this);
  copy->name = name + " (Instance)";
  copy->version_ = 1;
  return copy;
}

void Mesh::Edited() {
  ++version_;
  lods_.clear();
  error_ = 0;
  closed_ = false;
}

// Must follow the last edit, since Edited would clear the list again. The version does not change
// here.
void Mesh::SetLods(float ownError, std::vector<MeshLod> coarser) {
  error_ = ownError;
  lods_ = std::move(coarser);
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
  vertices_ = std::move(positions);
  Edited();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Edited();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Edited();
}

void Mesh::SetSubMeshCount(int count) {
  subMeshes_.resize(static_cast<size_t>(std::max(0, count)));
  Edited();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<uint32_t> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
  std::vector<uint32_t> all;
  for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh, bool calculateBounds) {
  if (subMesh < 0) {
    log::Error("mesh '", name, "': sub-mesh ", subMesh, " does not exist");
    return false;
  }
  if (indices.size() % 3 != 0) {
    log::Error("mesh '", name, "': ", indices.size(), " indices for sub-mesh ", subMesh,
               " is not a whole number of triangles");
    return false;
  }
  // The whole list is checked before anything changes: with 8 vertices, index 7 passes and 8 is
  // refused.
  for (uint32_t i : indices)
    if (i >= vertices_.size()) {
      log::Error("mesh '", name, "': index ", i, " in sub-mesh ", subMesh, " is past the ", vertices_.size(),
                 " vertices");
      return false;
    }
  // Skipped sub-meshes are created empty: asking for 2 on a mesh with none gives three.
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  if (calculateBounds) RecalculateBounds();
  Edited();
  return true;
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& s : subMeshes_) n += s.size() / 3;
  return n;
}

void Mesh::RecalculateBounds() {
  Bounds b;
  if (!vertices_.empty()) {
    // Starting from a vertex and not from zero keeps the origin out of the box: x values 5 and 7
    // give 5 to 7.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    b.SetMinMax(lo, hi);
  }
  bounds_ = b;
  Edited();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3(0));
  for (const auto& s : subMeshes_)
    for (size_t t = 0; t + 2 < s.size(); t += 3) {
      const Vector3 &a = vertices_[s[t]], &b = vertices_[s[t + 1]], &c = vertices_[s[t + 2]];
      // Unnormalised: longer for larger triangles, so big faces weigh more.
      Vector3 face = glm::cross(b - a, c - a);
      n[s[t]] += face;
      n[s[t + 1]] += face;
      n[s[t + 2]] += face;
    }
  // A vertex that no triangle uses, or whose faces cancel out, has a sum near zero that cannot be
  // normalised, so it points up.
  for (Vector3& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : Vector3(0, 1, 0);
  normals_ = std::move(n);
  Edited();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  subMeshes_.clear();
  bounds_ = Bounds();
  Edited();
}

MeshData Mesh::ToMeshData() const {
  MeshData d;
  d.positions = vertices_;
  d.indices = triangles();
  return d;
}

}  // namespace engine
