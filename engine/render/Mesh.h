// Triangle geometry for drawing: per-vertex positions, normals and one set of texture coordinates,
// split into sub-meshes with one index list (triangles, three indices each) per material slot.
// Game code builds and edits meshes while the game runs (slicing makes new ones from old); the
// renderer notices every change through version() and uploads again.
//   name  for logs and for fragments named like their source
//
// A mesh may carry coarser stand-ins of itself (levels of detail) for when it covers few pixels,
// and say that it is closed. Both describe the mesh as it was made: any edit drops them.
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

// A coarser version of a mesh, with the same sub-meshes. `error` is how far, in the mesh's own
// metres, its surface may stray from the true shape.
struct MeshLod {
  MeshPtr mesh;
  float error = 0;
};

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

  // Coarser levels, finest first; `error` is this mesh's own (0 for an exact shape).
  const std::vector<MeshLod>& lods() const { return lods_; }
  float error() const { return error_; }
  void SetLods(float ownError, std::vector<MeshLod> coarser);
  // Every edge is shared by two faces of opposite turn, so from any side only the faces turned
  // towards the viewer are seen first (the shadow pass may skip front faces). Open surfaces
  // (a plane, a quad, a slice) say false, as does any mesh once it is edited.
  bool closed() const { return closed_; }
  void SetClosed(bool closed) { closed_ = closed; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<std::vector<uint32_t>> subMeshes_;
  Bounds bounds_;
  uint64_t version_ = 1;
  std::vector<MeshLod> lods_;
  float error_ = 0;
  bool closed_ = false;

  // Called by every edit: what was said of the mesh as made no longer holds.
  void Edited();
};

}  // namespace engine
