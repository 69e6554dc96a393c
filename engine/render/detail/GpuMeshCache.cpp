/*
 * Turns meshes into vertex arrays with interleaved vertices and one joined index list, and keeps
 * them by mesh address. Get is the way in: it compares the entry's weak reference and version with
 * the mesh and uploads only on a difference. Sweep drops entries whose mesh has died, while
 * Release drops them all and needs the GL context still current; after it the destructor finds
 * nothing left to delete.
 */
#include "engine/render/detail/GpuMeshCache.h"

#include "engine/render/DrawQueue.h"

namespace engine::render {

namespace {
// Eight tightly packed floats, 32 bytes; the attribute offsets 0, 12 and 24 in Upload depend on
// this order.
struct PackedVertex {
  float position[3];
  float normal[3];
  float uv[2];
};
}  // namespace

void GpuMeshCache::Free(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  m.vao = m.vbo = m.ibo = 0;
}

bool GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& m) {
  const auto& pos = mesh.vertices();
  const auto& nor = mesh.normals();
  const auto& uv = mesh.uv();
  std::vector<PackedVertex> vertices(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    PackedVertex& v = vertices[i];
    // Missing normals point up and missing uvs are zero, so the shorter lists are never read past
    // their end.
    Vector3 n = i < nor.size() ? nor[i] : Vector3(0, 1, 0);
    Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
    v = {{pos[i].x, pos[i].y, pos[i].z}, {n.x, n.y, n.z}, {t.x, t.y}};
  }
  std::vector<uint32_t> indices;
  m.firstIndex.clear();
  m.indexCount.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tri = mesh.GetTriangles(s);
    // Counted in indices, not bytes: sub-meshes of 6 and 3 indices start at 0 and 6.
    m.firstIndex.push_back(static_cast<uint32_t>(indices.size()));
    m.indexCount.push_back(static_cast<uint32_t>(tri.size()));
    indices.insert(indices.end(), tri.begin(), tri.end());
  }
  if (vertices.empty() || indices.empty()) return false;

  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    // The per-instance slots get their buffer and offset at each draw.
    for (GLuint a = kModel0; a <= kParams; ++a) {
      glEnableVertexAttribArray(a);
      // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
      glVertexAttribDivisor(a, 1);
    }
    // The vertex array records this binding, so it must be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  } else {
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Unbinding keeps a later index buffer binding from replacing the one recorded here.
  glBindVertexArray(0);
  return true;
}

GpuMesh* GpuMeshCache::Get(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  GpuMesh& m = meshes_[mesh.get()];
  // The same address may now hold a different mesh: start over.
  if (m.source.lock() != mesh) {
    Free(m);
    m = GpuMesh();
    m.source = mesh;
  }
  if (m.version != mesh->version()) {
    m.version = mesh->version();
    ++uploads_;
    // An emptied mesh may still have a vertex array from before, so zero counts make it draw
    // nothing. The version is already stored, so the upload isn't tried again until the mesh
    // changes.
    if (!Upload(*mesh, m)) m.indexCount.assign(m.indexCount.size(), 0);
  }
  return m.vao ? &m : nullptr;
}

void GpuMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Release() {
  for (auto& [key, m] : meshes_) Free(m);
  meshes_.clear();
}

}  // namespace engine::render
