/*
 * Makes the car and the bike drivable and armed, then adds what depends on them: the
 * transformation camera, the form buttons, the pickup texts, the traffic, the enemies' map marks
 * and the kill effects. For each vehicle the rig comes first, then the controller, then the free
 * camera, and the weapons last, because the weapon parts keep pointers to both the controller and
 * the camera. HUD controls are found by name; a missing button is logged and its binding skipped,
 * and the rest of the build goes on. The two small components serve objects built here: one
 * carries the kill effects' anchors, the other resets the transformation camera.
 */
#include "content/scenes/GameplayVehicles.h"

#include <memory>
#include <string>

#include "content/models/Models.h"
#include "content/models/TransformationModels.h"
#include "content/templates/VehicleTemplates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "game/level/ForDamageCheck.h"
#include "game/level/ForGetHealth.h"
#include "game/player/BulletEffects.h"
#include "game/player/CamEffects.h"
#include "game/player/CamRotateEffect.h"
#include "game/player/ShotAim.h"
#include "packages/freelook/CameraClearance.h"
#include "game/player/GunsLook.h"
#include "game/player/ShowShootEffect.h"
#include "game/player/VehicleEffectsController.h"
#include "packages/driving/BikeController.h"
#include "packages/driving/CarController.h"
#include "packages/driving/VehicleCamera.h"
#include "packages/driving/VehicleRig.h"
#include "packages/gamepad/VirtualGamepad.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/weapons/WeaponLauncher.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

IRON_CLASS(FollowCurrentPlayer) {}
IRON_CLASS(KeepLocalPose) {}

// Copies the position but only the yaw, so a leaning bike or a car on a slope does not tilt the
// anchors. Without a controller or a current form the object stays where it last was.
void FollowCurrentPlayer::LateUpdate() {
  GamePlayController* gc = GamePlayController::instance.Get();
  GameObject* player = gc ? gc->currentPlayer.Get() : nullptr;
  if (!player) return;
  transform().SetPosition(player->transform().position());
  transform().SetEulerAngles({0, player->transform().eulerAngles().y, 0});
}

// The pose is read once, so it must be final before this runs. The field defaults are the parent's
// origin with no rotation, and OnEnable would put the object there if nothing had been stored.
void KeepLocalPose::Awake() {
  position_ = transform().localPosition();
  rotation_ = transform().localRotation();
}

// Restores the local pose, not the world one, so the object returns to its place beside its parent
// even if the parent has moved since it was last shown.
void KeepLocalPose::OnEnable() {
  transform().SetLocalPosition(position_);
  transform().SetLocalRotation(rotation_);
}

namespace {

constexpr float kShootRange = 35;  // metres at which an armed enemy's marker lights up

// Searches the control groups in order and returns the first match that really carries a Button;
// empty groups and plain objects of that name are passed over. The result can be null, so callers
// test it before binding.
engine::Button* ButtonIn(const Hud& hud, const char* name) {
  for (const auto& group : hud.formControls)
    if (GameObject* g = group.Get())
      if (engine::Transform* t = g->transform().Find(name))
        if (auto* b = t->gameObject().GetComponent<engine::Button>()) return b;
  engine::log::Warning("Gameplay: the HUD has no button '", name, "'");
  return nullptr;
}

// The camera rides free behind its vehicle instead of being carried by it.
template <class Cam>
Cam& Follow(GameObject& camera, GameObject& vehicle, float distance, float height, float look) {
  // Detached first: as a child, the camera would take on every turn and lean of the vehicle on top
  // of the follow component's own movement.
  camera.transform().SetParent(nullptr, true);
  auto& follow = camera.AddComponent<Cam>();
  follow.target = &vehicle.transform();
  follow.distance = distance;
  follow.height = height;
  follow.lookHeight = look;
  return follow;
}

// The object is already inactive when it is returned, so the components and children that callers
// add stay dormant until something activates it. `at` is relative to the parent.
GameObject& Hidden(const std::string& name, GameObject& parent, Vector3 at = {0, 0, 0}) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  g.transform().SetLocalPosition(at);
  g.SetActive(false);
  return g;
}

// A gun of a vehicle: a muzzle facing forward, its variants by level.
packages::weapons::WeaponLauncher& Launcher(GameObject& vehicle, const std::string& name, Vector3 at,
                                            const char* key, const std::array<const char*, 3>& variants) {
  GameObject& muzzle = GameObject::Create(name, &vehicle.transform());
  // With the tilt set below, a straight shot falls about 2.6 cm per metre. If nothing else turns
  // the muzzle, a rocket from 1.8 m up comes down to the level of the car's origin after about 69
  // m, and a bike bullet from 0.95 m after about 36 m.
  muzzle.transform().SetLocalPosition(at);
  // A touch down, so shots meet what stands in the road ahead rather than pass over it.
  muzzle.transform().SetLocalEulerAngles({1.5f, 0, 0});
  auto& gun = muzzle.AddComponent<packages::weapons::WeaponLauncher>();
  gun.fireRate = 1;
  gun.targetTags = {"Enemy"};
  auto& variantsOf = muzzle.AddComponent<BulletEffects>();
  variantsOf.prefName = key;
  for (const char* v : variants) variantsOf.bullets.emplace_back(v);
  // The first variant is loaded at once, so the launcher has a projectile even before another one
  // is chosen from the list.
  gun.projectile = variants[0];
  return gun;
}

// The weapon's damage volume round the vehicle and its fiery sparks.
GameObject& DamageVolume(GameObject& vehicle, Vector3 size) {
  // Raised by half its height, so the bottom is level with the vehicle's origin, and moved forward
  // by 15% of its length. The car's 7 m box is centred 1.05 m ahead, reaching 4.55 m forward and
  // 2.45 m back.
  GameObject& d = Hidden("DamageVolume", vehicle, {0, size.y / 2, size.z * 0.15f});
  auto& box = d.AddComponent<engine::BoxCollider>();
  box.size = size;
  // A trigger reports overlaps without pushing; a solid box of this size would shove the vehicle
  // and everything near it.
  box.isTrigger = true;
  d.AddComponent<ForDamageCheck>();
  return d;
}

GameObject& WeaponSparks(GameObject& vehicle, float height) {
  GameObject& fx = Hidden("WeaponParticles", vehicle, {0, height, 0});
  fx.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& ps = fx.AddComponent<engine::ParticleSystem>();
  ps.main.startLifetime = 0.5f;
  ps.main.startSpeed = 5;
  ps.main.startSize = 0.3f;
  ps.main.startColor = {1, 0.55f, 0.15f, 1};
  // At 160 sparks a second living 0.5 s each, about 80 are alive at once, so this cap does not cut
  // the stream short.
  ps.main.maxParticles = 200;
  ps.emission.rateOverTime = 160;
  ps.shape.angle = 80;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = {1, 0.2f, 0, 0};
  ps.randomSeed = 61;
  return fx;
}

// The weapon move: `part` lifts and tips forward while the burst fires, and settles by 1.5 s.
std::shared_ptr<engine::AnimatorController> WeaponMachine(const char* state, const std::string& part,
                                                          Vector3 rest) {
  // `part` is a path below the animator's object, and `rest` must equal the local position the
  // model was built with, or the part jumps at the first key. The last keys repeat the first, so
  // the return to Drive finds the part where it started.
  auto clip = std::make_shared<engine::AnimationClip>(std::string(state) + "Move", 1.5f, false);
  clip->AddPosition(part, 0, rest);
  clip->AddPosition(part, 0.2f, rest + Vector3(0, 0.35f, 0));
  clip->AddPosition(part, 1.2f, rest + Vector3(0, 0.35f, 0));
  clip->AddPosition(part, 1.5f, rest);
  clip->AddEulerRotation(part, 0, {0, 0, 0});
  clip->AddEulerRotation(part, 0.25f, {-12, 0, 0});
  clip->AddEulerRotation(part, 1.2f, {-12, 0, 0});
  clip->AddEulerRotation(part, 1.5f, {0, 0, 0});
  auto m = std::make_shared<engine::AnimatorController>();
  m->AddState("Drive", 1, true);
  m->AddState(state, std::move(clip));
  m->AddTransition(state, "Drive").AfterExitTime(1);
  return m;
}

// Hangs the special weapon on the car: `fx` is the hub that receives the animator, button,
// launchers, guns, damage volume and sparks. The controller and camera must already exist.
void ArmCar(GameObject& car, packages::driving::CarController& driver, packages::driving::CarCamera& cam,
            const Hud& hud, const Palette& palette) {
  auto& fx = car.AddComponent<CarEffectsController>();
  auto& anim =
      car.AddComponent<engine::Animator>(WeaponMachine("CarEffect", "Model/MissilePod", {0, 1.66f, -0.6f}));
  // Off from the start, so the clip leaves the missile pod alone until the animator is enabled.
  anim.SetEnabled(false);
  fx.anim = &anim;
  if (engine::Button* b = ButtonIn(hud, "CarWeapon")) {
    fx.effectButton = b;
    // The operation is bound by name, so renaming it on the effects controller means changing this
    // string too; the compiler will not notice a mismatch.
    b->onClick.AddBinding(Ref<engine::Component>(&fx), "EffectBt");
  }
  fx.carController = &driver;
  fx.cam = &cam;
  for (float x : {-0.22f, 0.22f})
    // Clear of the car's own box, so a rocket never starts inside it.
    fx.wl.emplace_back(&Launcher(car, x < 0 ? "RocketMuzzleL" : "RocketMuzzleR", {x, 1.8f, 0.2f},
                                 "CarRockets", kCarRockets));
  auto& carAim = car.AddComponent<ShotAim>();  // the rockets go for the enemy in the middle of the view
  // Must come after the loop that fills `wl`, so that the aim gets both launchers.
  carAim.launchers = fx.wl;
  carAim.view = &cam.transform();
  GameObject& guns = Hidden("Guns", car);
  for (float x : {-0.5f, 0.5f}) {
    GameObject& barrel = engine::Primitives::CreateObject(engine::PrimitiveType::Cylinder, "Barrel",
                                                          palette.steel, &guns.transform());
    barrel.transform().SetLocalPosition({x, 1.75f, 0.1f});
    // Lays the upright cylinder along the car, which makes the y scale below the barrel's length
    // and x and z its thickness.
    barrel.transform().SetLocalEulerAngles({90, 0, 0});
    barrel.transform().SetLocalScale({0.14f, 0.5f, 0.14f});
  }
  fx.guns = &guns;
  fx.damage = &DamageVolume(car, {4, 2.2f, 7});
  fx.specialParticles = &WeaponSparks(car, 1.7f);

  // A little roof turret that follows the camera's aim while the camera looks ahead.
  GameObject& rest = GameObject::Create("TurretRest", &car.transform());
  // An unmoving twin of the turret at the same spot. It turns only with the car, so it still gives
  // the neutral direction once the turret itself has swung away.
  rest.transform().SetLocalPosition({0, 1.75f, 0.6f});
  GameObject& turret = GameObject::Create("RoofTurret", &car.transform());
  turret.transform().SetLocalPosition({0, 1.75f, 0.6f});
  engine::Primitives::CreateObject(engine::PrimitiveType::Sphere, "Dome", palette.darkMetal,
                                   &turret.transform())
      .transform()
      .SetLocalScale({0.4f, 0.25f, 0.4f});
  GameObject& barrel = engine::Primitives::CreateObject(engine::PrimitiveType::Cylinder, "TurretBarrel",
                                                        palette.steel, &turret.transform());
  // Placed ahead of the turret's centre as its child, so the barrel swings round with the dome.
  barrel.transform().SetLocalPosition({0, 0.05f, 0.35f});
  barrel.transform().SetLocalEulerAngles({90, 0, 0});
  barrel.transform().SetLocalScale({0.07f, 0.3f, 0.07f});
  auto& look = turret.AddComponent<GunsLook>();
  look.cam = &cam.transform();
  look.robot = &car.transform();
  look.defaultRot = &rest.transform();
}

// Follows the same pattern as ArmCar, without a turret. The animated fairing sits under the Lean
// node, so its lift is relative to the leaning body and not to the road.
void ArmBike(GameObject& bike, packages::driving::BikeController& driver, packages::driving::BikeCamera& cam,
             const Hud& hud) {
  auto& fx = bike.AddComponent<BikeEffectsController>();
  auto& anim =
      bike.AddComponent<engine::Animator>(WeaponMachine("Effect", "Model/Lean/Fairing", {0, 0.98f, 0.6f}));
  anim.SetEnabled(false);
  fx.anim = &anim;
  if (engine::Button* b = ButtonIn(hud, "BikeWeapon")) {
    fx.effectButton = b;
    b->onClick.AddBinding(Ref<engine::Component>(&fx), "EffectBt");
  }
  fx.bC = &driver;
  fx.cam = &cam;
  for (float x : {-0.28f, 0.28f})
    fx.wl.emplace_back(
        &Launcher(bike, x < 0 ? "GunMuzzleL" : "GunMuzzleR", {x, 0.95f, 1.1f}, "BikeGuns", kBikeBullets));
  auto& bikeAim = bike.AddComponent<ShotAim>();
  bikeAim.launchers = fx.wl;
  bikeAim.view = &cam.transform();
  // Has no barrels under it, unlike the car's; it only gives the effects controller an object to
  // hold.
  fx.guns = &Hidden("Guns", bike);
  fx.damage = &DamageVolume(bike, {2.5f, 1.8f, 5});
  fx.specialParticles = &WeaponSparks(bike, 0.9f);
}

// Every enemy gets a mark on the minimap that lights up while the player is in its range.
void MarkEnemies() {
  // Enemies are collected first and changed afterwards, so no components are added while the
  // objects are being walked.
  std::vector<GameObject*> enemies;
  engine::ForEachObject(
      [&](GameObject& g) {
        // An enemy that already has a marker is skipped entirely and gets no ShowShootEffect here
        // either. This also keeps a second call from doubling the marks.
        if (g.CompareTag("Enemy") && !g.GetComponent<packages::minimap::MinimapMarker>())
          enemies.push_back(&g);
        return true;
      },
      true);
  for (GameObject* e : enemies) {
    e->AddComponent<packages::minimap::MinimapMarker>();
    e->AddComponent<ShowShootEffect>().range = kShootRange;
  }
}

// The anchors are children of a root that follows the current form, so they stay above and to
// either side of it through every change of form, and the effects need not know which form is
// active.
void KillEffects() {
  GameObject& root = GameObject::Create("CamEffects");
  root.AddComponent<FollowCurrentPlayer>();
  GameObject& left = GameObject::Create("EffectAnchorL", &root.transform());
  left.transform().SetLocalPosition({-2.2f, 3.4f, 1.2f});
  GameObject& right = GameObject::Create("EffectAnchorR", &root.transform());
  right.transform().SetLocalPosition({2.2f, 3.4f, 1.2f});
  auto& fx = root.AddComponent<CamEffects>();
  for (const char* e : kKillFlashes) fx.effects.emplace_back(e);
  for (const char* e : kKillSparks) fx.effects2.emplace_back(e);
  fx.positions = {&left.transform(), &right.transform()};
}

}  // namespace

void BuildVehicles(const VehicleForms& forms, const Hud& hud, GamePlayController& gc,
                   GameObject& transformAnim, const Palette& palette) {
  // All four objects in `forms` must be set, since they are dereferenced without a test.
  GameObject& car = *forms.car;
  GameObject& bike = *forms.bike;

  packages::driving::RigVehicle(car, packages::driving::CarRig());
  auto& carControl = car.AddComponent<packages::driving::CarController>();
  auto& carCam = Follow<packages::driving::CarCamera>(*forms.carCam, car, 9, 3.4f, 1.2f);
  ArmCar(car, carControl, carCam, hud, palette);

  packages::driving::RigVehicle(bike, packages::driving::BikeRig());
  auto& bikeControl = bike.AddComponent<packages::driving::BikeController>();
  // Without a Model child the controller keeps its default pivot.
  if (engine::Transform* model = bike.transform().Find("Model")) bikeControl.leanPivot = model;
  auto& bikeCam = Follow<packages::driving::BikeCamera>(*forms.bikeCam, bike, 6.5f, 2.6f, 1.0f);
  bikeCam.bike = &bikeControl;
  ArmBike(bike, bikeControl, bikeCam, hud);
  packages::gamepad::VirtualGamepad::Get().BindKey("Handbrake", "space");

  BuildTransformation(transformAnim, palette, &bikeControl);
  // The change's camera circles it slowly, starting from its place each time.
  if (engine::Transform* cam = transformAnim.transform().Find("TransformCam")) {
    // A child of the transformation object, so the point the camera circles, 1.1 m above that
    // object's origin, moves along with it.
    GameObject& focus = GameObject::Create("TransformFocus", &transformAnim.transform());
    focus.transform().SetLocalPosition({0, 1.1f, 0});
    // Pairs with the orbit added next: the orbit moves the camera while it is shown, and this
    // component undoes that at the next showing, so the drift does not add up.
    cam->gameObject().AddComponent<KeepLocalPose>();
    auto& orbit = cam->gameObject().AddComponent<CamRotateEffect>();
    orbit.currentTarget = &focus.transform();
    orbit.targets = {&focus.transform()};
    orbit.speed = 1.6f;
    cam->gameObject().AddComponent<packages::freelook::CameraClearance>().focus = &focus.transform();
  }

  // The form buttons of the control groups, with the click every button makes.
  const Ref<engine::Component> hub(&gc);
  const struct {
    const char* button;
    const char* form;
  } changes[] = {
      {"RobotToCar", "Car"}, {"RobotToBike", "Bike"}, {"CarToRobot", "Robot"}, {"BikeToRobot", "Robot"}};
  // A click on RobotToCar, for example, calls PlayButtonSound and then Transformation with "Car"
  // on the level controller. Both vehicles' way back asks for "Robot". A button missing from the
  // HUD is logged by ButtonIn and loses only its own binding.
  for (const auto& c : changes)
    if (engine::Button* b = ButtonIn(hud, c.button)) {
      b->onClick.AddBinding(hub, "PlayButtonSound");
      b->onClick.AddBinding(hub, "Transformation", std::string(c.form));
    }

  // The pickups' texts are the HUD's, whichever form picks them up.
  if (GameObject* canvas = hud.canvas.Get())
    for (GameObject* form : {&car, &bike})
      if (auto* pickups = form->GetComponent<ForGetHealth>()) {
        // A text that is not found leaves its field untouched, and a form without ForGetHealth is
        // passed over.
        if (engine::Transform* t = canvas->transform().Find("HealthPickUpText"))
          pickups->healthPickUpText = &t->gameObject();
        if (engine::Transform* t = canvas->transform().Find("MoneyPickUpText"))
          pickups->moneyPickUpText = &t->gameObject();
      }

  BuildTraffic();
  // Marks only the enemies that exist at this moment, so it has to follow whatever builds them;
  // one created later gets no mark from here.
  MarkEnemies();
  KillEffects();
  // North stays up on the map and the player's arrow turns with the form.
  if (auto* map = hud.map.Get()) map->rotateWithPlayer = false;
  if (GameObject* canvas = hud.canvas.Get())
    if (engine::Transform* square = canvas->transform().Find("Minimap/PlayerMarker"))
      square->gameObject().SetActive(false);
}

}  // namespace content
