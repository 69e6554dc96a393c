#include "content/scenes/GameplayRobot.h"

#include <memory>
#include <string>

#include "content/city/City.h"
#include "content/models/ModelAssets.h"
#include "content/models/Models.h"
#include "content/models/VehicleModels.h"
#include "content/scenes/PadBinding.h"
#include "content/templates/Templates.h"
#include "content/ui/HudBehindCutscene.h"
#include "content/ui/HudMessage.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseMixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/level/CollisioManager.h"
#include "game/level/DamageManager.h"
#include "game/level/DistanceCheck.h"
#include "game/level/ForDamageCheck.h"
#include "game/level/ForGetHealth.h"
#include "game/level/ForPowerUps.h"
#include "game/level/OffOnMapMarkers.h"
#include "game/level/OffOnObjs.h"
#include "game/player/AssignAnimalCam.h"
#include "game/player/FlightControllers.h"
#include "game/player/GaitAnimator.h"
#include "game/player/HitDirection.h"
#include "game/player/Human_Controller1.h"
#include "game/player/JoyStickHandler.h"
#include "game/player/RoboEffectsController.h"
#include "packages/charcontroller/PoseInterpolator.h"
#include "game/player/AttackAim.h"
#include "game/player/AttackButtonsDim.h"
#include "game/player/CombatOverlay.h"
#include "game/player/HitFeedback.h"
#include "game/player/PointerCapture.h"
#include "game/player/RobotViews.h"
#include "game/player/ShotAim.h"
#include "game/player/TurnFollow.h"
#include "packages/charcontroller/ThirdPersonCamera.h"
#include "packages/charcontroller/ThirdPersonCharacter.h"
#include "packages/freelook/ProtectCameraFromWallClip.h"
#include "packages/gamepad/TouchButton.h"
#include "packages/gamepad/TouchJoystick.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/waypoint/WaypointMover.h"
#include "packages/weapons/Bullet.h"
#include "packages/weapons/ObjectPool.h"
#include "packages/weapons/WeaponLauncher.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::PrimitiveType;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {

// Objects drawn only by the minimap's camera (the enemies' map marks).
constexpr int kMapLayer = 9;

// Position, rotation and scale are all local, so a part follows its parent. The rotation comes
// last because many parts need none.
GameObject& Part(PrimitiveType type, const std::string& name, Transform& parent, Vector3 position, Vector3 scale,
                 const engine::MaterialPtr& material, Vector3 euler = {0, 0, 0}) {
  GameObject& g = engine::Primitives::CreateObject(type, name, material, &parent);
  g.transform().SetLocalPosition(position);
  g.transform().SetLocalEulerAngles(euler);
  g.transform().SetLocalScale(scale);
  return g;
}

// An empty child for mounts, muzzles and effect anchors. Its pose is local; callers that need a
// world position, such as the patrol points, set it again afterwards.
GameObject& Node(const std::string& name, Transform& parent, Vector3 position = {0, 0, 0}, Vector3 euler = {0, 0, 0}) {
  GameObject& g = GameObject::Create(name, &parent);
  g.transform().SetLocalPosition(position);
  g.transform().SetLocalEulerAngles(euler);
  return g;
}

// A short burst of `count` particles along the object's forward axis.
ParticleSystem& Sparks(GameObject& g, int count, float speed, float size, Color color, float angle, uint64_t seed,
                       bool playOnAwake = true) {
  auto& ps = g.AddComponent<ParticleSystem>();
  ps.main.loop = false;
  ps.main.duration = 0.3f;
  ps.main.startLifetime = 0.5f;
  ps.main.startSpeed = speed;
  ps.main.startSpeedSpread = 0.5f;
  ps.main.startSize = size;
  ps.main.startSizeSpread = 0.4f;
  ps.main.startColor = color;
  ps.main.gravityModifier = 0.6f;
  // Twice the burst leaves room for a second one started while the first is still alive: 16 sparks
  // give a cap of 32.
  ps.main.maxParticles = count * 2;
  ps.main.playOnAwake = playOnAwake;
  // Nothing streams out by default; the particles come from the single burst at time 0. Callers
  // wanting a steady glow turn looping on and set this rate on the system returned.
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, count}};
  ps.shape.angle = angle;
  ps.colorOverLifetime.enabled = true;
  // The end colour has zero alpha, so the sparks fade away instead of vanishing at full strength.
  ps.colorOverLifetime.end = {1, 1, 1, 0};
  ps.randomSeed = seed;
  return ps;
}

// ---- spawned objects

GameObject& RobotBullet() {
  GameObject& g = GameObject::Create(kRobotBullet);
  g.AddComponent<packages::weapons::ObjectPool>();
  auto& b = g.AddComponent<packages::weapons::Bullet>();
  // Speed times lifetime bounds the reach of a shot that hits nothing: 160 x 1.2 = 192 units at
  // constant speed. Raising one without lowering the other lengthens the robot's range.
  b.speed = 160;
  b.damage = 35;
  b.lifeTime = 1.2f;
  b.targetTags = {"Enemy"};
  b.hitEffect = kBulletSpark;
  // The capsule's long axis is its own Y, so a quarter turn about X lays the tracer along the line
  // of flight.
  Part(PrimitiveType::Capsule, "Tracer", g.transform(), {0, 0, 0}, {0.08f, 0.5f, 0.08f}, Glow({1, 0.85f, 0.4f, 1}),
       {90, 0, 0});
  return g;
}

// The shell shared by the guns that Gun makes, so a change here affects the patrols, the hovering
// gunship and the jet alike. At 70 units a second for 2 s it carries 140 units, well past the 35
// and 75 at which the distance checks are set. Its 2 points of damage are tiny beside the robot
// bullet's 35.
GameObject& TankShell() {
  GameObject& g = GameObject::Create(kTankShell);
  g.AddComponent<packages::weapons::ObjectPool>();
  auto& b = g.AddComponent<packages::weapons::Bullet>();
  b.speed = 70;
  b.damage = 2;
  b.lifeTime = 2;
  b.targetTags = {"Player"};
  b.hitEffect = kBulletSpark;
  Part(PrimitiveType::Sphere, "Glow", g.transform(), {0, 0, 0}, {0.25f, 0.25f, 0.45f}, Glow({1, 0.3f, 0.2f, 1}));
  return g;
}

// Used both where bullets and shells strike and at the robot's own muzzles. The burst is over
// about 0.5 s after it starts, so hiding at 0.8 s leaves a margin; a longer spark lifetime in
// Sparks would need a longer wait here too.
GameObject& BulletSpark() {
  GameObject& g = GameObject::Create(kBulletSpark);
  g.AddComponent<packages::weapons::ObjectPool>();
  Sparks(g, 16, 6, 0.14f, {1, 0.8f, 0.45f, 1}, 55, 41);
  g.AddComponent<AutoHide>().seconds = 0.8f;  // back to the pool when the sparks are out
  return g;
}

// A forward burst plus a flat ring in the same colour, for the punch and the kick. It has no
// ObjectPool: it schedules its own destruction as it is built, 1.5 s on, three times the sparks'
// 0.5 s lifetime.
GameObject& HitEffect(const char* name, Color color, uint64_t seed) {
  GameObject& g = GameObject::Create(name);
  GameObject& burst = Node("Burst", g.transform(), {0, 1.4f, 1.4f});
  Sparks(burst, 40, 9, 0.3f, color, 70, seed);
  // Tilted by -90 about X the emitter faces up, and the 85 degree cone then spreads the particles
  // almost level. With gravity off below, they stay a ring instead of raining down.
  GameObject& ring = Node("Ring", g.transform(), {0, 1.2f, 1.6f}, {-90, 0, 0});
  // The next seed keeps the ring's scatter from copying the burst's. Callers should therefore
  // leave a gap between their seeds: 51 also uses 52, and 61 also uses 62.
  ParticleSystem& r = Sparks(ring, 24, 4, 0.6f, {color.r, color.g, color.b, 0.6f}, 85, seed + 1);
  r.main.gravityModifier = 0;
  engine::Destroy(g, 1.5f);
  return g;
}

// ---- the robot's animations

std::shared_ptr<engine::AnimationClip> Swing(const char* name, float length, bool loop, float legs, float arms) {
  // Three keys per limb: one extreme at the start, the opposite at half time and the first again
  // at the end, so the loop closes without a jump. Each arm swings against the leg on its side.
  // For the walk (1 s, 24 degrees) the left leg goes 24, -24, 24 at 0, 0.5 and 1 s. Idle passes
  // zero swing but still keys the limbs, which brings them back to rest after another clip.
  auto clip = std::make_shared<engine::AnimationClip>(name, length, loop);
  const float h = length / 2;
  for (float t : {0.0f, length}) {
    clip->AddEulerRotation("Model/LegL", t, {legs, 0, 0});
    clip->AddEulerRotation("Model/LegR", t, {-legs, 0, 0});
    clip->AddEulerRotation("Model/Upper/ArmL", t, {-arms, 0, -6});
    clip->AddEulerRotation("Model/Upper/ArmR", t, {arms, 0, 6});
  }
  clip->AddEulerRotation("Model/LegL", h, {-legs, 0, 0});
  clip->AddEulerRotation("Model/LegR", h, {legs, 0, 0});
  clip->AddEulerRotation("Model/Upper/ArmL", h, {arms, 0, -6});
  clip->AddEulerRotation("Model/Upper/ArmR", h, {-arms, 0, 6});
  return clip;
}

// A one-shot move: keys (time, part, euler) on the robot's limbs; unkeyed limbs rest.
struct Key {
  // Seconds from the start of the clip, not a fraction of its length. `part` is a path from the
  // robot's root, and `euler` is the full local rotation, not an offset from rest.
  float time;
  const char* part;
  Vector3 euler;
};
// Each limb gets a rest key at both ends, then the caller's keys go between them. The punch's
// right arm thus rests at 0, winds up at 0.5 s, is out from 1.1 to 1.9 s and rests again at 2.4 s.
// The end key goes in before the middle ones, so this relies on the clip accepting keys out of
// time order. Keep the caller's times strictly inside the clip, or they share a moment with a rest
// key.
std::shared_ptr<engine::AnimationClip> Move(const char* name, float length, std::initializer_list<Key> keys) {
  auto clip = std::make_shared<engine::AnimationClip>(name, length, false);
  for (const char* limb : {"Model/LegL", "Model/LegR", "Model/Upper/ArmL", "Model/Upper/ArmR"}) {
    // The arms hang 6 degrees outwards, the same as in Swing; if the two differed, the arms would
    // shift whenever a move blended back to Idle.
    const Vector3 rest = std::string(limb).ends_with("ArmL") ? Vector3(0, 0, -6)
                         : std::string(limb).ends_with("ArmR") ? Vector3(0, 0, 6)
                                                               : Vector3(0, 0, 0);
    clip->AddEulerRotation(limb, 0, rest);
    clip->AddEulerRotation(limb, length, rest);
  }
  for (const Key& k : keys) clip->AddEulerRotation(k.part, k.time, k.euler);
  return clip;
}

// The robot model's own clip of that name, or the stand-in's where the model is not there.
engine::AnimationClipPtr RobotClip(const char* name, engine::AnimationClipPtr standIn) {
  engine::ModelAssetPtr model = GameModel("robot");
  engine::AnimationClipPtr clip = model ? model->FindClip(name) : nullptr;
  return clip ? clip : standIn;
}

// The upper body's pose while no move plays: the walk beneath shows through, except for the
// parts only the moves turn (the backpack the burst opens), which are held where each move starts
// them, so a move fading out puts them back.
engine::AnimationClipPtr UpperRest(const std::vector<engine::AnimationClipPtr>& gaits,
                                   const std::vector<engine::AnimationClipPtr>& moves, const std::string& upper) {
  auto rest = std::make_shared<engine::AnimationClip>("RobotUpperRest", 1.0f, true);
  auto inEveryGait = [&](const std::string& path, auto member) {
    for (const auto& g : gaits) {
      const engine::PartCurves* c = g ? g->FindPart(path) : nullptr;
      if (!c || (c->*member).empty()) return false;
    }
    return true;
  };
  for (const auto& move : moves) {
    if (!move) continue;
    for (const engine::PartCurves& c : move->parts) {
      if (!engine::PoseMixer::InMask(c.path, {upper}) || rest->FindPart(c.path)) continue;
      for (float t : {0.0f, 1.0f}) {
        if (!c.rotation.empty() && !inEveryGait(c.path, &engine::PartCurves::rotation))
          rest->AddRotation(c.path, t, engine::AnimationClip::Sample(c.rotation, 0));
        if (!c.position.empty() && !inEveryGait(c.path, &engine::PartCurves::position))
          rest->AddPosition(c.path, t, engine::AnimationClip::Sample(c.position, 0));
        if (!c.scale.empty() && !inEveryGait(c.path, &engine::PartCurves::scale))
          rest->AddScale(c.path, t, engine::AnimationClip::Sample(c.scale, 0));
      }
    }
  }
  return rest;
}

std::shared_ptr<engine::AnimatorController> RobotMachine() {
  auto m = std::make_shared<engine::AnimatorController>();
  m->AddParameter("Attack", engine::AnimParamType::Int);
  m->AddParameter("Move", engine::AnimParamType::Int);
  const std::vector<engine::AnimationClipPtr> gaits{
      RobotClip("Idle", Swing("RobotStand", 1, true, 0, 0)), RobotClip("Walk", Swing("RobotWalk", 1.0f, true, 24, 16)),
      RobotClip("Run", Swing("RobotRun", 0.6f, true, 38, 30)), Swing("RobotWalkBack", 1.2f, true, 18, 10)};
  // Punch: wind up, then the right fist straight out as the hit lands at 1.2 s.
  const engine::AnimationClipPtr punch = RobotClip("Punch", Move("RobotPunch", 2.4f,
                              {{0.5f, "Model/Upper/ArmR", {40, 0, 20}},
                               {1.1f, "Model/Upper/ArmR", {-95, 0, 4}},
                               {1.9f, "Model/Upper/ArmR", {-95, 0, 4}},
                               {0.6f, "Model/Upper/ArmL", {-35, 0, -20}},
                               {1.1f, "Model/LegL", {-18, 0, 0}},
                               {1.9f, "Model/LegL", {-18, 0, 0}}}));
  // Kick: the right leg swings back, then high forward as the hit lands at 1.7 s.
  const engine::AnimationClipPtr kick = RobotClip("Kick", Move("RobotKick", 2.8f,
                              {{0.9f, "Model/LegR", {35, 0, 0}},
                               {1.55f, "Model/LegR", {-88, 0, 0}},
                               {2.3f, "Model/LegR", {-88, 0, 0}},
                               {1.55f, "Model/Upper/ArmL", {30, 0, -40}},
                               {1.55f, "Model/Upper/ArmR", {30, 0, 40}},
                               {2.3f, "Model/Upper/ArmL", {30, 0, -40}},
                               {2.3f, "Model/Upper/ArmR", {30, 0, 40}}}));
  // Special: both arms up and forward for the guns' burst.
  const engine::AnimationClipPtr special = RobotClip("Special", Move("RobotSpecial", 2.8f,
                              {{0.15f, "Model/Upper/ArmL", {-90, 0, -4}},
                               {0.15f, "Model/Upper/ArmR", {-90, 0, 4}},
                               {2.4f, "Model/Upper/ArmL", {-90, 0, -4}},
                               {2.4f, "Model/Upper/ArmR", {-90, 0, 4}}}));

  // The legs walk, run and stand on the base layer whatever the arms do; only the kick takes them.
  const char* gaitNames[] = {"Idle", "Walk", "Run", "Walk Back"};
  for (size_t i = 0; i < gaits.size(); ++i) m->AddState(gaitNames[i], gaits[i]);
  m->AddState("Attack2", kick);
  m->AddTransition("", "Attack2").WhenInt("Attack", engine::AnimCompare::Equals, 2).Over(0.15f);
  m->AddTransition("Attack2", "Idle").WhenInt("Attack", engine::AnimCompare::NotEqual, 2).Over(0.25f);
  const std::pair<const char*, int> steps[] = {{"Idle", 0}, {"Walk", 1}, {"Run", 2}, {"Walk Back", -1}};
  for (const auto& [from, a] : steps)
    for (const auto& [to, b] : steps)
      if (a != b) m->AddTransition(from, to).WhenInt("Move", engine::AnimCompare::Equals, b).Over(0.2f);

  // The moves play on the upper body, over the legs' walk (the step into reach, a stagger).
  constexpr int kUpper = 1;
  const std::string upper = "Model/Upper";
  m->AddLayer("Upper Body").mask = {upper};
  m->AddState("Rest", UpperRest(gaits, {punch, kick, special}, upper), kUpper);
  m->AddState("Attack1", punch, kUpper);
  m->AddState("Attack2", kick, kUpper);
  m->AddState("Attack3", special, kUpper);
  // The walking controller's one-shot actions ride on the moves: a stomp as the kick starts,
  // the footsteps cut as the burst starts, and the clip player back to idle as the punch ends.
  m->AddEvent("Attack2", 0.02f, "Kick", {}, kUpper);
  m->AddEvent("Attack3", 0.02f, "_downstate", {}, kUpper);
  m->AddEvent("Attack1", 0.95f, "up", {}, kUpper);
  for (int n = 1; n <= 3; ++n) {
    const std::string state = "Attack" + std::to_string(n);
    m->AddTransition("", state, kUpper).WhenInt("Attack", engine::AnimCompare::Equals, n).Over(0.15f);
    m->AddTransition(state, "Rest", kUpper).WhenInt("Attack", engine::AnimCompare::Equals, 0).Over(0.25f);
  }
  return m;
}

// The legacy clips the walking controller cross-fades: the antenna wobbles while it turns.
void AddPersonClips(engine::Animation& person) {
  // The antenna leans 14 degrees at the middle of the half second and is upright at both ends, so
  // the loop is smooth. Idle keys it upright throughout, which straightens it when the walk fades
  // out.
  auto walk = std::make_shared<engine::AnimationClip>("Walk", 0.5f, true);
  auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true);
  for (float t : {0.0f, 0.5f}) walk->AddEulerRotation("Model/Upper/Antenna", t, {0, 0, 0});
  walk->AddEulerRotation("Model/Upper/Antenna", 0.25f, {0, 0, 14});
  for (float t : {0.0f, 1.0f}) idle->AddEulerRotation("Model/Upper/Antenna", t, {0, 0, 0});
  person.AddClip(std::move(walk));
  person.AddClip(std::move(idle));
  person.clip = "Idle";
}

// Finds a HUD control by its path under the canvas. The result is null when the canvas is gone,
// the path does not match or the object has no T, so a renamed HUD object shows up as a missing
// control and not as a build error.
template <class T>
T* Under(const Hud& hud, const char* path) {
  engine::GameObject* canvas = hud.canvas.Get();
  Transform* t = canvas ? canvas->transform().Find(path) : nullptr;
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

GameObject& PickupText(const Hud& hud, const char* name, const char* text, Color color) {
  GameObject& message = HudMessage(name, *hud.canvas.Get(), HudPlace::Top, text, color, false, 30);
  message.AddComponent<AutoHide>().seconds = 1.5f;
  return message;
}

// The map mark of an enemy: a red square seen only by the minimap, and a ring under it while it
// fires at the player.
packages::minimap::MinimapMarker& MapMarker(GameObject& enemy, float size) {
  auto& marker = enemy.AddComponent<packages::minimap::MinimapMarker>();
  GameObject& icon = Part(PrimitiveType::Box, "MapIcon", enemy.transform(), {0, 14, 0}, {size, 0.2f, size},
                          Glow({1, 0.2f, 0.15f, 1}));
  // The robot's camera masks this layer out in OutfitRobot; on an ordinary layer the square would
  // hang visibly 14 units above the enemy.
  icon.SetLayer(kMapLayer);
  GameObject& ring = Part(PrimitiveType::Cylinder, "ShootingRing", enemy.transform(), {0, 14.2f, 0},
                          {size * 2.4f, 0.05f, size * 2.4f}, Glow({1, 0.85f, 0.2f, 0.9f}));
  ring.SetLayer(kMapLayer);
  ring.SetActive(false);
  marker.icon = &icon;
  marker.shootingIndicator = &ring;
  return marker;
}

// Makes an automatic gun on a child node of `holder`, aimed at the player. `fireRate` is the time
// between shots in seconds, so a larger number fires more slowly. The launcher is returned so that
// the caller can turn its node, as the jet does to point its gun down.
packages::weapons::WeaponLauncher& Gun(GameObject& holder, const char* name, Vector3 at, float fireRate) {
  GameObject& gun = Node(name, holder.transform(), at);
  auto& wl = gun.AddComponent<packages::weapons::WeaponLauncher>();
  wl.projectile = kTankShell;
  wl.fireRate = fireRate;
  wl.autoFire = true;
  wl.spread = 2;
  wl.targetTags = {"Player"};
  wl.SetEnabled(false);  // the distance check switches it on
  return wl;
}

GameObject& Pickup(const std::string& name, const char* tag, Transform& parent, Vector3 at) {
  GameObject& g = GameObject::Create(name, &parent);
  g.SetTag(tag);
  g.transform().SetPosition(at + Vector3(0, 1, 0));
  auto& box = g.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {1.6f, 2, 1.6f};
  g.AddComponent<ForPowerUps>();
  GameObject& visual = Node("Visual", g.transform());  // first child: what is seen
  BuildPickupBody(visual.transform(), std::string(tag) == "Health" ? PickupKind::Health : PickupKind::Money);
  auto spin = std::make_shared<engine::AnimationClip>(name + "Spin", 2.4f, true);
  for (int k = 0; k <= 4; ++k) {
    const float t = 0.6f * static_cast<float>(k);
    spin->AddEulerRotation("Visual", t, {0, 90.0f * static_cast<float>(k), 0});
  }
  auto& anim = g.AddComponent<engine::Animation>();
  anim.clip = spin->name;
  anim.AddClip(std::move(spin));
  return g;
}

// A weaponized car: the player's car shape in the droids' red, a gun on the roof.
GameObject& EnemyCarBody(GameObject& car, const Palette& p) {
  // The palette is copied so that swapping the car's skin affects this body alone; the caller's
  // palette still gives the player's car its own paint.
  Palette enemy = p;
  enemy.carSkin = p.droidShell;
  BuildCarBody(car.transform(), enemy);
  Transform& c = car.transform();
  Part(PrimitiveType::RoundedBox, "GunMount", c, {0, 1.55f, 0.2f}, {0.7f, 0.3f, 0.8f}, p.droidDark);
  Part(PrimitiveType::Cylinder, "GunBarrel", c, {0, 1.62f, 0.8f}, {0.14f, 0.5f, 0.14f}, p.steel, {90, 0, 0});
  Part(PrimitiveType::Sphere, "Eye", c, {0, 1.62f, 0.62f}, {0.22f, 0.16f, 0.08f}, p.droidEye);
  return car;
}

// What each briefing sends at the player besides its droids: cars in level 1, tanks in 2,
// helicopters in 3, then a mix.
enum class ArmourKind { Car, Tank, Gunship };
// Indexed by level - 1, so level 3 reads entry 2, the gunship. If kLevelCount grows without new
// entries here, the extra levels silently get a Car, the enumerator with value 0.
constexpr ArmourKind kLevelArmour[kLevelCount] = {
    ArmourKind::Car,  ArmourKind::Tank,    ArmourKind::Gunship, ArmourKind::Tank, ArmourKind::Car,
    ArmourKind::Tank, ArmourKind::Gunship, ArmourKind::Car,     ArmourKind::Tank, ArmourKind::Tank,
};

// Gives the stem for both the vehicle and its patrol points: level 2 gets "Tank2", with
// "TankPointA" and "TankPointB". The tank leaves the switch and shares the final return, which
// also covers a value outside the enum.
std::string ArmourName(ArmourKind kind) {
  switch (kind) {
    case ArmourKind::Car:
      return "ArmedCar";
    case ArmourKind::Gunship:
      return "Gunship";
    case ArmourKind::Tank:
      break;
  }
  return "Tank";
}

}  // namespace

// Each builder is registered under the same constant it names its object with, and bullets,
// launchers and attacks find it by that constant. The two hits go through lambdas because
// HitEffect needs a colour and a seed, which a registered builder is not given.
void RegisterRobotTemplates() {
  engine::RegisterTemplate(kRobotBullet, RobotBullet);
  engine::RegisterTemplate(kTankShell, TankShell);
  engine::RegisterTemplate(kBulletSpark, BulletSpark);
  engine::RegisterTemplate(kPunchHit, [] () -> GameObject& { return HitEffect(kPunchHit, {1, 0.7f, 0.3f, 1}, 51); });
  engine::RegisterTemplate(kKickHit, [] () -> GameObject& { return HitEffect(kKickHit, {0.5f, 0.8f, 1, 1}, 61); });
}

Ref<GameObject> OutfitRobot(GameObject& robot, GameObject& ridingCamera, const Hud& hud, const Palette& p) {
  // A walking body: a capsule on a dynamic body that only its controllers turn.
  if (auto* box = robot.GetComponent<engine::BoxCollider>()) engine::DestroyImmediate(box);
  engine::DestroyImmediate(&ridingCamera);
  auto& capsule = robot.AddComponent<engine::CapsuleCollider>();
  capsule.radius = 0.6f;
  capsule.height = 2.7f;
  capsule.center = {0, 1.35f, 0};
  capsule.friction = 0;
  auto* body = robot.GetComponent<engine::Rigidbody>();
  body->isKinematic = false;
  body->useGravity = true;
  body->mass = 90;
  body->constraints = engine::kFreezeRotation;
  // The health pickups top up to 100, so the robot is authored at 100 like every damage component.
  if (auto* dm = robot.GetComponent<DamageManager>()) dm->HP = 100;

  // First on the robot, so that it notes each physics pose before anything moves the body.
  Transform* model = robot.transform().Find("Model");
  auto& smooth = robot.AddComponent<packages::charcontroller::PoseInterpolator>();
  smooth.visual = model;
  Transform& drawn = model ? *model : robot.transform();

  auto& motor = robot.AddComponent<packages::charcontroller::ThirdPersonCharacter>();
  motor.readInput = false;
  motor.stepOffset = 0.45f;

  auto& footsteps = robot.AddComponent<engine::AudioSource>();
  footsteps.playOnAwake = true;  // enabling it starts the loop; walking back relies on that
  footsteps.loop = true;
  footsteps.SetClip(engine::AudioClips::Get(engine::sounds::kFootsteps));
  footsteps.SetVolume(0.6f);
  footsteps.SetEnabled(false);

  auto& person = robot.AddComponent<engine::Animation>();
  AddPersonClips(person);
  auto& machine = robot.AddComponent<engine::Animator>(RobotMachine());

  // The follow rig: it follows the robot, the look axes orbit it, and it keeps out of walls.
  GameObject& rig = GameObject::Create("RobotCamRig");
  rig.transform().SetPosition(robot.transform().position());
  auto& follow = rig.AddComponent<packages::charcontroller::ThirdPersonCamera>();
  follow.target = &drawn;  // the drawn robot, so it never shakes against the view
  follow.turnSpeed = 2.5f;
  follow.tiltMax = 45;
  follow.tiltMin = 20;
  auto& protector = rig.AddComponent<packages::freelook::ProtectCameraFromWallClip>();
  protector.sphereCastRadius = 0.3f;
  GameObject& pivot = Node("Pivot", rig.transform(), {0, 2.4f, 0});
  // Over the right shoulder and near by default (RobotViews puts it there), so the body never
  // covers the crosshair or what the robot fights.
  GameObject& eye = Node("RobotCam", pivot.transform(), {1.1f, 0.4f, -4.6f}, {6, 0, 0});
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.fieldOfView = 60;
  camera.farClipPlane = 700;
  camera.depth = 1;
  camera.cullingMask = ~(1 << kMapLayer);
  follow.pivot = &pivot.transform();
  auto& views = rig.AddComponent<RobotViews>();
  views.eye = &eye.transform();
  views.protector = &protector;
  views.views = {{{1.1f, 0.4f, -4.6f}, 6}, {{0, 1.2f, -7.5f}, 9}, {{0, 5.5f, -8.5f}, 28}};
  if (GameObject* shared = hud.sharedControls.Get())
    if (Transform* view = shared->transform().Find("ViewButton"))
      if (auto* button = view->gameObject().GetComponent<engine::Button>())
        button->onClick.AddBinding(Ref<engine::Component>(&views), "NextView");

  auto& walker = robot.AddComponent<Human_Controller1>();
  walker.moveSpeed = 5;
  walker.turnSpeed = 90;
  walker.targetRotation = &rig.transform();  // walking heads where the camera looks
  walker.animalPerson = &machine;
  walker.walk = engine::AudioClips::Get(engine::sounds::kFootsteps);
  auto& turn = rig.AddComponent<TurnFollow>();
  turn.cam = &follow;
  turn.walker = &walker;
  auto& gait = robot.AddComponent<GaitAnimator>();
  gait.anim = &machine;
  gait.walkSpeed = 6.5f;

  auto& retarget = robot.AddComponent<AssignAnimalCam>();
  retarget.cam = &follow;
  retarget.target = &drawn;
  retarget.distance = 1.2f;
  auto& joystickHandler = robot.AddComponent<JoyStickHandler>();
  joystickHandler.footstepsound = engine::AudioClips::Get(engine::sounds::kFootsteps);
  joystickHandler.audio = &footsteps;
  robot.AddComponent<Roboflycontroler>();

  // Scraping along a wall throws sparks.
  GameObject& scrape = GameObject::Create("RobotSparks");
  Sparks(scrape, 14, 5, 0.12f, {1, 0.75f, 0.35f, 1}, 50, 71);
  scrape.AddComponent<AutoHide>().seconds = 0.25f;
  scrape.SetActive(false);
  robot.AddComponent<CollisioManager>().sparks = &scrape;

  // Pickups: a flash round the robot and a line of text.
  GameObject& flash = Node("PowerUpFlash", robot.transform(), {0, 1.3f, 0}, {-90, 0, 0});
  ParticleSystem& flashPs = Sparks(flash, 40, 4, 0.35f, {0.5f, 1, 0.6f, 1}, 80, 81, false);
  flashPs.main.gravityModifier = -0.3f;
  if (auto* health = robot.GetComponent<ForGetHealth>()) {
    health->powerUpParticles = {&flashPs};
    health->healthPickUpText = &PickupText(hud, "HealthPickUpText", "+10 ARMOUR", {0.4f, 1, 0.5f, 1});
    health->moneyPickUpText = &PickupText(hud, "MoneyPickUpText", "+100 COINS", {1, 0.85f, 0.3f, 1});
  }

  // The attacks: a damage volume in front, the effects, and two shoulder guns for the burst.
  auto& attacks = robot.AddComponent<RoboEffectsController>();
  GameObject& volume = Node("DamageVolume", robot.transform(), {0, 1.3f, 1.5f});
  auto& trigger = volume.AddComponent<engine::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {2.4f, 2.4f, 2.6f};
  volume.AddComponent<ForDamageCheck>();
  volume.SetActive(false);

  GameObject& kick = Node("KickEffect", robot.transform(), {0, 1.2f, 1.2f});
  Sparks(kick, 50, 10, 0.3f, {0.6f, 0.85f, 1, 1}, 75, 91);
  kick.AddComponent<AutoHide>().seconds = 1.2f;
  kick.SetActive(false);

  Transform* upper = robot.transform().Find("Model/Upper");
  Transform& chest = upper ? *upper : robot.transform();
  GameObject& fist = Node("FistGlow", chest, {0.72f, 0.1f, 0.1f}, {-90, 0, 0});
  ParticleSystem& fistPs = Sparks(fist, 30, 3, 0.25f, {1, 0.6f, 0.2f, 1}, 60, 101, false);
  GameObject& legGlow = Node("KickGlow", robot.transform(), {0.28f, 0.4f, 0.4f}, {-90, 0, 0});
  ParticleSystem& legPs = Sparks(legGlow, 20, 2, 0.3f, {0.5f, 0.8f, 1, 1}, 40, 111);
  legPs.main.loop = true;
  legPs.emission.rateOverTime = 30;
  legGlow.SetActive(false);
  GameObject& special = Node("SpecialGlow", robot.transform(), {0, 1.5f, 0}, {-90, 0, 0});
  ParticleSystem& specialPs = Sparks(special, 30, 5, 0.4f, {1, 0.35f, 0.25f, 1}, 85, 121);
  specialPs.main.loop = true;
  specialPs.emission.rateOverTime = 60;
  special.SetActive(false);

  GameObject& guns = Node("Guns", chest, {0, 0, 0});
  std::vector<Ref<packages::weapons::WeaponLauncher>> launchers;
  for (float x : {-0.55f, 0.55f}) {
    GameObject& mount = Node(x < 0 ? "GunL" : "GunR", guns.transform(), {x, 1.15f, 0.1f});
    Part(PrimitiveType::Cylinder, "Barrel", mount.transform(), {0, 0, 0.35f}, {0.14f, 0.4f, 0.14f}, p.steel,
         {90, 0, 0});
    GameObject& muzzle = Node("Muzzle", mount.transform(), {0, 0, 0.8f});
    auto& wl = mount.AddComponent<packages::weapons::WeaponLauncher>();
    wl.projectile = kRobotBullet;
    wl.fireRate = 1;
    wl.muzzle = &muzzle.transform();
    wl.muzzleEffect = kBulletSpark;
    wl.targetTags = {"Enemy"};
    launchers.emplace_back(&wl);
  }
  guns.SetActive(false);
  auto& gunAim = robot.AddComponent<ShotAim>();
  gunAim.launchers = launchers;
  gunAim.view = &rig.transform();

  attacks.effects = {kPunchHit, kKickHit};
  attacks.anim = &machine;
  attacks.damage = &volume;
  attacks.kickeffect = &kick;
  attacks.roboParticles1 = {&fistPs};
  attacks.roboParticles2 = &legGlow;
  attacks.specialParticles = &special;
  attacks.wl = launchers;
  attacks.guns = &guns;
  attacks.joy = Under<packages::gamepad::TouchJoystick>(hud, "CF2Panel/playerjoystick");
  auto* run = Under<packages::gamepad::TouchButton>(hud, "CF2Panel/RobotOnly/RunButton");
  if (run) attacks.cf2Buttons.emplace_back(run);
  // Soft lock-on: the attacks square up to the enemy in front, or to where the camera looks.
  auto& aim = robot.AddComponent<AttackAim>();
  aim.view = &rig.transform();
  auto& dim = robot.AddComponent<AttackButtonsDim>();
  dim.attacks = &attacks;
  const std::pair<const char*, int> pads[] = {{"AttackPunch", 1}, {"AttackKick", 2}, {"AttackSpecial", 3}};
  for (const auto& [name, n] : pads) {
    auto* button = Under<packages::gamepad::TouchButton>(hud, (std::string("RobotControls/") + name).c_str());
    if (!button) continue;
    dim.buttons.emplace_back(button);
    // Presses during an attack are dropped by the attack itself; these buttons stay live so that
    // the special button's lock shows on it.
    if (n == 3) attacks.effectButton = button;
    auto& binding = button->gameObject().AddComponent<PadBinding>();
    binding.button = button->gamepadButton();
    binding.control = button;
    binding.target = &attacks;
    binding.operation = "AttackButton";
    binding.argument = n;
  }
  return &rig;
}

void BuildCombatOverlay(GameObject& robot) {
  // Beneath the HUD's controls, over the 3D view: the lock-on bracket and the enemies' health.
  GameObject& canvas = ui::MakeCanvas("CombatOverlay", nullptr, -1);
  canvas.AddComponent<PointerCapture>();
  auto& feedback = canvas.AddComponent<HitFeedback>();
  auto& overlay = canvas.AddComponent<CombatOverlay>();
  overlay.aim = robot.GetComponent<AttackAim>();
  overlay.feedback = &feedback;
  // The bracket: four corners of two bars each, round a 76-unit square.
  GameObject& marker = GameObject::Create("TargetMarker", &canvas.transform());
  overlay.marker = &ui::Place(marker, {{0, 0}, {0, 0}, {76, 76}});
  const engine::Color orange{1, 0.55f, 0.1f, 0.95f};
  for (int corner = 0; corner < 4; ++corner) {
    const engine::Vector2 at{corner % 2 ? 1.0f : 0.0f, corner / 2 ? 1.0f : 0.0f};
    ui::Panel("Across" + std::to_string(corner), marker, {at, {0, 0}, {22, 5}}, orange).raycastTarget = false;
    ui::Panel("Down" + std::to_string(corner), marker, {at, {0, 0}, {5, 22}}, orange).raycastTarget = false;
  }
  marker.SetActive(false);
  // Where the shots come from: a red glow along the edge of the screen on the shooter's side.
  auto& direction = canvas.AddComponent<HitDirection>();
  auto edge = [&canvas](const char* name, engine::Vector2 from, engine::Vector2 to, engine::Vector2 pivot,
                        engine::Vector2 size) {
    engine::Image& glow = ui::Panel(name, canvas, {pivot, {0, 0}, size}, {1, 0.12f, 0.08f, 0.5f});
    glow.raycastTarget = false;
    auto* r = glow.gameObject().GetComponent<engine::RectTransform>();
    r->anchorMin = from;
    r->anchorMax = to;
    glow.gameObject().SetActive(false);
    return &glow.gameObject();
  };
  direction.ahead = edge("HitFromAhead", {0, 1}, {1, 1}, {0.5f, 1}, {0, 34});
  direction.behind = edge("HitFromBehind", {0, 0}, {1, 0}, {0.5f, 0}, {0, 34});
  direction.left = edge("HitFromLeft", {0, 0}, {0, 1}, {0, 0.5f}, {34, 0});
  direction.right = edge("HitFromRight", {1, 0}, {1, 1}, {1, 0.5f}, {34, 0});
  for (int i = 0; i < 8; ++i) {
    GameObject& bar = GameObject::Create("EnemyBar" + std::to_string(i + 1), &canvas.transform());
    ui::Place(bar, {{0, 0}, {0, 0}, {84, 11}});
    auto& back = bar.AddComponent<engine::Image>();
    back.color = {0, 0, 0, 0.7f};
    back.raycastTarget = false;
    engine::Image& fill = ui::Panel("Fill", bar, {{0, 0.5f}, {2, 0}, {80, 7}}, {0.95f, 0.2f, 0.15f, 1});
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    fill.SetFillAmount(1);
    overlay.bars.emplace_back(bar.GetComponent<engine::RectTransform>());
    bar.SetActive(false);
  }
}

// Either camera may be null and is then skipped. The two vehicles themselves are required.
void OutfitVehicles(GameObject& car, GameObject& bike, GameObject* carCamera, GameObject* bikeCamera) {
  // The vehicles' cameras wait hidden with their vehicles (they ride free of them once driving
  // is in): the form switch shows the one it needs, and the robot's view is not painted over.
  for (GameObject* cam : {carCamera, bikeCamera})
    if (cam) cam->SetActive(false);
  car.AddComponent<Carflycontroler>();
  bike.AddComponent<BikeflyContrloler>();
  // Scraping along a wall throws sparks for the vehicles too.
  for (GameObject* body : {&car, &bike}) {
    // One emitter per vehicle, named after it, so that a scrape by one cannot cut short the sparks
    // of the other.
    GameObject& scrape = GameObject::Create(body->name() + "Sparks");
    Sparks(scrape, 18, 6, 0.12f, {1, 0.75f, 0.35f, 1}, 50, 131);
    scrape.AddComponent<AutoHide>().seconds = 0.25f;
    scrape.SetActive(false);
    body->AddComponent<CollisioManager>().sparks = &scrape;
  }
}

void AddLevelPickupsAndArmour(GameObject& group, int level, const LevelPlan& plan, const Palette& p) {
  const std::string n = std::to_string(level);
  // Health just behind the start, money off to the side of the street ahead. Where behind the
  // start is the harbour's edge, the health waits beside it instead: a run for it must not end in
  // the water (everything the player is sent to keeps 5 m from a failure zone).
  constexpr float kClearOfTheWater = 5;
  Vector3 health = city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, -7, 0);
  if (health.z < city::kQuayZ - 0.6f + kClearOfTheWater + 1)  // the water begins 0.6 m past the quay
    health = city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, -2, -5);
  Pickup("HealthPickup" + n, "Health", group.transform(), health);
  Pickup("MoneyPickup" + n, "Money", group.transform(),
         city::AlongStreet(plan.crossingI, plan.crossingJ, plan.heading, 12, 4));

  // The armed vehicle the briefing names patrols the cross street to the right and fires at the
  // player within range: cars, tanks or a gunship flying the same beat.
  const ArmourKind kind = kLevelArmour[static_cast<size_t>(level - 1)];
  GameObject& armour = GameObject::Create(ArmourName(kind) + n, &group.transform());
  armour.SetTag("Enemy");
  const float side = plan.heading + 90;
  // Its beat starts beyond its range from the start, so a player who stands still is not shelled.
  const float flight = kind == ArmourKind::Gunship ? 9.0f : 0.0f;
  const Vector3 a = city::AlongStreet(plan.crossingI, plan.crossingJ, side, 42, -2) + Vector3(0, flight, 0);
  const Vector3 b = city::AlongStreet(plan.crossingI, plan.crossingJ, side, 62, 2) + Vector3(0, flight, 0);
  armour.transform().SetPosition(a);
  armour.transform().SetEulerAngles({0, side, 0});
  auto& box = armour.AddComponent<engine::BoxCollider>();
  const char* gun = "Cannon";
  Vector3 muzzle{0, 1.6f, 2.4f};
  switch (kind) {
    case ArmourKind::Tank:
      BuildTankBody(armour.transform());
      box.size = {3.2f, 2, 4.2f};
      box.center = {0, 1, 0};
      break;
    case ArmourKind::Car:
      EnemyCarBody(armour, p);
      box.size = {2.0f, 1.6f, 4.4f};
      box.center = {0, 0.8f, 0};
      gun = "RoofGun";
      muzzle = {0, 1.75f, 1.2f};
      break;
    case ArmourKind::Gunship:
      BuildGunshipBody(armour.transform());
      box.size = {2, 1.8f, 4.5f};
      gun = "NoseGun";
      muzzle = {0, -0.5f, 2.4f};
      break;
  }
  DamageManager& dm = armour.AddComponent<DamageManager>();
  dm.HP = 300;
  dm.Effect = kExplosion;
  dm.particleEffects = {kDebrisSparks, kSmokePuff};
  MapMarker(armour, 3);
  auto& path = armour.AddComponent<packages::waypoint::WaypointMover>();
  path.speed = kind == ArmourKind::Car ? 5.0f : 3.0f;
  path.turnSpeed = kind == ArmourKind::Car ? 90.0f : 60.0f;
  for (const auto& [name, at] : {std::pair{"PointA", a}, std::pair{"PointB", b}}) {
    GameObject& point = Node(ArmourName(kind) + name, group.transform());
    point.transform().SetPosition(at);
    path.points.emplace_back(&point.transform());
  }
  Gun(armour, gun, muzzle, 1.5f);
  armour.AddComponent<DistanceCheck>().range = 35;
}

void AddSharedArmour(GameObject& enemies, const Palette& p) {
  // A gunship hovering over the plaza: turns to the player and fires.
  GameObject& heli = GameObject::Create("Gunship", &enemies.transform());
  heli.SetTag("Enemy");
  heli.transform().SetPosition({-city::kPitch / 2, 16, -city::kPitch / 2 + 14});
  BuildGunshipBody(heli.transform());
  auto& box = heli.AddComponent<engine::BoxCollider>();
  box.size = {2, 1.8f, 4.5f};
  DamageManager& dm = heli.AddComponent<DamageManager>();
  dm.HP = 200;
  dm.Effect = kExplosion;
  MapMarker(heli, 3);
  heli.AddComponent<Helicoptercontroler>();
  // A shell every 1.6 s: out of the robot's reach up there, so it must not out-shoot the droids.
  Gun(heli, "NoseGun", {0, -0.5f, 2.4f}, 1.6f);
  heli.AddComponent<DistanceCheck>().range = 35;

  // A jet circles high over the district; its tail gun is a hazard, not a target.
  GameObject& jet = GameObject::Create("Jet", &enemies.transform());
  Transform& j = jet.transform();
  BuildJetBody(j);
  jet.AddComponent<PlaneControler>();
  auto& loop = jet.AddComponent<packages::waypoint::WaypointMover>();
  loop.speed = 25;
  loop.turnSpeed = 45;
  const float r = city::kHalfSpan;
  jet.transform().SetPosition({-r, 70, -r});
  for (Vector3 at : {Vector3(-r, 70, -r), Vector3(r, 70, -r), Vector3(r, 70, r), Vector3(-r, 70, r)}) {
    GameObject& point = Node("JetPoint", enemies.transform());
    point.transform().SetPosition(at);
    loop.points.emplace_back(&point.transform());
  }
  Gun(jet, "TailGun", {0, -0.6f, 0}, 1.5f).transform().SetLocalEulerAngles({90, 0, 0});
  jet.AddComponent<DistanceCheck>().range = 75;
}

void DressCutscene(GameObject& cutscene, GameObject& enemies, std::vector<GameObject*> levels, const Hud& hud) {
  auto& hide = cutscene.AddComponent<OffOnMapMarkers>();
  auto collect = [&](GameObject& root) {
    for (auto* m : root.GetComponentsInChildren<packages::minimap::MinimapMarker>(true)) hide.markers.emplace_back(m);
  };
  collect(enemies);
  for (GameObject* level : levels)
    if (level) collect(*level);

  GameObject& hint = HudMessage("ControlsHint", *hud.canvas.Get(), HudPlace::Top,
                                "MOVE to walk, swipe to look, the red buttons to fight", ui::kWhite, false);
  hint.AddComponent<AutoHide>().seconds = 6;
  auto& show = cutscene.AddComponent<OffOnObjs>();
  show.objs = {&hint};
  show.enableWithObject = false;  // the hint comes on as the cut scene goes

  // The shots play on the whole screen: the score, the clock, the map and the buttons wait
  // until the cut scene is over.
  if (GameObject* canvas = hud.canvas.Get()) {
    auto& behind = canvas->AddComponent<HudBehindCutscene>();
    behind.canvas = canvas->GetComponent<engine::Canvas>();
    behind.cutscene = &cutscene;
    behind.dialogs = {hud.paused, hud.success, hud.failed, hud.victoryAnim, hud.failAnim};
  }
}

}  // namespace content
