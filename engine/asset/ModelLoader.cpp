// glTF 2.0 into the engine's types. The file's space is right-handed with +z the model's front;
// ours is left-handed with +z forward, so x is mirrored: positions and normals negate x,
// rotations keep x and negate y and z, bind matrices are mirrored on both sides, and triangles
// swap two corners so their front stays outside.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <iterator>
#include <tiny_gltf.h>

#ifdef IRONSHIFT_MESHOPT
#include <meshoptimizer.h>
#endif

#include "engine/asset/ModelAsset.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

using tinygltf::Accessor;

// Turns the bytes of a glTF file into a ModelAsset, or into null with a reason. LoadModel reads
// the file and hands it to LoadModelFromMemory, which lets tinygltf parse it and passes the result
// to Convert. Convert runs Converter's Nodes, Textures, Meshes and Clips and stops at the first
// that fails; Nodes must come first, because meshes, bones and clip channels find their nodes
// through the nodeMap it fills. Reader decodes accessors for these steps and keeps the first
// error. kMirror is its own inverse, so putting it on both sides of a matrix carries that matrix
// into the mirrored space.
const glm::mat4 kMirror = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));

Vector3 MirrorVec(float x, float y, float z) { return {-x, y, z}; }
// Takes the components in the file's order, x y z w, while the Quaternion constructor wants w
// first. A quarter turn about y, (0, 0.707, 0, 0.707), comes out as a quarter turn the other way.
// Normalising takes out rounding left in the file's values.
Quaternion MirrorRot(double x, double y, double z, double w) {
  return glm::normalize(Quaternion(static_cast<float>(w), static_cast<float>(x), static_cast<float>(-y),
                                   static_cast<float>(-z)));
}

// glTF colour factors are linear, while the engine's colours are set in sRGB. Input is clamped to
// 0..1 first, so a brighter factor becomes 1; a linear 0.5 gives about 0.735.
float SrgbFromLinear(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

struct Reader {
  const tinygltf::Model& m;
  std::string error;

  // Keeps the first reason, which is the closest to the cause, and returns false so that callers
  // can write `return Fail(...)`.
  bool Fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }

  // Calls `take(i, components)` with each element's components as floats (normalised integers
  // become 0..1, other integers their value). Checks the accessor stays inside its buffer.
  bool Each(int index, int wantComponents, const std::function<void(size_t, const float*)>& take) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return Fail("an accessor is missing");
    const Accessor& a = m.accessors[static_cast<size_t>(index)];
    if (a.sparse.isSparse) return Fail("sparse accessors are not supported");
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (comps != wantComponents || size <= 0) return Fail("accessor '" + a.name + "' has the wrong type");
    // An empty accessor succeeds without calling `take`, and it has to leave here because `a.count
    // - 1` below would wrap around.
    if (a.count == 0) return true;
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
      return Fail("accessor '" + a.name + "' has no buffer view");
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return Fail("a buffer view has no buffer");
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    const size_t element = static_cast<size_t>(comps) * static_cast<size_t>(size);
    // A stride of 0 in the file means the elements are packed tightly.
    const size_t stride = v.byteStride ? v.byteStride : element;
    const size_t start = v.byteOffset + a.byteOffset;
    // The last element counts with its own size, not a full stride, so interleaved data fits. With
    // 100 normals of 12 bytes at offset 12 in 32-byte vertices, the end is 12 + 99 * 32 + 12 =
    // 3192, inside the view's 3200 bytes; a full stride for the last one would give 3212 and
    // refuse a good file.
    const size_t last = start + (a.count - 1) * stride + element;
    if (last > data.size() || last > v.byteOffset + v.byteLength || stride < element)
      return Fail("accessor '" + a.name + "' runs past its buffer");
    // Room for a 4x4 matrix, the largest element that callers here ask for.
    float value[16];
    for (size_t i = 0; i < a.count; ++i) {
      const unsigned char* p = data.data() + start + i * stride;
      for (int c = 0; c < comps; ++c) {
        const unsigned char* q = p + static_cast<size_t>(c) * static_cast<size_t>(size);
        switch (a.componentType) {
          case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied rather than read through a cast pointer, because nothing here guarantees that
            // the bytes are aligned for a float.
            std::memcpy(&f, q, 4);
            value[c] = f;
            break;
          }
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            value[c] = a.normalized ? *q / 255.0f : *q;
            break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t s;
            std::memcpy(&s, q, 2);
            value[c] = a.normalized ? s / 65535.0f : s;
            break;
          }
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t u;
            std::memcpy(&u, q, 4);
            value[c] = static_cast<float>(u);
            break;
          }
          default:
            // Signed bytes and shorts end up here, so a clip with rotations packed that way is
            // refused rather than misread.
            return Fail("accessor '" + a.name + "' has an unsupported component type");
        }
      }
      take(i, value);
    }
    return true;
  }

  // Appends a triangle list to `out`, which callers pass in empty. Indices are checked against the
  // part's own vertex count, so this has to happen before Mesh shifts them by the part's base.
  bool Indices(int index, size_t vertexCount, std::vector<uint32_t>& out) {
    const Accessor& a = m.accessors.at(static_cast<size_t>(index));
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) return Fail("float indices");
    // The callback cannot stop Each, so a bad index is only noted here and reported after the
    // pass.
    bool inRange = true;
    // Integers up to 2^24 are exact in a float, far past any mesh we draw.
    if (!Each(index, 1, [&](size_t, const float* v) {
          const auto i = static_cast<uint32_t>(v[0]);
          if (i >= vertexCount) inRange = false;
          out.push_back(i);
        }))
      return false;
    if (!inRange) return Fail("an index is past the vertices");
    if (out.size() % 3) return Fail("a triangle list is not a multiple of three");
    return true;
  }
};

// Must build the same name as Textures does, since the name is what ties a material to its image.
// Both fall back to the image's index, not the texture's: texture 5 showing unnamed image 2 of
// "droid" gives "droid/image2". A missing texture or image gives an empty name.
std::string TextureName(const std::string& model, const tinygltf::Model& m, int texture) {
  if (texture < 0 || texture >= static_cast<int>(m.textures.size())) return "";
  int image = m.textures[static_cast<size_t>(texture)].source;
  if (image < 0 || image >= static_cast<int>(m.images.size())) return "";
  const std::string& n = m.images[static_cast<size_t>(image)].name;
  return model + "/" + (n.empty() ? "image" + std::to_string(image) : n);
}

MaterialPtr ConvertMaterial(const std::string& model, const tinygltf::Model& m, const tinygltf::Material& g) {
  const auto& pbr = g.pbrMetallicRoughness;
  const auto& bc = pbr.baseColorFactor;
  const auto& em = g.emissiveFactor;
  const bool unlit = g.extensions.count("KHR_materials_unlit") > 0;
  // Parts that glow (lamps, visors) are drawn unlit in their emitted colour.
  const double emitted = em.size() == 3 ? std::max({em[0], em[1], em[2]}) : 0.0;
  // The limit is on the strongest linear channel: an emission of (0.6, 0, 0) glows, (0.4, 0.4,
  // 0.4) does not and stays Standard with an emission colour.
  const bool glows = unlit || emitted > 0.5;
  auto mat = Material::Create(glows ? "Unlit" : "Standard", g.name.empty() ? model + " material" : g.name);
  // Alpha is coverage, not colour, so it goes through without the sRGB curve.
  Color base(SrgbFromLinear(bc[0]), SrgbFromLinear(bc[1]), SrgbFromLinear(bc[2]), static_cast<float>(bc[3]));
  // A material the file itself marks unlit keeps its base colour and alpha; one that counts as
  // glowing because of its emission takes the emitted colour and becomes opaque.
  if (glows && !unlit) base = Color(SrgbFromLinear(em[0]), SrgbFromLinear(em[1]), SrgbFromLinear(em[2]), 1);
  mat->SetColor(base);
  mat->SetTexture("_MainTex", TextureName(model, m, pbr.baseColorTexture.index));
  mat->SetFloat("_Metallic", static_cast<float>(pbr.metallicFactor));
  // Glossiness is the opposite of roughness: 0.3 rough is 0.7 glossy.
  mat->SetFloat("_Glossiness", static_cast<float>(1.0 - pbr.roughnessFactor));
  mat->SetTexture("_MetallicGlossMap", TextureName(model, m, pbr.metallicRoughnessTexture.index));
  mat->SetTexture("_BumpMap", TextureName(model, m, g.normalTexture.index));
  mat->SetFloat("_BumpScale", static_cast<float>(g.normalTexture.scale));
  mat->SetTexture("_OcclusionMap", TextureName(model, m, g.occlusionTexture.index));
  mat->SetFloat("_OcclusionStrength", static_cast<float>(g.occlusionTexture.strength));
  if (em.size() == 3)
    mat->SetColor("_EmissionColor", Color(SrgbFromLinear(em[0]), SrgbFromLinear(em[1]), SrgbFromLinear(em[2]), 1));
  mat->SetTexture("_EmissionMap", TextureName(model, m, g.emissiveTexture.index));
  return mat;
}

// Levels 1 and 2: about half and a fifth of the triangles. The careful simplifier keeps seams and
// silhouettes; hard-surface parts split at every crease often leave it little to take, and then
// the sloppy one gets there for the distant level.
}  // namespace

void BuildLevelsOfDetail(SkinnedMesh& sm) {
  sm.lods.clear();
  std::vector<std::vector<uint32_t>> level0;
  for (int s = 0; s < sm.mesh->subMeshCount(); ++s) level0.push_back(sm.mesh->GetTriangles(s));
#ifdef IRONSHIFT_MESHOPT
  const auto& pos = sm.mesh->vertices();
  const size_t vcount = pos.size();
  // Reorders whole triangles in place, so the shape is unchanged. The new order is written back to
  // the mesh as well, which keeps the mesh and level 0 identical.
  for (auto& idx : level0) meshopt_optimizeVertexCache(idx.data(), idx.data(), idx.size(), vcount);
  for (int s = 0; s < sm.mesh->subMeshCount(); ++s) sm.mesh->SetTriangles(level0[static_cast<size_t>(s)], s, false);
  // A copy, because level0 is still the source for both coarser levels below.
  sm.lods.push_back(level0);
  // Both levels are cut from level 0 rather than from one another, so their errors do not add up.
  // The level before serves just as the count to beat.
  for (float share : {0.5f, 0.2f}) {
    std::vector<std::vector<uint32_t>> level;
    const auto& finer = sm.lods.back();
    for (size_t s = 0; s < level0.size(); ++s) {
      const auto& idx = level0[s];
      // Counted in indices, rounded down to whole triangles and at least one. For 100 triangles,
      // 300 indices, the targets are 150 and 60.
      const size_t target = std::max<size_t>(3, static_cast<size_t>(idx.size() * share) / 3 * 3);
      std::vector<uint32_t> out(idx.size());
      size_t n = meshopt_simplify(out.data(), idx.data(), idx.size(), &pos[0].x, vcount, sizeof(Vector3), target,
                                  0.02f, 0, nullptr);
      // The sloppy pass can come out larger than the careful one on many small closed parts, and
      // the careful one can stall where the level before it did: a coarser level is only worth
      // its draw with fewer triangles, so the sloppy pass may stray further until it has them.
      const size_t before = finer[s].size();
      std::vector<uint32_t> sloppy(idx.size());
      for (float stray : {0.05f, 0.1f, 0.2f}) {
        // Half again over the target is good enough, provided it also beats the level before. For
        // a target of 150 that means up to 225 indices; beyond that the sloppy pass runs with a
        // growing error limit.
        if (n <= target + target / 2 && n < before) break;
        const size_t m = meshopt_simplifySloppy(sloppy.data(), idx.data(), idx.size(), &pos[0].x, vcount,
                                                sizeof(Vector3), target, stray, nullptr);
        // A result of 0 would make the part vanish, and one that is no smaller gains nothing, so
        // in both cases the best list so far stays.
        if (m > 0 && m < n) {
          out.swap(sloppy);
          sloppy.resize(idx.size());
          n = m;
        }
      }
      // A part simplified away entirely keeps its coarsest outline instead.
      if (n == 0) {
        // The part goes back to its level 0 triangles, and they count in full when the level is
        // compared with the one before.
        out = idx;
        n = idx.size();
      }
      out.resize(n);
      meshopt_optimizeVertexCache(out.data(), out.data(), out.size(), vcount);
      level.push_back(std::move(out));
    }
    // Hard-edged parts (every face its own corners) may not simplify at all: a level no coarser
    // than the one before is no level of detail.
    auto count = [](const std::vector<std::vector<uint32_t>>& l) {
      size_t n = 0;
      for (const auto& idx : l) n += idx.size();
      return n;
    };
    // Compared over the sub-meshes together, so one stubborn part does not cost the others their
    // level. Stopping here also gives up the level after it, so `lods` ends with one to three
    // entries, each with fewer triangles than the last.
    if (count(level) >= count(sm.lods.back())) break;
    sm.lods.push_back(std::move(level));
  }
#else
  // Builds without the optimizer draw every distance at full detail.
  sm.lods.push_back(std::move(level0));
#endif
}

namespace {

// One conversion's working state. It holds references to the parsed file and to the asset being
// filled, so it must not outlive either; after a failure the asset is half filled and Convert
// drops it.
struct Converter {
  const tinygltf::Model& m;
  ModelAsset& out;
  Reader r{m, {}};
  std::vector<int> nodeMap;  // file node -> our node, -1 if not in the scene

  // Walks the chosen scene from its roots and fills `out.nodes` and nodeMap. File nodes outside
  // that scene keep -1, which later steps use to skip or refuse them.
  bool Nodes() {
    nodeMap.assign(m.nodes.size(), -1);
    // A file that names no default scene gets its first one.
    int sceneIndex = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (m.scenes.empty() || sceneIndex >= static_cast<int>(m.scenes.size())) return r.Fail("the file has no scene");
    const auto& roots = m.scenes[static_cast<size_t>(sceneIndex)].nodes;
    if (roots.empty()) return r.Fail("the scene is empty");
    int top = -1;
    // Several roots are gathered under one extra node at index 0, so the asset still has a single
    // root. It has no file node and so no entry in nodeMap.
    if (roots.size() > 1) {
      ModelNode group;
      group.name = out.name;
      out.nodes.push_back(group);
      top = 0;
    }
    // Breadth first, so parents come before children; a node reached twice is refused.
    std::vector<std::pair<int, int>> queue;
    for (int root : roots) queue.emplace_back(root, top);
    for (size_t q = 0; q < queue.size(); ++q) {
      // Copied out of the queue on purpose: emplace_back below can move the queue's storage, which
      // would leave a reference dangling. The loop goes by index for the same reason.
      auto [file, parent] = queue[q];
      if (file < 0 || file >= static_cast<int>(m.nodes.size())) return r.Fail("a node index is out of range");
      // This also ends the walk on a cycle: a node that is its own ancestor comes round again with
      // its entry already set.
      if (nodeMap[static_cast<size_t>(file)] >= 0) return r.Fail("a node has two parents");
      const tinygltf::Node& g = m.nodes[static_cast<size_t>(file)];
      ModelNode n;
      n.name = g.name.empty() ? "Node" + std::to_string(file) : g.name;
      n.parent = parent;
      if (g.matrix.size() == 16) {
        glm::mat4 mat;
        for (int i = 0; i < 16; ++i) glm::value_ptr(mat)[i] = static_cast<float>(g.matrix[static_cast<size_t>(i)]);
        // The file's matrix is column by column, as glm stores it, so it is copied straight in and
        // then mirrored. A translation of (2, 3, 4) becomes (-2, 3, 4), matching what MirrorVec
        // does in the other branch.
        mat = kMirror * mat * kMirror;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        // ModelNode holds just position, rotation and scale, so skew and perspective are dropped.
        glm::decompose(mat, scale, rotation, translation, skew, perspective);
        n.position = translation;
        n.rotation = rotation;
        n.scale = scale;
      } else {
        if (g.translation.size() == 3)
          n.position = MirrorVec(static_cast<float>(g.translation[0]), static_cast<float>(g.translation[1]),
                                 static_cast<float>(g.translation[2]));
        if (g.rotation.size() == 4) n.rotation = MirrorRot(g.rotation[0], g.rotation[1], g.rotation[2], g.rotation[3]);
        // Scale has no handedness, so it is taken over unmirrored.
        if (g.scale.size() == 3)
          n.scale = Vector3(static_cast<float>(g.scale[0]), static_cast<float>(g.scale[1]), static_cast<float>(g.scale[2]));
      }
      const int index = static_cast<int>(out.nodes.size());
      nodeMap[static_cast<size_t>(file)] = index;
      out.nodes.push_back(n);
      for (int child : g.children) queue.emplace_back(child, index);
    }
    return true;
  }

  // Brings 8-bit images to four channels. An image that was not decoded to 8 bits is skipped with
  // a warning and the model still loads; one with fewer bytes than its size calls for fails the
  // whole load.
  bool Textures() {
    for (size_t i = 0; i < m.images.size(); ++i) {
      const tinygltf::Image& img = m.images[i];
      if (img.image.empty() || img.width <= 0 || img.height <= 0 || img.bits != 8 || img.component < 1 ||
          img.component > 4) {
        log::Warning("model '", out.name, "': image ", i, " could not be read; its surfaces draw untextured");
        continue;
      }
      ModelTexture t;
      t.name = out.name + "/" + (img.name.empty() ? "image" + std::to_string(i) : img.name);
      t.width = img.width;
      t.height = img.height;
      const size_t pixels = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
      if (img.image.size() < pixels * static_cast<size_t>(img.component)) return r.Fail("an image is truncated");
      t.rgba.resize(pixels * 4);
      for (size_t p = 0; p < pixels; ++p) {
        const unsigned char* s = &img.image[p * static_cast<size_t>(img.component)];
        unsigned char* d = &t.rgba[p * 4];
        d[0] = s[0];
        // One channel is grey and two are grey with alpha, so grey is spread over red, green and
        // blue: (90, 128) becomes (90, 90, 90, 128). Without an alpha channel the pixel is opaque.
        d[1] = img.component >= 3 ? s[1] : s[0];
        d[2] = img.component >= 3 ? s[2] : s[0];
        d[3] = img.component == 4 ? s[3] : img.component == 2 ? s[1] : 255;
      }
      out.textures.push_back(std::move(t));
    }
    return true;
  }

  bool Meshes() {
    // Materials come first because Mesh checks its parts' material indices against this list,
    // which keeps the file's order so the indices carry over unchanged.
    for (const auto& g : m.materials) out.materials.push_back(ConvertMaterial(out.name, m, g));
    // Goes by node, not by mesh: a mesh used by two nodes is converted twice, since each use has
    // its own bones.
    for (size_t file = 0; file < m.nodes.size(); ++file) {
      const tinygltf::Node& g = m.nodes[file];
      const int node = nodeMap[file];
      if (g.mesh < 0 || node < 0) continue;
      if (g.mesh >= static_cast<int>(m.meshes.size())) return r.Fail("a node's mesh is out of range");
      if (!Mesh(m.meshes[static_cast<size_t>(g.mesh)], g.skin, node)) return false;
    }
    return true;
  }

  // Joins the file mesh's triangle parts into one vertex list with a sub-mesh for each. Positions,
  // normals, uvs and weights grow side by side, so a part lacking one of them must still fill its
  // stretch or later parts would read the wrong vertices.
  bool Mesh(const tinygltf::Mesh& g, int skin, int node) {
    auto sm = std::make_shared<SkinnedMesh>();
    sm->name = g.name;
    ModelMesh mm;
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::vector<uint32_t>> subMeshes;
    bool allNormals = true;
    // Bones: the skin's joints, or the mesh's own node for a rigid mesh.
    if (skin >= 0) {
      if (skin >= static_cast<int>(m.skins.size())) return r.Fail("a node's skin is out of range");
      const tinygltf::Skin& s = m.skins[static_cast<size_t>(skin)];
      if (s.joints.size() > static_cast<size_t>(kMaxBones))
        return r.Fail("skin '" + s.name + "' has " + std::to_string(s.joints.size()) + " bones; at most " +
                      std::to_string(kMaxBones) + " are drawn");
      for (int j : s.joints) {
        if (j < 0 || j >= static_cast<int>(nodeMap.size()) || nodeMap[static_cast<size_t>(j)] < 0)
          return r.Fail("a bone is not in the scene");
        mm.boneNodes.push_back(nodeMap[static_cast<size_t>(j)]);
        sm->boneNames.push_back(out.nodes[static_cast<size_t>(nodeMap[static_cast<size_t>(j)])].name);
      }
      // Identity matrices stand when the skin gives none, which in glTF means the vertices are
      // already in bone space.
      sm->inverseBind.assign(s.joints.size(), glm::mat4(1));
      if (s.inverseBindMatrices >= 0) {
        const Accessor& a = m.accessors.at(static_cast<size_t>(s.inverseBindMatrices));
        if (a.count != s.joints.size()) return r.Fail("a skin's bind matrices do not match its bones");
        if (!r.Each(s.inverseBindMatrices, 16, [&](size_t i, const float* v) {
              glm::mat4 mat;
              std::memcpy(glm::value_ptr(mat), v, sizeof(float) * 16);
              sm->inverseBind[i] = kMirror * mat * kMirror;
            }))
          return false;
      }
    } else {
      mm.boneNodes.push_back(node);
      sm->boneNames.push_back(out.nodes[static_cast<size_t>(node)].name);
      // The vertices are already in the node's own space, so its single bone needs no bind offset.
      sm->inverseBind.assign(1, glm::mat4(1));
    }
    const size_t bones = mm.boneNodes.size();

    for (const tinygltf::Primitive& p : g.primitives) {
      // tinygltf's -1 means the mode was not set, and glTF's default is triangles.
      if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
        log::Warning("model '", out.name, "': mesh '", g.name, "' has a part that is not triangles; left out");
        continue;
      }
      auto attr = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
      };
      const int position = attr("POSITION");
      if (position < 0) return r.Fail("mesh '" + g.name + "' has a part without positions");
      // Where this part's vertices start in the joined list; its indices and weights are shifted
      // by this.
      const size_t base = positions.size();
      if (!r.Each(position, 3, [&](size_t, const float* v) { positions.push_back(MirrorVec(v[0], v[1], v[2])); }))
        return false;
      const size_t count = positions.size() - base;
      const int normal = attr("NORMAL");
      if (normal >= 0) {
        if (!r.Each(normal, 3, [&](size_t, const float* v) { normals.push_back(MirrorVec(v[0], v[1], v[2])); }))
          return false;
      } else {
        allNormals = false;
        // Placeholders that keep the list in step; they are replaced when the whole mesh's normals
        // are recalculated below.
        normals.resize(positions.size(), Vector3(0, 1, 0));
      }
      const int uv = attr("TEXCOORD_0");
      if (uv >= 0) {
        if (!r.Each(uv, 2, [&](size_t, const float* v) { uvs.emplace_back(v[0], v[1]); })) return false;
      } else {
        uvs.resize(positions.size(), Vector2(0));
      }
      const int joints = attr("JOINTS_0"), weights = attr("WEIGHTS_0");
      sm->weights.resize(positions.size());
      if (joints >= 0 && weights >= 0 && skin >= 0) {
        bool inRange = true;
        if (!r.Each(joints, 4, [&](size_t i, const float* v) {
              for (int k = 0; k < 4; ++k) {
                const auto b = static_cast<size_t>(v[k]);
                // Checked for the four slots whatever their weight, so a stray index with weight 0
                // is refused too. The cut to 255 just keeps the cast in range until the check
                // after the loop.
                if (b >= bones) inRange = false;
                sm->weights[base + i].bone[static_cast<size_t>(k)] = static_cast<uint8_t>(std::min<size_t>(b, 255));
              }
            }))
          return false;
        if (!inRange) return r.Fail("mesh '" + g.name + "' names a bone its skin does not have");
        if (!r.Each(weights, 4, [&](size_t i, const float* v) {
              auto& w = sm->weights[base + i].weight;
              float sum = v[0] + v[1] + v[2] + v[3];
              // Weights are made to add up to 1: (0.5, 0.25, 0, 0) becomes (0.667, 0.333, 0, 0). A
              // vertex with no weight at all hangs fully on its first bone instead of dividing by
              // zero.
              for (int k = 0; k < 4; ++k) w[static_cast<size_t>(k)] = sum > 0 ? v[k] / sum : (k == 0 ? 1.f : 0.f);
            }))
          return false;
      }
      std::vector<uint32_t> idx;
      if (p.indices >= 0) {
        if (!r.Indices(p.indices, count, idx)) return false;
      } else {
        // Without indices, vertices form triangles in threes, and a remainder is left out: 7
        // vertices give two triangles.
        for (uint32_t i = 0; i + 2 < count; i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
      }
      for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        idx[t] += static_cast<uint32_t>(base);
        // Mirroring x turns triangles inside out, and swapping two corners turns them back. With a
        // base of 100, (0, 1, 2) becomes (100, 102, 101).
        std::swap(idx[t + 1], idx[t + 2]);
        idx[t + 1] += static_cast<uint32_t>(base);
        idx[t + 2] += static_cast<uint32_t>(base);
      }
      subMeshes.push_back(std::move(idx));
      mm.materials.push_back(p.material);
      // An index of -1, a part without a material, passes and is stored as it is.
      if (p.material >= static_cast<int>(out.materials.size())) return r.Fail("a mesh part's material is out of range");
    }
    if (positions.size() != normals.size() || positions.size() != uvs.size())
      return r.Fail("mesh '" + g.name + "' has attributes of different lengths");
    auto mesh = engine::Mesh::Create(g.name);
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    for (size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
    if (!allNormals) mesh->RecalculateNormals();
    sm->mesh = mesh;
    // The order matters: the levels are built from `sm->mesh`, and CutRigidParts gets nothing but
    // `mm`, so its mesh and bones must be in place by then.
    BuildLevelsOfDetail(*sm);
    mm.mesh = sm;
    CutRigidParts(mm);
    // The size before push_back is the slot this mesh is about to take.
    out.nodes[static_cast<size_t>(node)].mesh = static_cast<int>(out.meshes.size());
    out.meshes.push_back(std::move(mm));
    return true;
  }

  // Turns each animation into a clip whose parts are keyed by node path. A channel whose node is
  // missing or outside the scene is skipped, while broken key data fails the load.
  bool Clips() {
    for (const tinygltf::Animation& a : m.animations) {
      auto clip = std::make_shared<AnimationClip>(a.name.empty() ? "Clip" + std::to_string(out.clips.size()) : a.name,
                                                  0.0f, false);
      float length = 0;
      for (const tinygltf::AnimationChannel& ch : a.channels) {
        if (ch.target_node < 0 || ch.target_node >= static_cast<int>(nodeMap.size())) continue;
        const int node = nodeMap[static_cast<size_t>(ch.target_node)];
        if (node < 0 || ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) continue;
        const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
        std::vector<float> times;
        if (!r.Each(s.input, 1, [&](size_t, const float* v) { times.push_back(v[0]); })) return false;
        for (size_t i = 1; i < times.size(); ++i)
          if (!(times[i] >= times[i - 1])) return r.Fail("clip '" + a.name + "' has keys out of time order");
        if (!times.empty()) length = std::max(length, times.back());
        // Cubic keys carry in- and out-tangents around each value: the value is the middle one.
        const bool cubic = s.interpolation == "CUBICSPLINE";
        // With cubic keys of three components, the second key's value starts at (1 * 3 + 1) * 3 =
        // 12, after its in-tangent at 9 and before its out-tangent at 15. The tangents are not
        // kept.
        const size_t per = cubic ? 3 : 1, mid = cubic ? 1 : 0;
        PartCurves& part = clip->Part(out.NodePath(node));
        const bool rotation = ch.target_path == "rotation";
        if (!rotation && ch.target_path != "translation" && ch.target_path != "scale") continue;
        std::vector<float> values;
        const int comps = rotation ? 4 : 3;
        if (!r.Each(s.output, comps, [&](size_t, const float* v) { values.insert(values.end(), v, v + comps); }))
          return false;
        if (values.size() != times.size() * per * static_cast<size_t>(comps))
          return r.Fail("clip '" + a.name + "' has keys and values of different counts");
        for (size_t k = 0; k < times.size(); ++k) {
          const float* v = &values[(k * per + mid) * static_cast<size_t>(comps)];
          if (rotation)
            part.rotation.push_back({times[k], MirrorRot(v[0], v[1], v[2], v[3])});
          else if (ch.target_path == "translation")
            part.position.push_back({times[k], MirrorVec(v[0], v[1], v[2])});
          else
            part.scale.push_back({times[k], Vector3(v[0], v[1], v[2])});
        }
      }
      // Waits until the channels are read, because a part's position, rotation and scale arrive in
      // separate ones.
      for (PartCurves& part : clip->parts) ThinKeys(part);
      // A clip with a lone key at time 0 would otherwise have no length; it gets a sixtieth of a
      // second.
      clip->length = std::max(length, 1.0f / 60.0f);
      out.clips.push_back(std::move(clip));
    }
    return true;
  }
};

std::shared_ptr<ModelAsset> Convert(const tinygltf::Model& m, const std::string& name, std::string* error) {
  auto out = std::make_shared<ModelAsset>();
  out->name = name;
  Converter c{m, *out, {m, {}}, {}};
  if (c.Nodes() && c.Textures() && c.Meshes() && c.Clips()) return out;
  if (error) *error = name + ": " + c.r.error;
  return nullptr;
}

// Drops the folders and the last extension: "models/droid.v2.glb" gives "droid.v2". The result
// names the model and prefixes its textures.
std::string StemOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace

std::shared_ptr<ModelAsset> LoadModelFromMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                                std::string* error) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model m;
  std::string err, warn;
  bool ok = false;
  // The binary form starts with these four bytes, so the content decides and not the file's
  // extension; anything else is tried as JSON text.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0)
    ok = loader.LoadBinaryFromMemory(&m, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), "");
  else
    ok = loader.LoadASCIIFromString(&m, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<unsigned>(bytes.size()), "");
  if (!ok) {
    if (error) *error = name + ": " + (err.empty() ? "not a glTF file" : err);
    return nullptr;
  }
  return Convert(m, name, error);
}

std::shared_ptr<ModelAsset> LoadModel(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be opened";
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadModelFromMemory(bytes, StemOf(path), error);
}

}  // namespace engine
