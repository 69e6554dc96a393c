// A mesh deformed by a skeleton: the vertices of an ordinary Mesh plus, per vertex, up to four
// bones and their weights (summing to 1), the inverse bind matrix of each bone, and the index
// lists of its levels of detail (level 0 is the mesh's own triangles). Shared by every object
// drawn with it; the GPU keeps one copy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Bones a skinned mesh may use: the vertex shader holds this many matrices.
inline constexpr int kMaxBones = 64;

struct BoneWeights {
  std::array<uint8_t, 4> bone{0, 0, 0, 0};
  std::array<float, 4> weight{1, 0, 0, 0};
};

struct SkinnedMesh {
  std::string name;
  MeshPtr mesh;                         // positions, normals, uv and level 0's sub-meshes
  std::vector<BoneWeights> weights;     // one per vertex
  std::vector<glm::mat4> inverseBind;   // one per bone, model space to the bone's
  std::vector<std::string> boneNames;   // one per bone, for logs and tests
  // lods[level][subMesh]: triangle indices; lods[0] repeats the mesh's own.
  std::vector<std::vector<std::vector<uint32_t>>> lods;
  // Screen-height share below which each further level is drawn (lodShares[i] for level i+1).
  std::vector<float> lodShares{0.22f, 0.09f};

  size_t TriangleCount(int level) const;
  // The level of detail for an object that covers `screenShare` of the view's height.
  int LodFor(float screenShare) const;
};
using SkinnedMeshPtr = std::shared_ptr<const SkinnedMesh>;

// Model-space vertex positions after skinning with `palette` (bone world matrices times inverse
// binds, already in the renderer's object space): what the vertex shader computes, for tests and
// for picking a pose's bounds.
std::vector<Vector3> SkinPositions(const SkinnedMesh& mesh, const std::vector<glm::mat4>& palette);

}  // namespace engine
