/*
 * Builds the gameplay scene in code for the game's tests and gives their fixture its loading and
 * query helpers. Load installs a build list whose gameplay entry calls BuildGameplayObjects with
 * the fixture's setup and rig, so a test has to change the setup before it calls Load. The builder
 * creates the objects, records them in the rig and wires the same instances into the dialogs and
 * the controller, so a test watches exactly the objects the game code acts on. SetUp registers the
 * effect templates by name, and TearDown fails a test that left an error in the recent log.
 */
#include "game/GameplayFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/level/ForGetHealth.h"
#include "game/level/TransformationHandler.h"
#include "game/player/RoboEffectsController.h"
#include "game/level/cutit.h"
#include "game/progress/GlobalScripts.h"
#include "packages/gamepad/GamepadPanel.h"
#include "packages/weapons/ObjectPool.h"
#include "packages/weapons/PoolManager.h"

using engine::GameObject;
using engine::Ref;

namespace gametest {

IRON_CLASS(CamEffects) { c.Op("ShowEffect", &CamEffects::ShowEffect); }
IRON_CLASS(DeathListener) { c.Op("OnDead", &DeathListener::OnDead); }

namespace {

// Without a parent the object is a root, and an empty tag leaves the tag as Create set it. An
// inactive object is switched off before it is returned, so the components a caller adds arrive on
// an object that is already inactive.
GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true,
                 const std::string& tag = "") {
  GameObject& g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  if (!tag.empty()) g.SetTag(tag);
  if (!active) g.SetActive(false);
  return g;
}

// The click is bound by operation name, not by function pointer, so the compiler cannot check op:
// it has to match a name registered for GameDialogs. The dialogs component must exist before the
// first button is made.
GameObject& MakeButton(const std::string& name, GameObject& parent, GameDialogs& dialogs, const char* op) {
  GameObject& g = Make(name, &parent);
  g.AddComponent<engine::Button>().onClick.AddBinding(Ref<engine::Component>(&dialogs), op);
  return g;
}

// HP is assigned once AddComponent has returned, so anything that runs during the add still sees
// the component's default HP.
DamageManager& MakeDamageable(GameObject& g, int32_t hp) {
  DamageManager& dm = g.AddComponent<DamageManager>();
  dm.HP = hp;
  return dm;
}

}  // namespace

// Resetting the rig first matters on a reload: levels, levelEnemies and startPoints are filled by
// appending, so a second build would otherwise add its entries behind those of the old scene. The
// order below counts too, as the controller at the end is wired from rig entries filled earlier.
void BuildGameplayObjects(const GameplaySetup& setup, GameplayRig& rig) {
  rig = GameplayRig{};
  // Registered before the Get calls further down, which look clips up by these same names.
  engine::AudioClips::Register(kClick, 0.1f);
  engine::AudioClips::Register(kLevelComplete, 2.0f);
  engine::AudioClips::Register(kLevelFailed, 2.0f);
  engine::AudioClips::Register(kItem, 0.3f);
  for (const char* boom : kDestroySounds) engine::AudioClips::Register(boom, 1.0f);

  // The instance test keeps a reload from adding a second manager next to the one that survived.
  if (setup.withAds && !ADManager::instance) {
    // The ad manager comes from the splash scene and outlives every load.
    GameObject& ads = Make("ADManager");
    ads.AddComponent<ADManager>();
    engine::DontDestroyOnLoad(ads);
  }
  if (setup.withPools) Make("Pools").AddComponent<packages::weapons::PoolManager>();

  // Main camera: dialogs and the level clock (which the intro switches on).
  GameObject& camera = Make("Main Camera", nullptr, true, "MainCamera");
  rig.cameraAudio = &camera.AddComponent<engine::AudioSource>();
  GameDialogs& dialogs = camera.AddComponent<GameDialogs>();
  rig.dialogs = &dialogs;
  TimeController& clock = camera.AddComponent<TimeController>();
  clock.SetEnabled(false);
  rig.clock = &clock;
  if (setup.withCamEffects) rig.camEffects = &camera.AddComponent<CamEffects>();

  // Canvas: texts, bar, minimap, controls and panels.
  GameObject& canvas = Make("Canvas");
  GameObject& minimap = Make("Minimap", &canvas);
  minimap.AddComponent<engine::RectTransform>();
  rig.map = &minimap.AddComponent<packages::minimap::MinimapCanvas>();
  rig.healthBar = &Make("HealthBar", &canvas).AddComponent<engine::Image>();
  rig.scoreText = &Make("ScoreText", &canvas).AddComponent<engine::Text>();
  rig.targetText = &Make("TargetText", &canvas).AddComponent<engine::Text>();
  rig.timeText = &Make("TimeText", &canvas).AddComponent<engine::Text>();
  // The clock was made before the canvas, so its text can only be handed over here.
  clock.timeTM = rig.timeText;

  const char* uiNames[4] = {"RobotControls", "CarControls", "BikeControls", "CarControls2"};
  // There are four control sets but three forms, so the last one, CarControls2, has no form at its
  // index.
  for (int i = 0; i < 4; ++i) rig.formUi[i] = &Make(uiNames[i], &canvas, false);
  GameObject& shared = Make("SharedControls", &canvas, false);
  GameObject& pause = MakeButton("PauseButton", canvas, dialogs, "Dia_Paused");
  // MakeButton takes no active flag, so the button is switched off afterwards.
  pause.SetActive(false);
  rig.otherControls = {&shared, &pause};

  GameObject& cf2 = Make("CF2Panel", &canvas);
  cf2.AddComponent<packages::gamepad::GamepadPanel>();
  rig.cf2panel = &cf2;

  GameObject& mission = Make("DialogMission", &canvas, false);
  GameObject& success = Make("SuccessPanel", &canvas, false);
  MakeButton("SuccessNext", success, dialogs, "Btn_Next");
  MakeButton("SuccessRestart", success, dialogs, "Btn_Restart");
  MakeButton("SuccessMain", success, dialogs, "Btn_Main");
  GameObject& failed = Make("FailedPanel", &canvas, false);
  MakeButton("FailedRestart", failed, dialogs, "Btn_Restart");
  MakeButton("FailedMain", failed, dialogs, "Btn_Main");
  GameObject& paused = Make("PausedPanel", &canvas, false);
  MakeButton("PausedResume", paused, dialogs, "Btn_Resume");
  MakeButton("PausedMain", paused, dialogs, "Btn_Main");
  MakeButton("PausedRestart", paused, dialogs, "Btn_Restart");
  GameObject& victory = Make("VictoryAnim", &canvas, false);
  GameObject& failAnim = Make("FailAnim", &canvas, false);
  MakeButton("PlayGameButton", canvas, dialogs, "PlayGame");
  dialogs.DialogMission = &mission;
  dialogs.success = &success;
  dialogs.failed = &failed;
  dialogs.paused = &paused;
  dialogs.victoryAnim = &victory;
  dialogs.failAnim = &failAnim;
  dialogs.lvlComplete = engine::AudioClips::Get(kLevelComplete);
  dialogs.lvlfail = engine::AudioClips::Get(kLevelFailed);
  rig.dialogMission = &mission;
  rig.success = &success;
  rig.failed = &failed;
  rig.paused = &paused;
  rig.victoryAnim = &victory;
  rig.failAnim = &failAnim;

  // Player forms: the robot stands in the scene, the vehicles wait hidden.
  const char* formNames[3] = {"Robot", "Car", "Bike"};
  const char* camNames[3] = {"RobotCam", "CarCam", "BikeCam"};
  // Only index 0, the robot with its camera, starts active.
  for (int i = 0; i < 3; ++i) {
    GameObject& form = Make(formNames[i], nullptr, i == 0, "Player");
    DamageManager& dm = MakeDamageable(form, setup.formHP[i]);
    form.AddComponent<ForGetHealth>().dm = &dm;
    form.AddComponent<DeathListener>();
    rig.forms[i] = &form;
    rig.formDamage[i] = &dm;
    rig.formCams[i] = &Make(camNames[i], nullptr, i == 0);
  }

  GameObject& cutscene = Make("Cutscene", nullptr, false);
  cutscene.AddComponent<cutit>();
  rig.cutscene = &cutscene;
  rig.transformAnim = &Make("TransformAnim", nullptr, false);
  // The change of form: four models (the first picks its clip through AnimIndex, the others wait
  // for their state machine to be switched on) and the particle effect.
  auto& change = rig.transformAnim->AddComponent<TransformationHandler>();
  // One state machine is shared by the animators of all four models; its parameter and state are
  // added before any animator receives it.
  auto machine = std::make_shared<engine::AnimatorController>();
  machine->AddParameter("Index", engine::AnimParamType::Int);
  machine->AddState("Change", 1, false);
  for (int i = 0; i < 4; ++i) {
    GameObject& model = Make("TransformModel" + std::to_string(i), rig.transformAnim.Get(), false);
    auto& animator = model.AddComponent<engine::Animator>(machine);
    if (i == 0)
      model.AddComponent<AnimIndex>().anim = &animator;
    else
      animator.SetEnabled(false);
    change.anims.emplace_back(&model);
    rig.transformModels[i] = &model;
  }
  rig.transformParticles = &Make("TransformParticles", rig.transformAnim.Get(), false);
  change.particleEffect = rig.transformParticles;
  // Added to form 0 only, so the vehicles carry no such component.
  rig.robotAttacks = &rig.forms[0]->AddComponent<RoboEffectsController>();

  // Shared enemy groups, then one group per level with its own enemies.
  GameObject& enemies = Make("Enemies", nullptr, false);
  rig.enemies = &enemies;
  // This group starts active, and its enemy is not listed in levelEnemies, so a test that walks
  // those lists does not meet it.
  GameObject& ground = Make("GroundEnemies");
  MakeDamageable(Make("GroundEnemy1", &ground, true, "Enemy"), 100);
  rig.groundEnemies = &ground;

  // Names and positions count levels from 1 while the lists count from 0: Level1 is rig.levels[0].
  for (int level = 1; level <= kLevels; ++level) {
    GameObject& group = Make("Level" + std::to_string(level), nullptr, false);
    rig.levels.emplace_back(&group);
    // The empty list goes in first so that back() below is this level's own, and a setup with no
    // enemies still keeps one entry per level.
    rig.levelEnemies.emplace_back();
    for (int k = 1; k <= setup.enemiesPerLevel; ++k) {
      GameObject& e = Make("L" + std::to_string(level) + "Enemy" + std::to_string(k), &group, true, "Enemy");
      // Enemy 3 of level 2 stands at (9, 0, 40), so enemies of one level are 3 apart and levels 20
      // apart.
      e.transform().SetPosition({static_cast<float>(k) * 3, 0, static_cast<float>(level) * 20});
      DamageManager& dm = MakeDamageable(e, 100);
      dm.Effect = setup.enemyEffect;
      for (const std::string& p : setup.enemyParticles) dm.particleEffects.emplace_back(p);
      e.AddComponent<DeathListener>();
      rig.levelEnemies.back().emplace_back(&dm);
    }
    // Start points are roots, not children of the level group, so they stay active while the group
    // is hidden. Level 3 starts at (30, 0.5, 5), turned by 45 degrees.
    GameObject& start = Make("Start" + std::to_string(level));
    start.transform().SetPosition({static_cast<float>(level) * 10, 0.5f, 5});
    start.transform().SetEulerAngles({0, static_cast<float>(level) * 15, 0});
    rig.startPoints.emplace_back(&start.transform());
  }

  // The controller, wired to all of the above.
  GameObject& hub = Make("GamePlay");
  GamePlayController& gc = hub.AddComponent<GamePlayController>();
  rig.controllerAudio = &hub.AddComponent<engine::AudioSource>();
  rig.controller = &gc;
  // These loops keep the rig's order, so one index means the same form in players, playerCams and
  // playerUi.
  for (auto& l : rig.levels) gc.levels.push_back(l);
  for (auto& f : rig.forms) gc.players.push_back(f);
  for (auto& c : rig.formCams) gc.playerCams.push_back(c);
  for (auto& u : rig.formUi) gc.playerUi.push_back(u);
  gc.otherControlles = rig.otherControls;
  gc.currentPlayerIndex.assign(setup.startForms.begin(), setup.startForms.end());
  gc.totalScore.assign(setup.targets.begin(), setup.targets.end());
  gc.startingPoints = rig.startPoints;
  gc.transformAnim = rig.transformAnim;
  gc.enemies = rig.enemies;
  gc.Groundenemies = rig.groundEnemies;
  gc.map = rig.map;
  gc.healthBar = rig.healthBar;
  gc.currentScoreText = rig.scoreText;
  gc.totalScoreText = rig.targetText;
  gc.gameDialogsScript = rig.dialogs;
  gc.soundSource = rig.controllerAudio;
  gc.itemSound = engine::AudioClips::Get(kItem);
  gc.buttonSound = engine::AudioClips::Get(kClick);
  for (const char* boom : kDestroySounds) gc.destroySounds.push_back(engine::AudioClips::Get(boom));
  gc.cutscene = rig.cutscene;
  gc.cf2panel = rig.cf2panel;
  // Two parallel lists: the count at an index belongs to the key at that index, so they must grow
  // together.
  for (const auto& [key, count] : setup.weaponKeys) {
    gc.prefsList.push_back(key);
    gc.prefsCountList.push_back(count);
  }
  // Runs last, on a fully wired scene but before Load steps its first frame, so a test can still
  // override anything set above.
  if (setup.extra) setup.extra();
}

void GameplayTest::SetUp() {
  h.dt = 0.05f;
  // Explosion and PooledExplosion differ, apart from the name, in the ObjectPool component that
  // only the latter carries.
  engine::RegisterTemplate("Explosion", []() -> GameObject& { return GameObject::Create("Explosion"); });
  engine::RegisterTemplate("PooledExplosion", []() -> GameObject& {
    GameObject& g = GameObject::Create("PooledExplosion");
    g.AddComponent<packages::weapons::ObjectPool>();
    return g;
  });
  engine::RegisterTemplate("Sparks", []() -> GameObject& { return GameObject::Create("Sparks"); });
}

void GameplayTest::TearDown() {
  // EXPECT rather than ASSERT, so every error line found is reported with its text, not just the
  // first.
  for (const engine::LogLine& line : engine::log::Recent())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

void GameplayTest::Load(int32_t level) {
  // Set before the load, so code that runs while the scene is built already sees this level.
  GlobalScripts::CurrLevelIndex = level;
  auto marker = [](int index) { return [index] { GameObject::Create("Scene" + std::to_string(index)); }; };
  // The position in this list is the scene index, and Gameplay at 4 has to agree with
  // kGameplayScene. The other entries create one marker object each, such as Scene2 for Selection,
  // by which a test can tell where the game went.
  h.engine().SetBuildList({{"Splash", marker(0)},
                           {"MainMenu", marker(1)},
                           {"Selection", marker(2)},
                           {"Garage", marker(3)},
                           {"Gameplay", [this] { BuildGameplayObjects(setup, rig); }}});
  h.LoadScene(kGameplayScene);
  h.Frames(1);
}

int GameplayTest::plays(const engine::Ref<engine::AudioSource>& source, const std::string& clip) {
  int n = 0;
  // A null source gives 0, the same as one that never played the clip. Repeats count separately:
  // click, item, click gives 2 for click.
  if (!source) return 0;
  for (const std::string& name : source->recentPlays())
    if (name == clip) ++n;
  return n;
}

std::string GameplayTest::FieldOf(const engine::Component& c, const char* field) {
  const engine::FieldInfo* info = c.GetClass().FindField(field);
  // An unknown field yields a readable text such as "<no field hp>", so a mistyped name shows up
  // in the failed comparison instead of dereferencing null.
  return info ? info->get(c) : "<no field " + std::string(field) + ">";
}

}  // namespace gametest
