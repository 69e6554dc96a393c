// A player under fire sees where it comes from: the screen's edge on the shooter's side glows red
// for a moment, in the robot's view and in the car's.
#include <gtest/gtest.h>

#include "content/scenes/SceneTestSupport.h"
#include "game/level/DamageManager.h"
#include "game/player/CombatOverlay.h"
#include "packages/weapons/DamageRecord.h"

namespace scenetest {
namespace {

class UnderFire : public SceneTest {
 protected:
  // A shooter `side` metres to the right of the view (negative: left) and `ahead` in front.
  void ShotFrom(const char* form, float side, float ahead) {
    engine::Camera* camera = CombatOverlay::ViewCamera();
    ASSERT_NE(camera, nullptr);
    engine::Vector3 look = camera->transform().forward();
    look.y = 0;
    look = engine::math::Normalized(look);
    const engine::Vector3 right = glm::cross(engine::Vector3(0, 1, 0), look);
    engine::GameObject* shooter = h.Find("Shooter");
    if (!shooter) shooter = &engine::GameObject::Create("Shooter");
    shooter->transform().SetPosition(Object(form).transform().position() + right * side + look * ahead);
    Get<DamageManager>(form).ApplyDamage(packages::weapons::DamageRecord{1, shooter});
    h.Frames(1);
  }
  std::string Lit() {
    std::string lit;
    for (const char* glow : {"HitFromAhead", "HitFromRight", "HitFromBehind", "HitFromLeft"})
      if (Active(std::string("CombatOverlay/") + glow)) lit += glow;
    return lit;
  }
};

TEST_F(UnderFire, TheEdgeOnTheShootersSideGlowsAndGoesOut) {
  LoadGameplay(2);
  h.Frames(3);
  EXPECT_EQ(Lit(), "");
  // Damage nobody dealt (a hazard's) points nowhere.
  Get<DamageManager>("Robot").ApplyDamage(1);
  h.Frames(1);
  EXPECT_EQ(Lit(), "");
  ShotFrom("Robot", 10, 1);
  EXPECT_EQ(Lit(), "HitFromRight");
  h.Seconds(1);
  EXPECT_EQ(Lit(), "");
  ShotFrom("Robot", -1, -10);
  EXPECT_EQ(Lit(), "HitFromBehind");
  h.Seconds(1);
  EXPECT_EQ(Lit(), "");
  // In the car, its own hit points and its own view.
  ASSERT_TRUE(h.Press("RobotToCar"));
  h.Seconds(4);
  ASSERT_TRUE(Active("Car"));
  ShotFrom("Car", -10, 2);
  EXPECT_EQ(Lit(), "HitFromLeft");
}

}  // namespace
}  // namespace scenetest
