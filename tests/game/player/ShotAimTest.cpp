// Aim help for bursts: from a table of enemy placements the enemy nearest the middle of the view
// is picked, and the launchers' shots head for its middle; with nobody near the middle they fire
// straight as mounted.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "game/level/DamageManager.h"
#include "game/player/ShotAim.h"
#include "packages/weapons/Bullet.h"
#include "packages/weapons/WeaponLauncher.h"

namespace {

using engine::GameObject;
using engine::Vector3;

struct Enemy {
  float bearing, metres, up;  // from the view, clockwise; up: the middle's height above the view
  bool alive = true;
};
struct AimCase {
  const char* what;
  std::vector<Enemy> enemies;
  int picked;  // -1: none
};
std::ostream& operator<<(std::ostream& o, const AimCase& c) { return o << c.what; }
class Aim : public ::testing::TestWithParam<AimCase> {};

// Aim() picks and Shoot() then fires, in that order, so the shot's direction shows what the pick
// did to the launcher. The car stays unrotated at the origin, so bearings count from +z.
TEST_P(Aim, TheEnemyNearestTheViewsCentreGetsTheShots) {
  const AimCase& c = GetParam();
  engine::test::Harness h;
  // The launcher refers to its projectile by this name, so the template has to be registered
  // before the shot is fired.
  engine::RegisterTemplate("TestShot", [] () -> GameObject& {
    GameObject& g = GameObject::Create("TestShot");
    g.AddComponent<packages::weapons::Bullet>().speed = 50;
    return g;
  });
  engine::Ref<ShotAim> aim;
  engine::Ref<packages::weapons::WeaponLauncher> gun;
  std::vector<engine::Ref<GameObject>> placed;
  h.Fixture([&] {
    GameObject& car = GameObject::Create("Car");
    car.SetTag("Player");
    gun = &car.AddComponent<packages::weapons::WeaponLauncher>();
    gun->projectile = "TestShot";
    gun->fireRate = 0;
    aim = &car.AddComponent<ShotAim>();
    aim->launchers = {gun};
    for (size_t i = 0; i < c.enemies.size(); ++i) {
      const Enemy& e = c.enemies[i];
      const float r = e.bearing * engine::math::kDeg2Rad;
      GameObject& g = GameObject::Create("Enemy" + std::to_string(i));
      g.SetTag("Enemy");
      g.transform().SetPosition({std::sin(r) * e.metres, 0, std::cos(r) * e.metres});
      auto& box = g.AddComponent<engine::BoxCollider>();
      // The object itself stays at height 0 and only its box is shifted, so aiming at the
      // transform instead of the box's middle would miss by `up`.
      box.center = {0, e.up, 0};
      box.size = {1.4f, 1.8f, 1.3f};
      g.AddComponent<engine::Rigidbody>().isKinematic = true;
      g.AddComponent<DamageManager>().HP = e.alive ? 100 : 0;
      // Filled in table order, so `picked` from the case indexes it directly.
      placed.emplace_back(&g);
    }
  });
  h.Frames(1);
  GameObject* picked = aim->Aim();
  EXPECT_EQ(picked, c.picked < 0 ? nullptr : placed[static_cast<size_t>(c.picked)].Get());
  ASSERT_TRUE(gun->Shoot());
  GameObject* shot = gun->lastShot();
  ASSERT_NE(shot, nullptr);
  Vector3 want{0, 0, 1};
  // The gun sits at the origin, so the middle's position, normalized, is also the direction to it.
  // For the short roller that is (0, -1.6, 8), about 11 degrees down.
  if (picked) want = engine::math::Normalized(picked->GetComponent<engine::BoxCollider>()->bounds().center);
  // For unit vectors 0.9999 allows roughly 0.8 degrees of error. A level shot at the roller would
  // give only about 0.98 and fail.
  EXPECT_GT(glm::dot(shot->transform().forward(), want), 0.9999f);
}

// The angle decides before the distance: 3 degrees off at 40 metres beats 15 degrees off at 10.
// The wreck is dead centre and would win if it were alive, so the pick falls to the enemy 10
// degrees off.
INSTANTIATE_TEST_SUITE_P(
    Placements, Aim,
    ::testing::Values(AimCase{"dead ahead", {{0, 20, 0.9f}}, 0},
                      AimCase{"a short roller ahead: the shot dips to its middle", {{0, 8, -1.6f}}, 0},
                      AimCase{"the one nearer the middle, not the nearer one", {{15, 10, 0}, {3, 40, 0}}, 1},
                      AimCase{"outside the cone: straight on", {{35, 10, 0}}, -1},
                      AimCase{"beyond range: straight on", {{0, 90, 0}}, -1},
                      AimCase{"a wreck is no target", {{0, 20, 0, false}, {10, 20, 0}}, 1},
                      AimCase{"nobody: straight on", {}, -1}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Spaces, colons and commas in the descriptions are not allowed in gtest names, so each
      // becomes an underscore.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
