// A small gameplay scene with every object the level components talk to, and a test base that
// loads it as build index 4 of a five-scene build list (the other four scenes are empty markers).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/level/DamageManager.h"
#include "game/level/GamePlayController.h"
#include "game/level/TimeController.h"
#include "game/player/RoboEffectsController.h"
#include "game/progress/GameDialogs.h"
#include "packages/minimap/MinimapCanvas.h"

namespace gametest {

inline constexpr int kGameplayScene = 4;
inline constexpr int kLevels = 10;

// Stands in for the player's camera effects: counts ShowEffect calls.
class CamEffects : public engine::Component {
  IRON_COMPONENT(CamEffects, engine::Component)
 public:
  int shown = 0;
  void ShowEffect() { ++shown; }
};

// Counts the "OnDead" messages its object receives.
class DeathListener : public engine::Component {
  IRON_COMPONENT(DeathListener, engine::Component)
 public:
  int deaths = 0;
  bool objectActiveAtDeath = false;
  void OnDead() {
    ++deaths;
    objectActiveAtDeath = gameObject().activeSelf();
  }
};

struct GameplaySetup {
  std::array<int32_t, kLevels> startForms{};  // all robot
  std::array<int32_t, 3> formHP{100, 100, 100};  // robot, car, bike
  std::array<int32_t, kLevels> targets{900, 900, 900, 900, 900, 900, 900, 900, 900, 900};
  int enemiesPerLevel = 4;
  bool withAds = true;
  bool withCamEffects = false;
  bool withPools = false;
  std::string enemyEffect;                                  // Effect template of the level enemies
  std::vector<std::string> enemyParticles;                  // particleEffects of the level enemies
  std::vector<std::pair<std::string, int32_t>> weaponKeys;  // registered bullet-variant keys
  std::function<void()> extra;                              // more objects, built after the controller
};

// References into the built scene; refreshed every time the scene is built (restarts too).
struct GameplayRig {
  engine::Ref<GamePlayController> controller;
  engine::Ref<GameDialogs> dialogs;
  engine::Ref<TimeController> clock;
  engine::Ref<engine::AudioSource> cameraAudio;
  engine::Ref<engine::AudioSource> controllerAudio;
  engine::Ref<CamEffects> camEffects;
  std::array<engine::Ref<engine::GameObject>, 3> forms;
  std::array<engine::Ref<DamageManager>, 3> formDamage;
  std::array<engine::Ref<engine::GameObject>, 3> formCams;
  std::array<engine::Ref<engine::GameObject>, 4> formUi;
  std::vector<engine::Ref<engine::GameObject>> otherControls;
  std::vector<engine::Ref<engine::GameObject>> levels;
  std::vector<std::vector<engine::Ref<DamageManager>>> levelEnemies;
  std::vector<engine::Ref<engine::Transform>> startPoints;
  engine::Ref<engine::GameObject> enemies, groundEnemies, cutscene, cf2panel, transformAnim;
  std::array<engine::Ref<engine::GameObject>, 4> transformModels;
  engine::Ref<engine::GameObject> transformParticles;
  engine::Ref<RoboEffectsController> robotAttacks;
  engine::Ref<engine::GameObject> dialogMission, success, failed, paused, victoryAnim, failAnim;
  engine::Ref<packages::minimap::MinimapCanvas> map;
  engine::Ref<engine::Image> healthBar;
  engine::Ref<engine::Text> scoreText, targetText, timeText;
};

// Clip names the fixture registers.
inline const char* const kClick = "click";
inline const char* const kLevelComplete = "level_complete";
inline const char* const kLevelFailed = "level_failed";
inline const char* const kItem = "item";
inline const std::array<const char*, 3> kDestroySounds{"boom_a", "boom_b", "boom_c"};

// Builds the gameplay objects in the order the real scene has them: main camera first (dialogs
// and clock), then the canvas, the player forms, the level groups and the controller.
void BuildGameplayObjects(const GameplaySetup& setup, GameplayRig& rig);

class GameplayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // No test of the level may leave an error line behind (an unknown operation name, a failing hook).
  void TearDown() override;

  // Installs the build list and loads the gameplay scene; Start runs in the first frame.
  void Load(int32_t level);
  void Seconds(double s) { h.Seconds(s); }

  DamageManager& Enemy(int level, int k) { return *rig.levelEnemies.at(level - 1).at(k); }
  DamageManager& Robot() { return *rig.formDamage[0]; }
  void Kill(DamageManager& target) { target.ApplyDamage(target.HP); }
  int activeScene() { return h.engine().activeScene().buildIndex; }
  int plays(const engine::Ref<engine::AudioSource>& source, const std::string& clip);
  // A registered field's text form: private state such as diaCalled or maxHealth.
  static std::string FieldOf(const engine::Component& c, const char* field);

  engine::test::Harness h;
  GameplaySetup setup;
  GameplayRig rig;
};

}  // namespace gametest
