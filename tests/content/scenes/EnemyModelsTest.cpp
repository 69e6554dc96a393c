// The enemies as the exported models in play: every droid of a kind and every soldier draw with
// the same few meshes (so a street of them batches), a shot plays the model's recoil, and the
// soldier's clips walk it, aim it and knock it down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "SceneTestSupport.h"
#include "content/models/EnemyBodies.h"
#include "content/models/Materials.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/enemies/AIRobotController.h"
#include "game/enemies/HoverAttackMoveController.h"
#include "game/enemies/StaticAttackController.h"
#include "game/enemies/WheelerAttackMoveController.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/weapons/WeaponLauncher.h"

namespace scenetest {
namespace {

char KindOf(engine::GameObject& g) {
  if (g.GetComponent<AIRobotController>()) return 'S';
  if (g.GetComponentInChildren<WheelerAttackMoveController>(true)) return 'R';
  if (g.GetComponentInChildren<HoverAttackMoveController>(true)) return 'H';
  if (g.GetComponentInChildren<StaticAttackController>(true)) return 'T';
  return '?';
}

}  // namespace

TEST_F(SceneTest, EveryEnemyOfAKindDrawsWithTheSameFewMeshesAndOneMaterial) {
  LoadGameplay(10);
  // Per kind, the meshes its enemies draw; each enemy on its own must draw all of them.
  std::map<char, std::set<const engine::Mesh*>> meshes;
  std::map<char, std::set<const engine::Material*>> materials;
  std::map<char, int> count;
  std::vector<std::string> paths = DroidsOf(10);
  for (const char* shared : {"Enemies/PlazaDroid1", "GroundEnemies/HarbourDroid1"}) paths.emplace_back(shared);
  for (const std::string& path : paths) {
    engine::GameObject& enemy = Object(path);
    const char kind = KindOf(enemy);
    ++count[kind];
    std::set<const engine::Mesh*> own;
    for (auto* r : enemy.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const auto* f = r->GetComponent<engine::MeshFilter>();
      ASSERT_TRUE(f && f->sharedMesh()) << path;
      own.insert(f->sharedMesh().get());
      for (const auto& m : r->sharedMaterials()) materials[kind].insert(m.get());
    }
    if (meshes[kind].empty()) meshes[kind] = own;
    EXPECT_EQ(own, meshes[kind]) << path << " draws meshes of its own";
  }
  // One mesh a part that moves apart (a turret turns whole); the roller's two wheels are one mesh,
  // as are the soldier's legs.
  const std::map<char, size_t> kParts = {{'R', 2}, {'H', 1}, {'T', 1}, {'S', 2}};
  for (const auto& [kind, parts] : kParts) {
    SCOPED_TRACE(std::string(1, kind));
    EXPECT_GE(count[kind], 2);
    EXPECT_EQ(meshes[kind].size(), parts);
    EXPECT_EQ(materials[kind].size(), 1u);
  }
}

// Fires each kind's gun once: the model's fire layer plays the shot, moving the part that takes
// the kick, and goes back to rest.
struct Shot {
  const char* enemy;  // in level 10
  const char* part;   // below the enemy
};
std::ostream& operator<<(std::ostream& o, const Shot& s) { return o << s.enemy; }
class EnemyShot : public SceneTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(EnemyShot, AShotPlaysTheModelsRecoil) {
  const Shot& shot = GetParam();
  LoadGameplay(10);
  h.Seconds(3.5);  // past every gun's first cooldown
  engine::GameObject& enemy = Object(std::string("Level10/") + shot.enemy);
  engine::Transform* part = enemy.transform().Find(shot.part);
  ASSERT_TRUE(part);
  auto* layered = enemy.transform().Find("Model")->gameObject().GetComponent<engine::Animator>();
  engine::Animator* animator = layered ? layered : enemy.GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  const int layer = animator->GetLayerIndex("Fire Layer");
  ASSERT_GE(layer, 0);
  EXPECT_TRUE(animator->IsInState("Ready", layer));
  const engine::Vector3 restPosition = part->localPosition();
  const engine::Quaternion restRotation = part->localRotation();
  if (auto* gun = enemy.GetComponent<packages::droidai::DroidWeapon>())
    ASSERT_TRUE(gun->Fire());
  else
    ASSERT_TRUE(enemy.GetComponentInChildren<packages::weapons::WeaponLauncher>()->Shoot());
  h.Frames(4);
  EXPECT_TRUE(animator->IsInState("Fire", layer));
  const float moved = engine::math::Distance(part->localPosition(), restPosition);
  const float turned = engine::math::Angle(part->localRotation(), restRotation);
  EXPECT_TRUE(moved > 0.02f || turned > 2.5f) << "moved " << moved << " m, turned " << turned << " degrees";
  h.Seconds(0.6);
  EXPECT_TRUE(animator->IsInState("Ready", layer));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyShot,
                         ::testing::Values(Shot{"Soldier1", "Model/Root/Body"}, Shot{"Droid2", "Model/Body"},
                                           Shot{"Droid3", "Model/Float"}, Shot{"Droid4", "Model/Gun"}));

TEST_F(SceneTest, TheSoldierWalksItsBeatAndDiesWhenKilled) {
  LoadGameplay(10);
  engine::GameObject& soldier = Object("Level10/Soldier1");
  auto* animator = soldier.GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  engine::Transform* legL = soldier.transform().Find("Model/Root/LegL");
  engine::Transform* legR = soldier.transform().Find("Model/Root/LegR");
  engine::Transform* root = soldier.transform().Find("Model/Root");
  ASSERT_TRUE(legL && legR && root);
  // On its beat the legs swing against each other: one ahead while the other is behind.
  ASSERT_TRUE(h.FramesUntil([&] { return animator->IsInState("Walk"); }, 600));
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    h.Frames(1);
    const float l = (legL->localRotation() * engine::Vector3(0, -1, 0)).z;
    const float r = (legR->localRotation() * engine::Vector3(0, -1, 0)).z;
    if (l * r < 0) widest = std::max(widest, std::abs(l - r));
  }
  EXPECT_GT(widest, 0.5f) << "the feet part by half a leg's length";
  // Killed, it goes to its death state at once (the body itself is gone by the frame's end).
  Kill("Level10/Soldier1");
  EXPECT_TRUE(animator->IsInState("Dead"));
}

TEST(SoldierModel, TheDeathStateLaysItFlatOnItsBack) {
  engine::test::Harness h;
  content::Palette palette;
  engine::Transform* root = nullptr;
  engine::Animator* animator = nullptr;
  h.Fixture([&] {
    engine::GameObject& soldier = engine::GameObject::Create("Soldier");
    content::BuildSoldierBody(soldier.transform(), palette);
    animator = &soldier.AddComponent<engine::Animator>(content::SoldierMachine());
    root = soldier.transform().Find("Model/Root");
  });
  ASSERT_TRUE(root && animator);
  h.Frames(2);
  EXPECT_GT(root->localRotation().w, 0.999f) << "standing";
  animator->Play("Dead");
  h.Seconds(1.2);
  const engine::Vector3 up = root->localRotation() * engine::Vector3(0, 1, 0);
  EXPECT_LT(up.y, 0.3f);
  EXPECT_LT(up.z, -0.9f);
}

}  // namespace scenetest
