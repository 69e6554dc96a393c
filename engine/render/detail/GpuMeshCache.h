// The GPU copies of the meshes being drawn: one vertex array per mesh, uploaded again when the
// mesh's version changes and freed once nothing holds the mesh any more.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/detail/Gl.h"

namespace engine::render {

// Vertex attribute slots shared by the scene shaders.
enum Attribute : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kModel0 = 3,  // .. 6: the model matrix columns
  kColor = 7,
  kTexST = 8,
  kParams = 9,
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::vector<uint32_t> firstIndex, indexCount;  // per sub-mesh
  uint64_t version = 0;
  std::weak_ptr<const Mesh> source;
};

class GpuMeshCache {
 public:
  ~GpuMeshCache() { Release(); }
  // Uploads the mesh if it is new or changed; null for a mesh with nothing to draw.
  GpuMesh* Get(const MeshPtr& mesh);
  // Frees the copies of meshes that no longer exist.
  void Sweep();
  void Release();
  size_t size() const { return meshes_.size(); }
  // Uploads so far, for the frame's counts.
  int uploads() const { return uploads_; }

 private:
  static void Free(GpuMesh& m);
  static bool Upload(const Mesh& mesh, GpuMesh& m);
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  int uploads_ = 0;
};

}  // namespace engine::render
