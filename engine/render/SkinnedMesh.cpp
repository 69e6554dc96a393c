/*
 * Picks a skinned mesh's level of detail, counts a level's triangles and computes posed vertex
 * positions on the CPU.
 */
#include "engine/render/SkinnedMesh.h"

namespace engine {

size_t SkinnedMesh::TriangleCount(int level) const {
  if (level < 0 || level >= static_cast<int>(lods.size())) return 0;
  size_t n = 0;
  for (const auto& sub : lods[static_cast<size_t>(level)]) n += sub.size() / 3;
  return n;
}

// Shares must fall from entry to entry, as the walk stops at the first one reached. With 0.22 and
// 0.09, a share of 0.15 gives level 1 and exactly 0.22 stays at 0; a mesh with two levels never
// goes past 1.
int SkinnedMesh::LodFor(float screenShare) const {
  int level = 0;
  const int levels = static_cast<int>(lods.size());
  for (size_t i = 0; i < lodShares.size() && level + 1 < levels; ++i) {
    if (screenShare >= lodShares[i]) break;
    ++level;
  }
  return level;
}

std::vector<Vector3> SkinPositions(const SkinnedMesh& mesh, const std::vector<glm::mat4>& palette) {
  std::vector<Vector3> out;
  if (!mesh.mesh) return out;
  const auto& pos = mesh.mesh->vertices();
  out.resize(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    // A vertex without stored weights follows bone 0 with full weight.
    const BoneWeights w = i < mesh.weights.size() ? mesh.weights[i] : BoneWeights();
    glm::vec4 p(0);
    for (int k = 0; k < 4; ++k) {
      if (w.weight[k] == 0 || w.bone[k] >= palette.size()) continue;
      p += w.weight[k] * (palette[w.bone[k]] * glm::vec4(pos[i], 1));
    }
    out[i] = Vector3(p);
  }
  return out;
}

}  // namespace engine
