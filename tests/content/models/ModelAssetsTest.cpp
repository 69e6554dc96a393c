// The exported models the game draws: each file is there, loads, and has what the game poses and
// plays; the robot's body is the skinned model, wired for the game's skins and animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/models/Materials.h"
#include "content/models/ModelAssets.h"
#include "content/models/Models.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/Harness.h"

namespace {

// Signed volume of a closed mesh: positive when its triangles face outward our way round.
double Volume(const engine::Mesh& m) {
  double v = 0;
  const auto& p = m.vertices();
  for (int s = 0; s < m.subMeshCount(); ++s) {
    const auto& t = m.GetTriangles(s);
    for (size_t i = 0; i + 2 < t.size(); i += 3) v += glm::dot(p[t[i]], glm::cross(p[t[i + 1]], p[t[i + 2]])) / 6.0;
  }
  return v;
}

}  // namespace

TEST(ModelAssets, EveryModelTheGameNamesLoadsWithItsBonesAndClips) {
  ASSERT_FALSE(content::GameModelAssets().empty());
  for (const content::GameModelEntry& entry : content::GameModelAssets()) {
    SCOPED_TRACE(entry.name);
    std::string error;
    auto model = engine::LoadModel(content::ModelAssetPath(entry.name), &error);
    ASSERT_TRUE(model) << error;
    for (const std::string& bone : entry.bones) EXPECT_GE(model->FindNode(bone), 0) << "bone " << bone;
    ASSERT_FALSE(model->meshes.empty());
    for (const engine::ModelMesh& m : model->meshes) {
      EXPECT_LE(m.mesh->inverseBind.size(), static_cast<size_t>(engine::kMaxBones));
      EXPECT_GT(Volume(*m.mesh->mesh), 0) << "the parts face outward";
      // Each coarser level has fewer triangles, and none is empty. A model of a few hundred
      // triangles (the enemies, drawn as rigid parts) may already be as coarse as the simplifier
      // gets: its levels may repeat, never grow.
      const bool lowPoly = m.mesh->TriangleCount(0) < 1000;
      for (size_t l = 1; l < m.mesh->lods.size(); ++l) {
        if (lowPoly)
          EXPECT_LE(m.mesh->TriangleCount(static_cast<int>(l)), m.mesh->TriangleCount(static_cast<int>(l - 1)));
        else
          EXPECT_LT(m.mesh->TriangleCount(static_cast<int>(l)), m.mesh->TriangleCount(static_cast<int>(l - 1)));
        EXPECT_GT(m.mesh->TriangleCount(static_cast<int>(l)), 0u);
      }
    }
    for (const std::string& name : entry.clips) {
      auto clip = model->FindClip(name);
      ASSERT_TRUE(clip) << "clip " << name;
      EXPECT_GT(clip->length, 0.1f) << name;
      // Every part a clip moves is a node of the model.
      for (const engine::PartCurves& part : clip->parts) {
        bool found = false;
        for (size_t n = 0; n < model->nodes.size() && !found; ++n)
          found = model->NodePath(static_cast<int>(n)) == part.path;
        EXPECT_TRUE(found) << name << " moves " << part.path;
      }
    }
    auto shared = content::GameModel(entry.name);
    ASSERT_TRUE(shared);
    for (const std::string& name : entry.loopingClips) EXPECT_TRUE(shared->FindClip(name)->loop) << name;
  }
}

TEST(ModelAssets, TheRobotIsWithinItsBudgetAndItsChangesLastTheirTime) {
  auto robot = content::GameModel("robot");
  ASSERT_TRUE(robot);
  EXPECT_GE(robot->TriangleCount(), 4000u);
  EXPECT_LE(robot->TriangleCount(), 8000u);
  EXPECT_GE(robot->meshes[0].mesh->boneNames.size(), 20u);
  EXPECT_NEAR(robot->FindClip("ToCar")->length, 3.2f, 0.05f);
  EXPECT_NEAR(robot->FindClip("ToBike")->length, 4.1f, 0.05f);
  EXPECT_FALSE(robot->FindClip("Punch")->loop);
}

TEST(ModelAssets, TheRobotsBodyIsTheSkinnedModelWithThePartsTheGamePoses) {
  engine::test::Harness h;
  content::Palette palette(2);
  engine::GameObject* holder = nullptr;
  h.Fixture([&] {
    holder = &engine::GameObject::Create("Robot");
    content::BuildRobotBody(holder->transform(), palette);
  });
  ASSERT_TRUE(holder);
  // The paths the robot's walk, attacks, folds and idle sway pose.
  for (const char* path : {"Model", "Model/LegL", "Model/LegR", "Model/Upper", "Model/Upper/ArmL", "Model/Upper/ArmR",
                           "Model/Upper/Antenna"})
    EXPECT_TRUE(holder->transform().Find(path)) << path;
  auto skinned = holder->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
  ASSERT_EQ(skinned.size(), 1u);
  EXPECT_EQ(holder->GetComponentsInChildren<engine::MeshRenderer>().size(), 0u) << "no primitive parts left";
  // The plates wear the palette's skin material, so the garage's skins paint the robot.
  bool skin = false;
  for (const auto& m : skinned[0]->sharedMaterials()) skin = skin || m == palette.robotSkin;
  EXPECT_TRUE(skin);
  EXPECT_EQ(skinned[0]->bones.size(), skinned[0]->mesh->inverseBind.size());
  for (const auto& b : skinned[0]->bones) EXPECT_TRUE(b.Get());
}

TEST(ModelAssets, TheFolderCanBeMovedAtRunTime) {
  setenv("IRONSHIFT_ASSETS", "/opt/ironshift/assets", 1);
  EXPECT_EQ(content::ModelAssetPath("robot"), "/opt/ironshift/assets/robot.glb");
  unsetenv("IRONSHIFT_ASSETS");
  EXPECT_NE(content::ModelAssetPath("robot").find("content/assets/robot.glb"), std::string::npos);
}

// Wheels stand on their axles: the parts hung on a wheel bone are thin along x (the axle they
// spin about) and as tall as they are long, not discs lying flat.
TEST(ModelAssets, WheelsStandUprightOnTheirAxles) {
  const struct {
    const char* model;
    std::vector<std::string> wheels;
  } cases[] = {{"car", {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}}, {"bike", {"WheelF", "WheelR"}},
               {"robot", {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}}};
  for (const auto& c : cases) {
    auto model = content::GameModel(c.model);
    ASSERT_TRUE(model) << c.model;
    const engine::SkinnedMesh& skinned = *model->meshes[0].mesh;
    for (const std::string& wheel : c.wheels) {
      SCOPED_TRACE(std::string(c.model) + " " + wheel);
      const auto bone = std::find(skinned.boneNames.begin(), skinned.boneNames.end(), wheel);
      ASSERT_NE(bone, skinned.boneNames.end());
      const auto index = static_cast<uint8_t>(bone - skinned.boneNames.begin());
      glm::vec3 lo(1e9f), hi(-1e9f);
      int count = 0;
      for (size_t v = 0; v < skinned.weights.size(); ++v) {
        if (skinned.weights[v].bone[0] != index || skinned.weights[v].weight[0] < 0.5f) continue;
        ++count;
        lo = glm::min(lo, skinned.mesh->vertices()[v]);
        hi = glm::max(hi, skinned.mesh->vertices()[v]);
      }
      const glm::vec3 size = hi - lo;
      ASSERT_GT(count, 0) << "the wheel has its parts";
      EXPECT_LT(size.x, 0.5f * size.y) << "thin along its axle";
      EXPECT_NEAR(size.z, size.y, 0.05f * size.y) << "round across it";
    }
  }
}
