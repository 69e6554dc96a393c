// What each of the ten levels puts in the city besides its droids: the armed vehicle its briefing
// names, a health and a money pickup in reach of the start, the shared hazards overhead, and a
// target that the level's enemies can pay and its clock leaves time for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/SceneTestSupport.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/level/DamageManager.h"
#include "game/level/DistanceCheck.h"
#include "game/level/MissionFail.h"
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

// Nothing the player is sent to or starts on lies near a failure zone: a run for a pickup, or
// the first steps from the start, must not end in the water or off the edge. Zones at ground
// level are walked or driven into, so the distance across the ground counts; the floor far
// under the district is only reached by falling through, so there the distance is straight.
class LevelSpots : public SceneTest, public ::testing::WithParamInterface<int> {};

float DistanceTo(const engine::Bounds& zone, engine::Vector3 p) {
  const engine::Vector3 lo = zone.min(), hi = zone.max();
  const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
  const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
  const bool underground = hi.y < -20;
  const float dy = underground ? std::max({lo.y - p.y, 0.0f, p.y - hi.y}) : 0.0f;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST_P(LevelSpots, PickupsAndTheStartKeepFiveMetresFromEveryFailureZone) {
  constexpr float kClear = 5;
  const int level = GetParam();
  LoadGameplay(level);
  std::vector<engine::GameObject*> spots = engine::FindGameObjectsWithTag("Health");
  for (engine::GameObject* money : engine::FindGameObjectsWithTag("Money")) spots.push_back(money);
  ASSERT_GE(spots.size(), 2u);
  spots.push_back(&Object("StartPoint" + std::to_string(level)));
  std::vector<engine::Collider*> zones;
  engine::ForEachObject([&](engine::GameObject& g) {
    if (g.GetComponent<MissionFail>())
      for (engine::Collider* c : g.GetComponents<engine::Collider>()) zones.push_back(c);
    return true;
  });
  ASSERT_GE(zones.size(), 2u);
  for (engine::GameObject* spot : spots) {
    const engine::Vector3 at = spot->transform().position();
    for (engine::Collider* zone : zones)
      EXPECT_GE(DistanceTo(zone->bounds(), at), kClear)
          << spot->Path() << " at " << at.x << ", " << at.y << ", " << at.z << " from " << zone->gameObject().Path();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSpots, ::testing::Range(1, 11));

}  // namespace
}  // namespace scenetest
