// A model as imported from a glTF 2.0 file: its node tree (the bones among them), skinned meshes
// with their levels of detail, materials, textures and animation clips, all in the engine's own
// types and axes (the file's right-handed space mirrored in x). InstantiateModel makes one object
// per node under a parent; the clips pose those objects by their paths from that parent
// ("Model/Upper/ArmL"), so an Animator on the parent plays them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMesh.h"

namespace engine {

struct ModelNode {
  std::string name;
  int parent = -1;  // parents come before their children
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  int mesh = -1;  // index into meshes
};

struct ModelMesh {
  SkinnedMeshPtr mesh;
  std::vector<int> boneNodes;  // the node of each bone, in the mesh's bone order
  std::vector<int> materials;  // the material of each sub-mesh
  // [bone][subMesh]: the triangles of that sub-mesh whose first corner hangs mostly on the bone,
  // in the bone's own space (null where there are none): the mesh cut into rigid parts of one
  // material each, shared by every copy drawn that way.
  std::vector<std::vector<MeshPtr>> rigidParts;
};

// How InstantiateModel draws a mesh: skinned (one draw per copy and sub-mesh, posed smoothly), or
// as rigid parts of one material each on the bone objects, which batch with every other copy of the model (many
// droids for a few draws) and can be sliced like any mesh; only right for parts bound to one bone.
enum class ModelDrawing { Skinned, RigidParts };

struct ModelTexture {
  std::string name;  // "<model>/<image>", its name in the TextureLibrary
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct ModelAsset {
  std::string name;
  std::vector<ModelNode> nodes;
  std::vector<ModelMesh> meshes;
  std::vector<MaterialPtr> materials;
  std::vector<ModelTexture> textures;
  std::vector<std::shared_ptr<AnimationClip>> clips;

  int FindNode(std::string_view name) const;  // -1 if none
  // The node's path from the instantiation parent: "Model/Upper/ArmL".
  std::string NodePath(int node) const;
  // Null, quietly, if none.
  std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;
  size_t TriangleCount() const;  // level 0 of every mesh
};
using ModelAssetPtr = std::shared_ptr<const ModelAsset>;

// Reads a .glb (or .gltf) file. Null, with the reason in `error`, for a file that cannot be read,
// is not glTF, or holds data the engine cannot take (more than kMaxBones bones, indices past the
// vertices, missing accessors).
std::shared_ptr<ModelAsset> LoadModel(const std::string& path, std::string* error = nullptr);
std::shared_ptr<ModelAsset> LoadModelFromMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                                std::string* error = nullptr);

// Reorders each sub-mesh's triangles for the GPU's vertex cache and fills `mesh.lods` with level 0
// and two coarser levels (about a half and a fifth of the triangles); builds without the mesh
// optimizer keep level 0 alone.
void BuildLevelsOfDetail(SkinnedMesh& mesh);

// Makes the model's objects under `parent` (the scene root when null) and returns its root: the
// file's one root node, or a new object named after the model holding several. Mesh nodes get a
// SkinnedMeshRenderer wired to their bones (or, drawn as rigid parts, each bone object gets a
// MeshFilter and MeshRenderer with its part); textures go to the TextureLibrary on first use.
GameObject& InstantiateModel(const ModelAsset& model, Transform* parent = nullptr,
                             ModelDrawing drawing = ModelDrawing::Skinned);

// Fills `mesh.rigidParts` (the loader does this for every mesh).
void CutRigidParts(ModelMesh& mesh);

// Drops the keys that the keys either side already give, within half a millimetre, a tenth of a
// degree and a ten-thousandth of scale: exporters bake a key every frame, most of them on a
// straight line or standing still. The first and last key of every list stay. The loader does
// this for every clip.
void ThinKeys(PartCurves& part);

}  // namespace engine
