// The gameplay scene (build index 4): the city, the player's three forms with their cameras, the
// ten level groups of droids with their start points, the shared enemy groups, level 1's opening
// cut scene, the HUD and dialogs, and the level controller wired to all of it.
#include <memory>
#include <string>
#include <vector>

#include "content/city/City.h"
#include "content/models/Materials.h"
#include "content/models/Models.h"
#include "content/scenes/GameplayCinematics.h"
#include "content/scenes/GameplayEnemies.h"
#include "content/scenes/GameplayLevels.h"
#include "content/scenes/GameplaySkin.h"
#include "content/scenes/GameplayVehicles.h"
#include "content/scenes/GameplayTutorial.h"
#include "content/scenes/GameplayUtilities.h"
#include "content/scenes/GameplayRobot.h"
#include "content/scenes/OverviewCamera.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "content/ui/Hud.h"
#include "content/ui/HudMessage.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/ads/AdvertPause.h"
#include "game/level/DamageManager.h"
#include "game/level/ForGetHealth.h"
#include "game/level/GamePlayController.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/LevelDifficulty.h"
#include "game/level/MissionFail.h"
#include "game/level/TimeController.h"
#include "game/level/cutit.h"
#include "game/progress/GameDialogs.h"
#include "packages/weapons/PoolManager.h"

namespace content {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

Quaternion Looking(Vector3 from, Vector3 to) { return engine::math::LookRotation(to - from); }

struct Form {
  Ref<GameObject> body, camera;
};

// A player form: tagged "Player", hit points, a kinematic body so triggers see it, and a chase
// camera riding behind it (the follow cameras replace it when they arrive).
Form BuildForm(const char* name, int index, const Palette& palette, Vector3 position, float heading) {
  GameObject& form = GameObject::Create(name);
  form.SetTag("Player");
  form.transform().SetPosition(position);
  form.transform().SetEulerAngles({0, heading, 0});
  Vector3 box, eye, look;
  switch (index) {
    case 0:
      BuildRobotBody(form.transform(), palette);
      box = {1.6f, 2.7f, 1.0f};
      eye = {0, 4.0f, -8.0f};
      look = {0, 2.0f, 4.0f};
      break;
    case 1:
      BuildCarBody(form.transform(), palette);
      box = {2.0f, 1.8f, 4.4f};
      eye = {0, 3.4f, -9.0f};
      look = {0, 1.0f, 4.0f};
      break;
    default:
      BuildBikeBody(form.transform(), palette);
      box = {0.7f, 1.3f, 2.0f};
      eye = {0, 2.8f, -6.5f};
      look = {0, 0.9f, 4.0f};
      break;
  }
  auto& collider = form.AddComponent<engine::BoxCollider>();
  collider.size = box;
  collider.center = {0, box.y / 2, 0};
  auto& body = form.AddComponent<engine::Rigidbody>();
  // Until the walking and driving controllers move the forms, nothing but the level puts them.
  body.isKinematic = true;
  body.useGravity = false;
  DamageManager& dm = form.AddComponent<DamageManager>();
  dm.HP = kFormHitPoints[static_cast<size_t>(index)];
  dm.Effect = kExplosion;
  form.AddComponent<ForGetHealth>().dm = &dm;

  GameObject& cam = GameObject::Create(std::string(name) + "Cam", &form.transform());
  cam.transform().SetLocalPosition(eye);
  cam.transform().SetLocalRotation(Looking(eye, look));
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 60;
  camera.farClipPlane = 700;
  camera.depth = 1;  // over the main camera's overview while a form is in play
  return {&form, &cam};
}

// The level's droids and soldiers stand in the street ahead of its start point, staggered
// across the lanes; their patrol markers wait under `patrols`.
GameObject& BuildLevelGroup(int level, const LevelPlan& plan, const Palette& palette, Transform& patrols) {
  GameObject& group = GameObject::Create("Level" + std::to_string(level));
  group.SetActive(false);
  BuildLevelEnemies(level, plan, palette, group.transform(), patrols);
  return group;
}

std::vector<Ref<Transform>> BuildStartPoints() {
  GameObject& points = GameObject::Create("StartPoints");
  std::vector<Ref<Transform>> out;
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelPlan& plan = kLevelPlans[static_cast<size_t>(level - 1)];
    GameObject& p = GameObject::Create("StartPoint" + std::to_string(level), &points.transform());
    p.transform().SetPosition(city::Crossing(plan.crossingI, plan.crossingJ));
    p.transform().SetEulerAngles({0, plan.heading, 0});
    out.emplace_back(&p.transform());
  }
  return out;
}

}  // namespace

void BuildGameplay() {
  engine::RenderSettings& look = engine::RenderSettings::Current();
  look.fogStart = 70;
  look.fogEnd = 400;
  look.shadowDistance = 70;

  EnsureAdManager();
  GameObject::Create("Pools").AddComponent<packages::weapons::PoolManager>();

  // The main camera: an overview of the district behind the forms' cameras and the closing shots,
  // the results dialogs and the level clock, which the intro switches on.
  GameObject& camera = BuildCameraAndLight({0, 80, -250}, {0, 0, -60});
  camera.AddComponent<OverviewCamera>();
  auto& cameraAudio = camera.AddComponent<engine::AudioSource>();
  cameraAudio.playOnAwake = false;
  GameDialogs& dialogs = camera.AddComponent<GameDialogs>();
  dialogs.lvlComplete = engine::AudioClips::Get(engine::sounds::kLevelComplete);
  dialogs.lvlfail = engine::AudioClips::Get(engine::sounds::kLevelFailed);
  TimeController& clock = camera.AddComponent<TimeController>();
  clock.SetEnabled(false);
  camera.AddComponent<AdvertPause>();

  Palette palette(0);
  AddPlayerSkin(palette);
  city::CityObjects district = city::BuildCity(palette);
  district.failZone->AddComponent<MissionFail>();
  for (GameObject* edge : district.edgeZones) edge->AddComponent<MissionFail>().cause = FailCause::MapEdge;

  Hud hud = BuildHud(dialogs);
  clock.timeTM = hud.timeText;

  // The forms wait at level 1's start; the level set-up puts the starting one in place.
  const LevelPlan& first = kLevelPlans[0];
  const Vector3 firstStart = city::Crossing(first.crossingI, first.crossingJ);
  const char* formNames[3] = {"Robot", "Car", "Bike"};
  Form forms[3];
  for (int i = 0; i < 3; ++i) {
    forms[i] = BuildForm(formNames[i], i, palette, firstStart, first.heading);
    if (i > 0) forms[i].body->SetActive(false);
  }
  forms[0].camera = OutfitRobot(*forms[0].body.Get(), *forms[0].camera.Get(), hud, palette);
  OutfitVehicles(*forms[1].body.Get(), *forms[2].body.Get(), forms[1].camera.Get(), forms[2].camera.Get());

  engine::Button* skip = nullptr;
  GameObject& cutscene = BuildOpeningCutscene(firstStart, skip);
  GameObject& transformAnim = GameObject::Create("TransformAnim");
  transformAnim.SetActive(false);

  // Enemies of every level: two hover droids over the plaza and two rollers on the harbour front.
  GameObject& enemies = GameObject::Create("Enemies");
  enemies.SetActive(false);
  const Vector3 plaza{-city::kPitch / 2, 0.15f, -city::kPitch / 2};
  // They sleep until they see the player or the player walks into their wake zone.
  BuildEnemyDroid("PlazaDroid1", enemies.transform(), palette, DroidKind::Hover, plaza + Vector3(-7, 0, 6), 135, 1,
                  0, true);
  BuildEnemyDroid("PlazaDroid2", enemies.transform(), palette, DroidKind::Hover, plaza + Vector3(7, 0, -6), -45, 1,
                  0, true);
  GameObject& plazaZone = BuildWakeZone("PlazaWakeZone", enemies.transform(), plaza, 22);
  GameObject& ground = GameObject::Create("GroundEnemies");
  BuildEnemyDroid("HarbourDroid1", ground.transform(), palette, DroidKind::Roller,
                  city::AlongStreet(4, 0, 90, 20, -2), 270, 1, 0, true);
  BuildEnemyDroid("HarbourDroid2", ground.transform(), palette, DroidKind::Roller,
                  city::AlongStreet(4, 0, 90, 30, 3), 270, 1, 0, true);
  GameObject& harbourZone = BuildWakeZone("HarbourWakeZone", ground.transform(), city::AlongStreet(4, 0, 90, 25, 0), 18);

  std::vector<Ref<GameObject>> levels;
  GameObject& patrols = GameObject::Create("Patrols");
  for (int level = 1; level <= kLevelCount; ++level)
    levels.emplace_back(
        &BuildLevelGroup(level, kLevelPlans[static_cast<size_t>(level - 1)], palette, patrols.transform()));
  std::vector<Ref<Transform>> starts = BuildStartPoints();
  AddSharedArmour(enemies, palette);
  std::vector<GameObject*> levelGroups;
  for (int level = 1; level <= kLevelCount; ++level) {
    GameObject* group = levels[static_cast<size_t>(level - 1)].Get();
    AddLevelPickupsAndArmour(*group, level, kLevelPlans[static_cast<size_t>(level - 1)], palette);
    levelGroups.push_back(group);
  }
  DressCutscene(cutscene, enemies, levelGroups, hud);

  GameObject& hub = GameObject::Create("GamePlay");
  GamePlayController& gc = hub.AddComponent<GamePlayController>();
  auto& hubAudio = hub.AddComponent<engine::AudioSource>();
  hubAudio.playOnAwake = false;
  gc.levels = levels;
  for (const Form& f : forms) {
    gc.players.push_back(f.body);
    gc.playerCams.push_back(f.camera);
  }
  for (const auto& group : hud.formControls) gc.playerUi.push_back(group);
  gc.otherControlles = {hud.sharedControls, hud.pauseButton};
  for (const LevelPlan& plan : kLevelPlans) {
    gc.currentPlayerIndex.push_back(plan.startForm);
    gc.totalScore.push_back(plan.target);
  }
  gc.startingPoints = starts;
  gc.transformAnim = &transformAnim;
  gc.enemies = &enemies;
  gc.Groundenemies = &ground;
  gc.map = hud.map;
  gc.healthBar = hud.healthBar;
  gc.currentScoreText = hud.scoreText;
  gc.totalScoreText = hud.targetText;
  gc.gameDialogsScript = &dialogs;
  gc.soundSource = &hubAudio;
  gc.itemSound = engine::AudioClips::Get(engine::sounds::kPickup);
  gc.buttonSound = engine::AudioClips::Get(engine::sounds::kClick);
  for (const char* boom : kDestroySounds) gc.destroySounds.push_back(engine::AudioClips::Get(boom));
  gc.cutscene = &cutscene;
  gc.cf2panel = hud.gamepadPanel;
  auto& difficulty = hub.AddComponent<LevelDifficulty>();
  difficulty.level = &gc;
  difficulty.clock = &clock;
  for (GameObject* zone : {&plazaZone, &harbourZone})
    difficulty.wakeZones.emplace_back(zone->GetComponent<engine::SphereCollider>());
  for (const ModeDifficultyPlan& m : kModeDifficulty)
    difficulty.modes.push_back({m.health, m.damage, m.fireRate, m.sight, m.wake, m.time});

  skip->onClick.AddBinding(Ref<engine::Component>(&gc), "PlayButtonSound");
  skip->onClick.AddBinding(Ref<engine::Component>(&gc), "skippp");

  BuildBriefingAndIntro(camera, hud, *forms[0].body, *forms[1].body, *forms[2].body);
  BuildVehicles({forms[1].body, forms[1].camera, forms[2].body, forms[2].camera}, hud, gc, transformAnim, palette);
  BuildCityUtilities(levels, *forms[0].body);
  BuildClosingShots(hud, palette);
  std::vector<GameObject*> corner =
      BuildTutorial(hud, cutscene, palette, firstStart, first.heading, first.crossingI, first.crossingJ);

  // The HUD's message places show one message at a time, and none over the results banners.
  auto named = [&hud](const char* name) -> GameObject* {
    engine::Transform* t = hud.canvas ? hud.canvas->transform().Find(name) : nullptr;
    if (!t) engine::log::Warning("gameplay: no message '", name, "' on the HUD");
    return t ? &t->gameObject() : nullptr;
  };
  for (GameObject* level : levelGroups)
    if (engine::Transform* t = level ? level->transform().Find("PrototypeHint/Hint") : nullptr)
      corner.push_back(&t->gameObject());
  OneMessageAtATime({named("DialogMission"), named("ControlsHint"), named("ObjectiveHint"), named("HealthPickUpText"),
                     named("MoneyPickUpText")},
                    {hud.victoryAnim.Get(), hud.failAnim.Get()}, corner);
  BuildCombatOverlay(*forms[0].body);
}

}  // namespace content
