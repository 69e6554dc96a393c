#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/asset/ModelAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A two-bone strip as a glTF exporter writes it: a rig node holding a root bone (with a tip bone
// below it) and a mesh skinned to both; one triangle, facing +z in the file's right-handed space,
// its top corner shared half and half between the bones; a clip "Bend" that turns the tip a
// quarter about z and slides the root 2 m along x.
struct Fixture {
  std::string indicesType = "5123";  // unsigned short
  int indexCount = 3;
  uint16_t lastIndex = 2;
  uint8_t topBone = 1;
  std::string joints = "[1, 3]";
  int weightCount = 3;

  std::vector<uint8_t> Glb() const {
    std::vector<uint8_t> bin;
    auto put = [&](const void* p, size_t n) {
      const auto* b = static_cast<const uint8_t*>(p);
      bin.insert(bin.end(), b, b + n);
    };
    const float pos[] = {0, 0, 0, 1, 0, 0, 0, 2, 0};
    const float nor[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const uint8_t jnt[] = {0, 0, 0, 0, 0, 0, 0, 0, topBone, 0, 0, 0};
    const float wgt[] = {1, 0, 0, 0, 1, 0, 0, 0, 0.6f, 0.6f, 0, 0};
    const uint16_t idx[] = {0, 1, lastIndex, 0};
    put(pos, sizeof pos);   // 0
    put(nor, sizeof nor);   // 36
    put(jnt, sizeof jnt);   // 72
    put(wgt, sizeof wgt);   // 84
    put(idx, sizeof idx);   // 132
    glm::mat4 ibm[2] = {glm::mat4(1), glm::translate(glm::mat4(1), glm::vec3(-0.5f, -1, 0))};
    put(ibm, sizeof ibm);   // 140
    const float times[] = {0, 1};
    const float rot[] = {0, 0, 0, 1, 0, 0, 0.70710678f, 0.70710678f};
    const float move[] = {0, 0, 0, 2, 0, 0};
    put(times, sizeof times);  // 268
    put(rot, sizeof rot);      // 276
    put(move, sizeof move);    // 308
    const std::string json = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [
    {"name": "Rig", "children": [1, 2]},
    {"name": "Root", "children": [3]},
    {"name": "Strip", "mesh": 0, "skin": 0},
    {"name": "Tip", "translation": [0.5, 1, 0]}
  ],
  "skins": [{"joints": )" + joints + R"(, "inverseBindMatrices": 5}],
  "meshes": [{"name": "Strip", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "JOINTS_0": 2,
    "WEIGHTS_0": 3}, "indices": 4, "material": 0}]}],
  "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1],
    "metallicFactor": 0.25, "roughnessFactor": 0.75}, "emissiveFactor": [0, 0, 0]}],
  "animations": [{"name": "Bend", "samplers": [
      {"input": 6, "output": 7, "interpolation": "LINEAR"},
      {"input": 6, "output": 8, "interpolation": "LINEAR"}],
    "channels": [{"sampler": 0, "target": {"node": 3, "path": "rotation"}},
                 {"sampler": 1, "target": {"node": 1, "path": "translation"}}]}],
  "buffers": [{"byteLength": 332}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 332}],
  "accessors": [
    {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 3, "type": "VEC3",
     "min": [0, 0, 0], "max": [1, 2, 0]},
    {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 72, "componentType": 5121, "count": 3, "type": "VEC4"},
    {"bufferView": 0, "byteOffset": 84, "componentType": 5126, "count": )" +
                             std::to_string(weightCount) + R"(, "type": "VEC4"},
    {"bufferView": 0, "byteOffset": 132, "componentType": )" + indicesType + R"(, "count": )" +
                             std::to_string(indexCount) + R"(, "type": "SCALAR"},
    {"bufferView": 0, "byteOffset": 140, "componentType": 5126, "count": 2, "type": "MAT4"},
    {"bufferView": 0, "byteOffset": 268, "componentType": 5126, "count": 2, "type": "SCALAR",
     "min": [0], "max": [1]},
    {"bufferView": 0, "byteOffset": 276, "componentType": 5126, "count": 2, "type": "VEC4"},
    {"bufferView": 0, "byteOffset": 308, "componentType": 5126, "count": 2, "type": "VEC3"}
  ]
})";
    std::string j = json;
    while (j.size() % 4) j += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) { put32(out, v); };
    u32(0x46546C67);  // "glTF"
    u32(2);
    u32(static_cast<uint32_t>(12 + 8 + j.size() + 8 + bin.size()));
    u32(static_cast<uint32_t>(j.size()));
    u32(0x4E4F534A);  // "JSON"
    out.insert(out.end(), j.begin(), j.end());
    u32(static_cast<uint32_t>(bin.size()));
    u32(0x004E4942);  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
  }
  static void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

}  // namespace

TEST(ModelLoader, NodesMeshSkinAndClipComeInTheEnginesAxes) {
  std::string error;
  auto model = LoadModelFromMemory(Fixture().Glb(), "strip", &error);
  ASSERT_TRUE(model) << error;

  // Parents before children, paths from the file's root.
  ASSERT_EQ(model->nodes.size(), 4u);
  EXPECT_EQ(model->NodePath(model->FindNode("Tip")), "Rig/Root/Tip");
  for (size_t i = 0; i < model->nodes.size(); ++i) EXPECT_LT(model->nodes[i].parent, static_cast<int>(i));
  // The file's x is mirrored: the tip sits at -0.5.
  ExpectNear(model->nodes[static_cast<size_t>(model->FindNode("Tip"))].position, {-0.5f, 1, 0}, "tip");

  ASSERT_EQ(model->meshes.size(), 1u);
  const SkinnedMesh& sm = *model->meshes[0].mesh;
  EXPECT_EQ(sm.boneNames, (std::vector<std::string>{"Root", "Tip"}));
  const auto& v = sm.mesh->vertices();
  ASSERT_EQ(v.size(), 3u);
  ExpectNear(v[1], {-1, 0, 0}, "mirrored corner");
  // Mirroring turns the winding over; the corners are swapped so the front stays the side the
  // normal points to (our fronts see cross(b - a, c - a)).
  const auto& t = sm.mesh->GetTriangles(0);
  ASSERT_EQ(t.size(), 3u);
  const Vector3 face = glm::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
  EXPECT_GT(glm::dot(face, sm.mesh->normals()[t[0]]), 0);
  // Weights are normalised; the bind matrix of the tip is mirrored like its node.
  EXPECT_EQ(sm.weights[2].bone[0], 1);
  EXPECT_FLOAT_EQ(sm.weights[2].weight[0], 0.5f);
  EXPECT_FLOAT_EQ(sm.weights[2].weight[1], 0.5f);
  ExpectNear(Vector3(sm.inverseBind[1][3]), {0.5f, -1, 0}, "inverse bind");

  const Material& paint = *model->materials[static_cast<size_t>(model->meshes[0].materials[0])];
  EXPECT_EQ(paint.shader, "Standard");
  EXPECT_FLOAT_EQ(paint.GetFloat("_Metallic"), 0.25f);
  EXPECT_FLOAT_EQ(paint.GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(paint.color(), Color(1, 0, 0, 1));

  auto bend = model->FindClip("Bend");
  ASSERT_TRUE(bend);
  EXPECT_FLOAT_EQ(bend->length, 1);
  const PartCurves* tip = bend->FindPart("Rig/Root/Tip");
  const PartCurves* root = bend->FindPart("Rig/Root");
  ASSERT_TRUE(tip && root);
  ASSERT_EQ(tip->rotation.size(), 2u);
  // A quarter turn about the file's +z is a quarter turn about our -z.
  const Quaternion q = tip->rotation[1].value;
  EXPECT_NEAR(q.w, 0.70710678f, 1e-5f);
  EXPECT_NEAR(q.z, -0.70710678f, 1e-5f);
  ExpectNear(root->position[1].value, {-2, 0, 0}, "root slide");
}

TEST(ModelLoader, TheInstantiatedBonesDeformTheMeshAsTheyMove) {
  test::Harness h;
  auto model = LoadModelFromMemory(Fixture().Glb(), "strip");
  ASSERT_TRUE(model);
  GameObject& holder = GameObject::Create("Holder");
  holder.transform().SetPosition({10, 0, 0});  // the palette is in the renderer's own space
  GameObject& rig = InstantiateModel(*model, &holder.transform());
  EXPECT_EQ(rig.name(), "Rig");
  Transform* strip = rig.transform().Find("Strip");
  Transform* tip = rig.transform().Find("Root/Tip");
  ASSERT_TRUE(strip && tip);
  auto* r = strip->gameObject().GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->bones.size(), 2u);
  EXPECT_EQ(r->bones[1].Get(), tip);

  std::vector<glm::mat4> palette;
  const SkinnedMesh& sm = *r->mesh;
  // In the bind pose every vertex stays where it was modelled.
  r->Palette(palette);
  const auto bind = SkinPositions(sm, palette);
  for (size_t i = 0; i < bind.size(); ++i) ExpectNear(bind[i], sm.mesh->vertices()[i], "bind pose");

  // The tip turns a quarter about z at its pivot: the top corner, half on each bone, goes half way.
  tip->SetLocalRotation(math::AngleAxis(90, {0, 0, 1}));
  r->Palette(palette);
  const auto posed = SkinPositions(sm, palette);
  const Vector3 pivot(-0.5f, 1, 0), top = sm.mesh->vertices()[2];
  const Vector3 turned = pivot + math::AngleAxis(90, {0, 0, 1}) * (top - pivot);
  ExpectNear(posed[2], 0.5f * top + 0.5f * turned, "top corner");
  ExpectNear(posed[1], sm.mesh->vertices()[1], "a corner on the root alone");

  // A bone that is gone leaves its vertices where they were modelled instead of collapsing them.
  engine::DestroyImmediate(&tip->gameObject());
  r->Palette(palette);
  ExpectNear(SkinPositions(sm, palette)[2], top, "lost bone");
}

TEST(ModelLoader, FilesItCannotTakeAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    Fixture fixture;
    const char* reason;
  };
  std::vector<Case> cases;
  {
    Fixture f;
    f.lastIndex = 7;
    cases.push_back({"an index past the vertices", f, "past the vertices"});
  }
  {
    Fixture f;
    f.topBone = 5;
    cases.push_back({"a bone the skin lacks", f, "bone its skin does not have"});
  }
  {
    Fixture f;
    f.joints = "[1";
    for (int i = 0; i < 64; ++i) f.joints += ", 1";
    f.joints += "]";
    cases.push_back({"65 bones", f, "65 bones"});
  }
  {
    Fixture f;
    f.weightCount = 30;
    cases.push_back({"an accessor past its buffer", f, "runs past its buffer"});
  }
  {
    Fixture f;
    f.indexCount = 4;
    cases.push_back({"a triangle list cut short", f, "multiple of three"});
  }
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadModelFromMemory(c.fixture.Glb(), "strip", &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  const std::string text = "not a model at all";
  EXPECT_FALSE(LoadModelFromMemory(std::vector<uint8_t>(text.begin(), text.end()), "junk", &error));
  EXPECT_NE(error.find("junk"), std::string::npos) << error;
  EXPECT_FALSE(LoadModel("/nonexistent/robot.glb", &error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

TEST(ModelLoader, LevelsOfDetailTakeFewerTrianglesAndArePickedBySize) {
  // A smooth dense sheet the simplifier can thin out.
  SkinnedMesh sheet;
  sheet.mesh = Mesh::Create("Sheet");
  constexpr int kSide = 41;
  std::vector<Vector3> grid;
  for (int z = 0; z < kSide; ++z)
    for (int x = 0; x < kSide; ++x)
      grid.emplace_back(x * 0.1f, 0.2f * std::sin(x * 0.05f) * std::cos(z * 0.05f), z * 0.1f);
  std::vector<uint32_t> tris;
  for (int z = 0; z + 1 < kSide; ++z)
    for (int x = 0; x + 1 < kSide; ++x) {
      const auto a = static_cast<uint32_t>(z * kSide + x), b = a + 1, c = a + kSide, d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  sheet.mesh->SetVertices(grid);
  sheet.mesh->SetTriangles(tris, 0);
  BuildLevelsOfDetail(sheet);
  ASSERT_EQ(sheet.lods.size(), 3u);
  EXPECT_EQ(sheet.TriangleCount(0), tris.size() / 3);
  EXPECT_LT(sheet.TriangleCount(1), sheet.TriangleCount(0) * 3 / 4);
  EXPECT_LT(sheet.TriangleCount(2), sheet.TriangleCount(1));
  EXPECT_GT(sheet.TriangleCount(2), 0u);
  for (const auto& level : sheet.lods)
    for (uint32_t i : level[0]) ASSERT_LT(i, grid.size());

  SkinnedMesh sm;
  sm.lods = {{std::vector<uint32_t>(3000)}, {std::vector<uint32_t>(1500)}, {std::vector<uint32_t>(600)}};
  EXPECT_EQ(sm.TriangleCount(0), 1000u);
  EXPECT_EQ(sm.TriangleCount(3), 0u);
  struct Case {
    float share;
    int level;
  };
  for (const Case& c : {Case{0.5f, 0}, Case{0.22f, 0}, Case{0.15f, 1}, Case{0.09f, 1}, Case{0.02f, 2}, Case{0, 2}})
    EXPECT_EQ(sm.LodFor(c.share), c.level) << c.share;
  sm.lods.resize(1);
  EXPECT_EQ(sm.LodFor(0.01f), 0) << "a mesh with one level always draws it";
}

TEST(ModelLoader, DrawnAsRigidPartsEveryCopySharesThePartMeshesOnItsBones) {
  test::Harness h;
  auto model = LoadModelFromMemory(Fixture().Glb(), "strip");
  ASSERT_TRUE(model);
  GameObject& a = InstantiateModel(*model, nullptr, ModelDrawing::RigidParts);
  GameObject& b = InstantiateModel(*model, nullptr, ModelDrawing::RigidParts);
  EXPECT_TRUE(a.GetComponentsInChildren<SkinnedMeshRenderer>().empty());
  // The triangle's first corner hangs on the root: the whole triangle is the root's part (one
  // object for its one material), in the root's space (its bind matrix is the identity).
  Transform* rootA = a.transform().Find("Root/Root.Paint");
  Transform* rootB = b.transform().Find("Root/Root.Paint");
  ASSERT_TRUE(rootA && rootB);
  auto* filterA = rootA->gameObject().GetComponent<MeshFilter>();
  auto* filterB = rootB->gameObject().GetComponent<MeshFilter>();
  ASSERT_TRUE(filterA && filterB);
  EXPECT_TRUE(rootA->gameObject().GetComponent<MeshRenderer>());
  EXPECT_EQ(filterA->sharedMesh(), filterB->sharedMesh()) << "copies batch together";
  EXPECT_EQ(filterA->sharedMesh()->triangleCount(), 1u);
  const auto& part = filterA->sharedMesh()->vertices();
  EXPECT_TRUE(std::any_of(part.begin(), part.end(), [](Vector3 v) { return glm::length(v - Vector3(-1, 0, 0)) < 1e-4f; }))
      << "the corner in the root's space";
  EXPECT_EQ(a.transform().Find("Root/Tip")->childCount(), 0u) << "the tip carries nothing";
  // Cut out by the tip's bind matrix, a vertex lands in the tip's own space.
  ModelMesh cut = model->meshes[0];
  auto moved = std::make_shared<SkinnedMesh>(*cut.mesh);
  moved->weights[0] = BoneWeights{{1, 0, 0, 0}, {1, 0, 0, 0}};
  cut.mesh = moved;
  CutRigidParts(cut);
  ASSERT_TRUE(cut.rigidParts[1][0]);
  ExpectNear(cut.rigidParts[1][0]->vertices()[0], Vector3(0) - Vector3(-0.5f, 1, 0), "the corner from the tip");
}

// Keys baked every frame: those the neighbours already give go, the shape of every curve stays.
TEST(ModelLoader, ThinnedKeysKeepTheCurvesTheyCameFrom) {
  struct Case {
    const char* what;
    std::function<Vector3(int)> position;  // at frame i of 0..20
    std::function<float(int)> yaw;         // degrees
    size_t positionKeys, rotationKeys;
  };
  const Case cases[] = {
      {"standing still", [](int) { return Vector3(1, 2, 3); }, [](int) { return 30.0f; }, 2, 2},
      {"a straight line and a steady turn", [](int i) { return Vector3(0.1f * i, 0, 0); },
       [](int i) { return 4.0f * i; }, 2, 2},
      {"a corner at frame 8", [](int i) { return i <= 8 ? Vector3(0.1f * i, 0, 0) : Vector3(0.8f, 0.1f * (i - 8), 0); },
       [](int i) { return i <= 8 ? 0.0f : 5.0f * (i - 8); }, 3, 3},
      {"a swing", [](int i) { return Vector3(0, std::sin(i * 0.3f), 0); }, [](int i) { return 40 * std::sin(i * 0.3f); },
       0, 0},
  };
  for (const Case& c : cases) {
    PartCurves part, original;
    for (int i = 0; i <= 20; ++i) {
      const float t = i / 30.0f;
      part.position.push_back({t, c.position(i)});
      part.rotation.push_back({t, math::AngleAxis(c.yaw(i), {0, 1, 0})});
    }
    original = part;
    ThinKeys(part);
    if (c.positionKeys) {
      EXPECT_EQ(part.position.size(), c.positionKeys) << c.what;
      EXPECT_EQ(part.rotation.size(), c.rotationKeys) << c.what;
    } else {
      EXPECT_GT(part.position.size(), 10u) << c.what << ": a curve keeps the keys it needs";
      EXPECT_GT(part.rotation.size(), 10u) << c.what;
    }
    for (const auto& k : original.position)
      EXPECT_LE(glm::length(AnimationClip::Sample(part.position, k.time) - k.value), 6e-4f) << c.what << " at " << k.time;
    for (const auto& k : original.rotation)
      EXPECT_GT(std::fabs(glm::dot(AnimationClip::Sample(part.rotation, k.time), k.value)), 1 - 4e-7f)
          << c.what << " at " << k.time;
  }
}
