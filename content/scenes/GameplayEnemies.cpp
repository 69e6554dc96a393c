#include "content/scenes/GameplayEnemies.h"

#include <memory>
#include <string_view>

#include "content/city/City.h"
#include "content/models/EnemyBodies.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/AIRobotController.h"
#include "game/enemies/DemoTrigger.h"
#include "game/enemies/DroidDamageManager.h"
#include "game/enemies/DroidHealth.h"
#include "game/enemies/GuardPost.h"
#include "game/enemies/HoverAttackMoveController.h"
#include "game/enemies/StaticAttackController.h"
#include "game/enemies/WheelerAttackMoveController.h"
#include "game/enemies/SquadMemberSetter.h"
#include "game/enemies/Waypoint.h"
#include "game/enemies/WheelerMovementMotor.h"
#include "packages/droidai/DroidBrain.h"
#include "packages/droidai/DroidWeapon.h"
#include "packages/droidai/Sight.h"
#include "packages/squad/SquadCaptain.h"
#include "packages/weapons/WeaponLauncher.h"

namespace content {

using engine::AnimatorController;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// The droids' state machine: asleep, a second of waking up, then "Active"; a flinch on a layer of
// its own so that a hit never takes the droid out of "Active". Guards start switched on and
// ready.
engine::AnimatorControllerPtr DroidMachine(bool asleep) {
  auto m = std::make_shared<AnimatorController>();
  m->AddParameter("active", engine::AnimParamType::Bool, asleep ? 0 : 1);
  m->AddParameter("Hit", engine::AnimParamType::Trigger);
  m->AddParameter("horizontal", engine::AnimParamType::Float);
  m->AddParameter("vertical", engine::AnimParamType::Float);
  auto sleep = std::make_shared<engine::AnimationClip>("Sleep", 1, true);
  sleep->AddPosition("Model", 0, {0, -0.3f, 0});
  auto wake = std::make_shared<engine::AnimationClip>("WakeUp", 1.2f, false);
  wake->AddPosition("Model", 0, {0, -0.3f, 0});
  wake->AddPosition("Model", 0.8f, {0, 0.12f, 0});
  wake->AddPosition("Model", 1.2f, {0, 0, 0});
  auto active = std::make_shared<engine::AnimationClip>("Active", 1, true);
  active->AddPosition("Model", 0, {0, 0, 0});
  m->AddState("Sleep", sleep);
  m->AddState("WakeUp", wake);
  m->AddState("Active", active);
  m->layers[0].defaultState = asleep ? "Sleep" : "Active";
  m->AddTransition("Sleep", "WakeUp").WhenBool("active", true);
  m->AddTransition("WakeUp", "Active").AfterExitTime(1);
  m->AddLayer("Hit Layer");
  m->AddState("Still", 1, true, 1);
  auto flinch = std::make_shared<engine::AnimationClip>("Flinch", 0.3f, false);
  flinch->AddEulerRotation("Model", 0, {0, 0, 0});
  flinch->AddEulerRotation("Model", 0.1f, {-9, 0, 0});
  flinch->AddEulerRotation("Model", 0.3f, {0, 0, 0});
  m->AddState("Flinch", flinch, 1);
  m->AddTransition("", "Flinch", 1).WhenTrigger("Hit").canTransitionToSelf = true;
  m->AddTransition("Flinch", "Still", 1).AfterExitTime(1);
  return m;
}

const engine::AnimatorControllerPtr& Machine(bool asleep) {
  static const engine::AnimatorControllerPtr kAsleep = DroidMachine(true);
  static const engine::AnimatorControllerPtr kGuard = DroidMachine(false);
  return asleep ? kAsleep : kGuard;
}

int32_t HitPointsOf(DroidKind kind) {
  switch (kind) {
    case DroidKind::Roller:
      return 100;
    case DroidKind::Hover:
      return 120;
    case DroidKind::Turret:
      return 200;
  }
  return 100;
}

}  // namespace

DamageManager& BuildEnemySoldier(const std::string& name, Transform& group, const Palette& palette, Vector3 position,
                                 float yaw, const std::vector<Ref<GameObject>>& waypoints) {
  static const engine::AnimatorControllerPtr kMachine = SoldierMachine();
  GameObject& soldier = GameObject::Create(name, &group);
  soldier.SetTag("Enemy");
  soldier.transform().SetPosition(position);
  soldier.transform().SetEulerAngles({0, yaw, 0});
  EnemyParts parts = BuildSoldierBody(soldier.transform(), palette);
  auto& box = soldier.AddComponent<engine::BoxCollider>();
  box.center = {0, 1, 0};
  box.size = {0.9f, 2, 0.7f};
  // The navigation agent moves it; the body lets shots and triggers see it.
  auto& body = soldier.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  soldier.AddComponent<engine::Animator>(kMachine);
  auto& agent = soldier.AddComponent<engine::NavMeshAgent>();
  agent.speed = 3.5f;
  agent.acceleration = 10;
  agent.radius = 0.45f;
  agent.height = 2;
  auto& gun = parts.muzzle->parent()->gameObject().AddComponent<packages::weapons::WeaponLauncher>();
  gun.muzzle = parts.muzzle;
  gun.projectile = kSoldierRound;
  gun.fireRate = 1.3f;
  gun.spread = 3.5f;
  gun.targetTags = {"Player"};
  auto& ai = soldier.AddComponent<AIRobotController>();
  ai.range = 30;
  ai.stoppingDist = 14;
  ai.wayPoints = waypoints;
  for (const Ref<GameObject>& w : waypoints)
    if (GameObject* g = w.Get(); g && !g->GetComponent<Waypoint>()) g->AddComponent<Waypoint>();
  DamageManager& dm = soldier.AddComponent<DamageManager>();
  dm.HP = 80;
  dm.Effect = kExplosion;
  dm.particleEffects = {kSoldierScrap};
  return dm;
}

namespace {
}  // namespace

DamageManager& BuildEnemyDroid(const std::string& name, Transform& group, const Palette& palette, DroidKind kind,
                               Vector3 position, float yaw, float scale, int32_t hp, bool asleep) {
  GameObject& droid = GameObject::Create(name, &group);
  droid.SetTag("Enemy");
  droid.transform().SetPosition(position);
  droid.transform().SetEulerAngles({0, yaw, 0});
  droid.transform().SetLocalScale({scale, scale, scale});
  EnemyParts parts = BuildEnemyDroidBody(droid.transform(), palette, kind);
  const DroidBounds bounds = DroidCollider(kind);
  auto& collider = droid.AddComponent<engine::BoxCollider>();
  collider.center = bounds.center;
  collider.size = bounds.size;
  auto& body = droid.AddComponent<engine::Rigidbody>();
  body.constraints = engine::kFreezeRotationX | engine::kFreezeRotationZ;
  droid.AddComponent<engine::Animator>(Machine(asleep));

  auto& sight = droid.AddComponent<packages::droidai::Sight>();
  sight.eye = parts.eye;
  auto& gun = droid.AddComponent<packages::droidai::DroidWeapon>();
  gun.muzzle = parts.muzzle;

  GameObject& brainObject = GameObject::Create("Brain", &droid.transform());
  auto& brain = brainObject.AddComponent<packages::droidai::DroidBrain>();
  GameObject& attack = GameObject::Create("Attack", &droid.transform());
  switch (kind) {
    case DroidKind::Roller: {
      body.mass = 80;
      auto& motor = droid.AddComponent<WheelerMovementMotor>();
      motor.rightWheel = parts.rightWheel;
      motor.leftWheel = parts.leftWheel;
      motor.walkingSpeed = 4.5f;
      motor.wheelMoveSpeed = 127;  // a 0.45 m wheel turns 127 degrees a metre
      motor.wheelTurnSpeed = 0.8f;
      sight.range = 28;
      sight.fieldOfView = 140;
      gun.projectile = kDroidBolt;
      gun.cooldown = 1.6f;
      gun.range = 18;
      gun.viewAngle = 50;
      gun.aimPart = parts.head;
      gun.seekLimit = 25;
      auto& wheeler = attack.AddComponent<WheelerAttackMoveController>();
      // They fight from a stand-off, not at arm's length.
      wheeler.targetDistanceMin = 8;
      wheeler.targetDistanceMax = 11;
      brain.spottedBehaviour = &wheeler;
      brain.lostTrackBehaviour = &GameObject::Create("Guard", &droid.transform()).AddComponent<GuardPost>();
      break;
    }
    case DroidKind::Hover: {
      body.mass = 40;
      body.useGravity = false;
      body.drag = 0.5f;
      auto& motor = droid.AddComponent<packages::droidai::HoverMotor>();
      motor.flyingSpeed = 3.5f;
      sight.range = 32;
      sight.fieldOfView = 160;
      gun.projectile = kDroidMissile;
      gun.cooldown = 3.0f;
      gun.range = 24;
      gun.viewAngle = 90;
      auto& hover = attack.AddComponent<HoverAttackMoveController>();
      brain.spottedBehaviour = &hover;
      break;
    }
    case DroidKind::Turret: {
      body.isKinematic = true;
      sight.range = 30;
      sight.fieldOfView = 360;
      gun.projectile = kDroidBolt;
      gun.cooldown = 1.4f;
      gun.range = 26;
      gun.viewAngle = 16;
      auto& turret = attack.AddComponent<StaticAttackController>();
      turret.head = parts.head;
      turret.rotationSpeed = 2.5f;
      turret.rotationAngle = 300;  // the cable run behind it blocks the last 60 degrees
      brain.spottedBehaviour = &turret;
      break;
    }
  }
  const int32_t points = hp > 0 ? hp : HitPointsOf(kind);
  auto& health = droid.AddComponent<DroidHealth>();
  health.maxHealth = health.health = static_cast<float>(points);
  health.debris = WreckOf(kind);
  DroidDamageManager& dm = droid.AddComponent<DroidDamageManager>();
  dm.HP = points;
  dm.Effect = kExplosion;
  dm.particleEffects = {kDebrisSparks, kSmokePuff};
  return dm;
}

GameObject& BuildWakeZone(const std::string& name, Transform& group, Vector3 centre, float radius) {
  GameObject& zone = GameObject::Create(name);
  zone.transform().SetPosition(centre);
  auto& sphere = zone.AddComponent<engine::SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = radius;
  auto& trigger = zone.AddComponent<DemoTrigger>();
  for (packages::droidai::DroidBrain* b : group.gameObject().GetComponentsInChildren<packages::droidai::DroidBrain>(true))
    trigger.onEnter.AddBinding(Ref<engine::Component>(b), "PlayerSpotted");
  return zone;
}

namespace {

// What each level's briefing sends: cars are rollers, tanks turrets and heavy rollers, jets and
// helicopters hover droids, AI-controlled enemies robot soldiers; the mixed waves a bit of all.
// One letter per enemy, repeated: R roller, H hover, T turret, S soldier.
constexpr std::string_view kLevelKinds[kLevelCount] = {
    "R",      // 1 weaponized cars
    "TR",     // 2 tanks
    "H",      // 3 jets and helicopters
    "RHT",    // 4 a combination of weapons
    "HRHT",   // 5 jets, helicopters, cars and tanks
    "RHTS",   // 6 a wave of weapons
    "SRHT",   // 7 the lot
    "SSHS",   // 8 AI-controlled enemies
    "RHTSS",  // 9 the final wave
    "SRHTR",  // 10 and a heavy turret at the end
};

}  // namespace

void BuildLevelEnemies(int level, const LevelPlan& plan, const Palette& palette, Transform& group,
                       Transform& patrols) {
  static constexpr float kLanes[] = {-3.5f, 3.5f, 0};
  // The first post lies beyond every enemy's sight and reach from the start, so a player who
  // stands still is left alone (and loses to the clock); the posts behind it are far enough apart
  // that walking up to one wakes it and its neighbour, not the whole street.
  static constexpr float kFirstPost = 45, kPostSpacing = 12;
  // The AI-controlled level sends its soldiers as a squad: the first leads the patrol and the
  // others keep formation behind it.
  const bool squad = level == 8;
  Ref<packages::squad::SquadCaptain> captain;
  std::vector<Ref<packages::squad::SquadFollower>> members;
  const std::string_view kinds = kLevelKinds[static_cast<size_t>(level - 1)];
  for (int k = 0; k < plan.droids; ++k) {
    const bool boss = level == kLevelCount && k == plan.droids - 1;
    const char letter = boss ? 'T' : kinds[static_cast<size_t>(k) % kinds.size()];
    const float along = kFirstPost + kPostSpacing * static_cast<float>(k);
    const float lane = boss ? 0 : kLanes[k % 3];
    const Vector3 at = city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, along, lane);
    const std::string n = std::to_string(k + 1);
    if (letter == 'S') {
      // Soldiers walk up and down their stretch of the street.
      std::vector<Ref<GameObject>> marks;
      if (squad && captain) {
        GameObject& slot = GameObject::Create("L8Slot" + n, &patrols);
        slot.transform().SetPosition(at);
        marks.emplace_back(&slot);
        DamageManager& member = BuildEnemySoldier("Soldier" + n, group, palette, at, plan.heading + 180, marks);
        auto& follower = member.gameObject().AddComponent<packages::squad::SquadFollower>();
        follower.marker = &slot.transform();
        follower.follow = false;  // its controller walks it there, as its one patrol point
        members.emplace_back(&follower);
        continue;
      }
      for (float step : {-8.0f, 8.0f}) {
        GameObject& mark = GameObject::Create("L" + std::to_string(level) + "Mark" + n + (step < 0 ? "A" : "B"),
                                              &patrols);
        mark.transform().SetPosition(
            city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, along + step, lane));
        marks.emplace_back(&mark);
      }
      DamageManager& s = BuildEnemySoldier("Soldier" + n, group, palette, at, plan.heading + 180, marks);
      if (squad) captain = &s.gameObject().AddComponent<packages::squad::SquadCaptain>();
      continue;
    }
    const DroidKind kind = letter == 'T' ? DroidKind::Turret : letter == 'H' ? DroidKind::Hover : DroidKind::Roller;
    // The tanks' rollers are the heavy sort: bigger, with more armour.
    const bool heavy = level == 2 && kind == DroidKind::Roller;
    BuildEnemyDroid("Droid" + n, group, palette, kind, at, plan.heading + 180, boss ? 1.6f : heavy ? 1.25f : 1.0f,
                    boss ? 600 : heavy ? 160 : 0);
  }
  if (captain) {
    auto& setter = GameObject::Create("L8Squad", &patrols).AddComponent<SquadMemberSetter>();
    setter.captain = captain;
    setter.squadMembers = members;
  }
}

}  // namespace content
