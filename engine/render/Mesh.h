// Triangle geometry for drawing: per-vertex positions, normals and one set of texture coordinates,
// split into sub-meshes with one index list (triangles, three indices each) per material slot.
// Game code builds and edits meshes while the game runs (slicing makes new ones from old); the
// renderer notices every change through version() and uploads again.
//   name  for logs and for fragments named like their source
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/MeshData.h"

namespace engine {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
 public:
  explicit Mesh(std::string name = "") : name(std::move(name)) {}
  static MeshPtr Create(std::string name = "") { return std::make_shared<Mesh>(std::move(name)); }
  // A copy with every vertex and sub-mesh, named "<name> (Instance)".
  MeshPtr Clone() const;

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  // Normals and texture coordinates shorter than the positions are padded (up, zero) when drawn.
  void SetVertices(std::vector<Vector3> positions);
  void SetNormals(std::vector<Vector3> normals);
  void SetUVs(std::vector<Vector2> uv);
  size_t vertexCount() const { return vertices_.size(); }

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Grows with empty sub-meshes or drops the last ones.
  void SetSubMeshCount(int count);
  // Empty for a sub-mesh that does not exist.
  const std::vector<uint32_t>& GetTriangles(int subMesh) const;
  // Every sub-mesh's triangles, in sub-mesh order.
  std::vector<uint32_t> triangles() const;
  // Replaces one sub-mesh's indices, growing the sub-mesh count if needed. Indices past the vertex
  // list or a count that is not a multiple of three are refused with an error.
  bool SetTriangles(std::vector<uint32_t> indices, int subMesh, bool calculateBounds = true);
  size_t triangleCount() const;

  // The box around every vertex, in the mesh's own space.
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) {
    bounds_ = b;
    ++version_;
  }
  void RecalculateBounds();
  // Smooth normals from the triangles, weighted by triangle area (shared vertices blend).
  void RecalculateNormals();
  void Clear();

  // The triangles as the physics world and the navigation bake take them.
  MeshData ToMeshData() const;

  // Rises with every change, so the renderer can tell when to upload again.
  uint64_t version() const { return version_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<std::vector<uint32_t>> subMeshes_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace engine
