// What each of the ten levels puts in the city besides its droids: the armed vehicle its briefing
// names, a health and a money pickup in reach of the start, the shared hazards overhead, and a
// target that the level's enemies can pay and its clock leaves time for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/scenes/SceneTestSupport.h"
#include "engine/physics/Physics.h"
#include "game/level/DamageManager.h"
#include "game/level/DistanceCheck.h"
#include "game/level/TimeController.h"
#include "packages/waypoint/WaypointMover.h"
#include "packages/weapons/WeaponLauncher.h"

namespace scenetest {
namespace {

struct Content {
  int level;
  const char* armour;  // the armed vehicle on the level's cross street
};

void PrintTo(const Content& c, std::ostream* os) { *os << "level " << c.level << " " << c.armour; }

class LevelContent : public SceneTest, public ::testing::WithParamInterface<Content> {};

TEST_P(LevelContent, ItsBriefingsVehiclePickupsAndAReachableTarget) {
  const Content c = GetParam();
  LoadGameplay(c.level);
  const std::string group = "Level" + std::to_string(c.level) + "/";

  // The briefing's vehicle: an enemy that scores, patrols and fires at the player in range.
  engine::GameObject& armour = Object(group + c.armour + std::to_string(c.level));
  EXPECT_TRUE(armour.activeInHierarchy());
  EXPECT_EQ(armour.tag(), "Enemy");
  EXPECT_NE(armour.GetComponent<DamageManager>(), nullptr);
  EXPECT_NE(armour.GetComponent<DistanceCheck>(), nullptr);
  EXPECT_NE(armour.GetComponent<packages::waypoint::WaypointMover>(), nullptr);
  EXPECT_NE(armour.GetComponentInChildren<packages::weapons::WeaponLauncher>(true), nullptr);

  // Both pickups stand on the level's street, a short walk from the start.
  const engine::Vector3 start = Object("StartPoint" + std::to_string(c.level)).transform().position();
  for (const char* kind : {"HealthPickup", "MoneyPickup"}) {
    engine::GameObject& pickup = Object(group + kind + std::to_string(c.level));
    EXPECT_TRUE(pickup.activeInHierarchy()) << kind;
    EXPECT_LT(glm::distance(pickup.transform().position(), start), 20.0f) << kind;
  }

  // The shared hazard overhead: the jet's tail gun, armed but never a target.
  engine::GameObject& jet = Object("Enemies/Jet");
  EXPECT_TRUE(jet.activeInHierarchy());
  EXPECT_NE(jet.tag(), "Enemy");

  // The level's own enemies pay the target with one to spare, and the clock gives every kill
  // the target needs at least half a minute.
  const int target = Level().totalScore.at(static_cast<size_t>(c.level - 1));
  const int enemies = static_cast<int>(DroidsOf(c.level).size()) + 1;  // and the armed vehicle
  EXPECT_GE(enemies * 300, target + 300);
  const float seconds = Get<TimeController>("Main Camera").timeToCompleteLevel;
  EXPECT_GE(seconds / static_cast<float>(target / 300), 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelContent,
                         ::testing::Values(Content{1, "ArmedCar"}, Content{2, "Tank"}, Content{3, "Gunship"},
                                           Content{4, "Tank"}, Content{5, "ArmedCar"}, Content{6, "Tank"},
                                           Content{7, "Gunship"}, Content{8, "ArmedCar"}, Content{9, "Tank"},
                                           Content{10, "Tank"}));

}  // namespace
}  // namespace scenetest
