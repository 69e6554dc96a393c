// The level controller: turns the gameplay scene into the level chosen in the front end, keeps the
// score, and shows or hides the player, the controls and the minimap. Gameplay components reach it
// through `instance`. Per-level arrays have 10 entries, indexed by CurrLevelIndex - 1.
//   levels              object group of each level; all start inactive
//   players             the player forms: 0 robot, 1 car, 2 bike
//   playerCams          the camera object of each form, same order
//   playerUi            form controls: 0 robot, 1 and 3 car, 2 bike
//   currentPlayer       the form the player controls now
//   currentPlayerIndex  the form each level starts in (0 robot, 1 car, 2 bike)
//   startingPoints      where each level starts
//   transformAnim       the transformation object
//   enemies             the enemies' group; shown at level start and with the controls
//   Groundenemies       the ground enemies; hidden during level 1's opening cut scene
//   otherControlles     controls shown in every form
//   map                 the minimap; its rectangle's scale hides (0) or shows (0.75) it
//   healthBar           fill shows the current form's hit points over that form's own maximum
//   totalScore          the score that wins each level
//   currentScore        the running level's score
//   currentScoreText, totalScoreText  show currentScore and the level's target
//   gameDialogsScript   the results and pause dialogs
//   prefsList, prefsCountList  bullet-variant keys the weapons registered, and their variant counts
//   soundSource         plays the controller's sounds (the pickups use it too)
//   itemSound, buttonSound, destroySounds  pickup, dialog click, and the deaths' sounds
//   cutscene            level 1's opening cut scene
//   cf2panel            the virtual gamepad's panel; hidden during that cut scene
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "packages/minimap/MinimapCanvas.h"

class DamageManager;
class GameDialogs;

class GamePlayController : public engine::Component {
  IRON_COMPONENT(GamePlayController, engine::Component)

 public:
  static constexpr int32_t kFormCount = 3;

  static engine::Ref<GamePlayController> instance;

  std::vector<engine::Ref<engine::GameObject>> levels;
  std::vector<engine::Ref<engine::GameObject>> players;
  std::vector<engine::Ref<engine::GameObject>> playerCams;
  std::vector<engine::Ref<engine::GameObject>> playerUi;
  engine::Ref<engine::GameObject> currentPlayer;
  std::vector<int32_t> currentPlayerIndex;
  std::vector<engine::Ref<engine::Transform>> startingPoints;
  engine::Ref<engine::GameObject> transformAnim;
  engine::Ref<engine::GameObject> enemies;
  engine::Ref<engine::GameObject> Groundenemies;

 private:
  std::string currentPlayerName = "Robot";

 public:
  std::vector<engine::Ref<engine::GameObject>> otherControlles;
  engine::Ref<packages::minimap::MinimapCanvas> map;
  engine::Ref<engine::Image> healthBar;
  std::vector<int32_t> totalScore;
  int32_t currentScore = 0;
  engine::Ref<engine::Text> currentScoreText;
  engine::Ref<engine::Text> totalScoreText;
  engine::Ref<GameDialogs> gameDialogsScript;
  std::vector<std::string> prefsList;
  std::vector<int32_t> prefsCountList;

 private:
  engine::Ref<engine::Transform> previousPos;
  engine::Vector3 offset{0, 1, 0};
  engine::Ref<DamageManager> dm;
  float maxHealth = 0;

 public:
  engine::Ref<engine::AudioSource> soundSource;
  engine::AudioClipPtr itemSound;
  engine::AudioClipPtr buttonSound;
  std::vector<engine::AudioClipPtr> destroySounds;
  engine::Ref<engine::GameObject> cutscene;
  engine::Ref<engine::GameObject> cf2panel;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateText();
  void DestroySoundEffects();
  void PlayButtonSound();
  void HideControlles();
  void HidePlayer();
  void ShowControlles();
  // Whether any control group is showing (not between HideControlles and ShowControlles).
  bool ControlsShown() const;
  void skippp();
  // Form switching: a request for "Robot", "Car" or "Bike", and the end of the change.
  void Transformation(std::string nextPlayer);
  void OnSpecificPlayer();
  const std::string& formName() const { return currentPlayerName; }

 private:
  // A form's damage component, through the ForGetHealth it carries.
  DamageManager* DamageOf(engine::GameObject& form);
  // A per-level table entry for the running level, or null (with a warning) if the table is short.
  template <class T>
  const T* LevelEntry(const std::vector<T>& table, const char* name, int index);
  void SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* name);
  void PlayOnce(const engine::AudioClipPtr& clip, const char* what);
  void RotateBulletVariants();
  bool RobotInAttack();

  int32_t n = 0;
  // Full armour of each form (robot, car, bike), taken at level set-up.
  std::array<float, kFormCount> formMaxHealth_{};
  bool cutSceneEnded_ = false;
};
