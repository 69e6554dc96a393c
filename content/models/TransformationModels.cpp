#include "content/models/TransformationModels.h"

#include <memory>
#include <string>

#include "content/models/ModelAssets.h"
#include "content/models/Models.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/level/TransformationHandler.h"
#include "game/level/TransformationModels.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

IRON_CLASS(TransformationClock) {}

namespace {

constexpr const char* kState = "Change";
constexpr float kTiny = 0.01f;
// How long the form switch shows a change, from the request to the new form: each fold fills it.
constexpr float kChangeSeconds = 3.2f;
constexpr float kBikeChangeSeconds = 4.1f;  // the robot into the bike

// One fold: the robot's parts tuck in and shrink away while the vehicle grows out of them, or the
// other way round. Times are in seconds of the clip.
struct Fold {
  const char* vehicle;  // "Car" or "Bike"
  bool toVehicle;
  float length;
};

// The robot's own fold, from its model ("ToCar", "ToBike"): limbs, panels and wheels move along
// the skeleton over the first `share` of the change. Keys go under `prefix`, mirrored in time for
// the way back. False when the model or its clip is not there.
bool AddModelFold(engine::AnimationClip& clip, const Fold& f, const std::string& prefix, float share) {
  engine::ModelAssetPtr model = GameModel("robot");
  auto fold = model ? model->FindClip(std::string(f.vehicle) == "Car" ? "ToCar" : "ToBike") : nullptr;
  if (!fold) return false;
  const float scale = share * f.length / fold->length;
  auto at = [&](float t) { return f.toVehicle ? t * scale : f.length - t * scale; };
  for (const engine::PartCurves& part : fold->parts) {
    const std::string path = prefix + part.path;
    for (const auto& k : part.rotation) clip.AddRotation(path, at(k.time), k.value);
    for (const auto& k : part.position) clip.AddPosition(path, at(k.time), k.value);
    for (const auto& k : part.scale) clip.AddScale(path, at(k.time), k.value);
  }
  return true;
}

std::shared_ptr<engine::AnimationClip> FoldClip(const std::string& name, const Fold& f) {
  auto clip = std::make_shared<engine::AnimationClip>(name, f.length, false);
  const float L = f.length;
  // Keys as the change into the vehicle; the change back plays them mirrored in time.
  auto at = [&](float share) { return f.toVehicle ? share * L : (1 - share) * L; };
  const std::string robot = "RobotParts/Model";
  const std::string vehicle = std::string(f.vehicle) + "Parts/Model";
  const bool car = std::string(f.vehicle) == "Car";
  if (AddModelFold(*clip, f, "RobotParts/", 0.7f)) {
    // Folded, the robot shrinks into the vehicle as it grows.
    for (float s : {0.0f, 0.7f}) clip->AddScale(robot, at(s), {1, 1, 1});
    clip->AddScale(robot, at(0.85f), {kTiny, kTiny, kTiny});
    clip->AddScale(robot, at(1.0f), {kTiny, kTiny, kTiny});
  } else {
    // The stand-in body: the torso bends forward flat, the arms fold back along it and the legs
    // kick up behind, so the robot lies down in the shape of a vehicle.
    for (float s : {0.0f, 0.15f}) {
      clip->AddEulerRotation(robot + "/Upper", at(s), {0, 0, 0});
      clip->AddEulerRotation(robot + "/LegL", at(s), {0, 0, 0});
      clip->AddEulerRotation(robot + "/LegR", at(s), {0, 0, 0});
      clip->AddEulerRotation(robot + "/Upper/ArmL", at(s), {0, 0, 0});
      clip->AddEulerRotation(robot + "/Upper/ArmR", at(s), {0, 0, 0});
      clip->AddScale(robot, at(s), {1, 1, 1});
      clip->AddPosition(robot, at(s), {0, 0, 0});
    }
    clip->AddEulerRotation(robot + "/Upper", at(0.45f), {80, 0, 0});
    clip->AddEulerRotation(robot + "/Upper/ArmL", at(0.45f), {-150, 0, -10});
    clip->AddEulerRotation(robot + "/Upper/ArmR", at(0.45f), {-150, 0, 10});
    clip->AddEulerRotation(robot + "/LegL", at(0.45f), {-85, 0, 0});
    clip->AddEulerRotation(robot + "/LegR", at(0.45f), {-85, 0, 0});
    clip->AddPosition(robot, at(0.45f), {0, -0.5f, car ? 0.8f : 0.4f});
    clip->AddScale(robot, at(0.55f), {car ? 1.1f : 0.7f, 0.8f, 1.0f});
    clip->AddScale(robot, at(0.8f), {kTiny, kTiny, kTiny});
    clip->AddScale(robot, at(1.0f), {kTiny, kTiny, kTiny});
  }
  // The vehicle grows out of the folded body, wheels first touching down.
  clip->AddScale(vehicle, at(0.0f), {kTiny, kTiny, kTiny});
  clip->AddScale(vehicle, at(0.5f), {kTiny, kTiny, kTiny});
  clip->AddScale(vehicle, at(0.7f), {0.8f, 0.5f, 0.9f});
  clip->AddScale(vehicle, at(0.9f), {1.05f, 1.05f, 1.05f});
  clip->AddScale(vehicle, at(1.0f), {1, 1, 1});
  clip->AddEulerRotation(vehicle, at(0.5f), {0, 40, 0});
  clip->AddEulerRotation(vehicle, at(1.0f), {0, 0, 0});
  return clip;
}

GameObject& Model(const std::string& name, GameObject& root, const Palette& palette, const char* vehicle) {
  GameObject& model = GameObject::Create(name, &root.transform());
  model.SetActive(false);
  // Named apart from the forms themselves, so that finding "Robot" finds the player.
  GameObject& robot = GameObject::Create("RobotParts", &model.transform());
  GameObject& robotModel = BuildRobotBody(robot.transform(), palette);
  // The robot's idle sway would fight the fold.
  if (auto* idle = robotModel.GetComponent<engine::Animation>()) idle->SetEnabled(false);
  GameObject& body = GameObject::Create(std::string(vehicle) + "Parts", &model.transform());
  if (std::string(vehicle) == "Car")
    BuildCarBody(body.transform(), palette);
  else
    BuildBikeBody(body.transform(), palette);
  model.AddComponent<TransformationClock>();
  return model;
}

engine::Animator& Machine(GameObject& model, std::shared_ptr<engine::AnimatorController> machine, bool on) {
  auto& animator = model.AddComponent<engine::Animator>(std::move(machine));
  animator.SetEnabled(on);
  return animator;
}

GameObject& Sparks(GameObject& root) {
  GameObject& fx = GameObject::Create("TransformEffect", &root.transform());
  fx.SetActive(false);
  GameObject& sparks = GameObject::Create("Sparks", &fx.transform());
  sparks.transform().SetLocalPosition({0, 0.8f, 0});
  sparks.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& ps = sparks.AddComponent<engine::ParticleSystem>();
  ps.main.loop = true;
  ps.main.startLifetime = 0.7f;
  ps.main.startSpeed = 6;
  ps.main.startSpeedSpread = 0.5f;
  ps.main.startSize = 0.2f;
  ps.main.startColor = {0.6f, 0.85f, 1, 1};
  ps.main.gravityModifier = 0.8f;
  ps.main.maxParticles = 300;
  ps.emission.rateOverTime = 140;
  ps.shape.angle = 80;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = {1, 1, 1, 0};
  ps.randomSeed = 21;
  GameObject& smoke = GameObject::Create("Smoke", &fx.transform());
  smoke.transform().SetLocalPosition({0, 0.3f, 0});
  smoke.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& cloud = smoke.AddComponent<engine::ParticleSystem>();
  cloud.main.loop = true;
  cloud.main.startLifetime = 1.6f;
  cloud.main.startSpeed = 1.5f;
  cloud.main.startSize = 1.6f;
  cloud.main.startColor = {0.75f, 0.78f, 0.82f, 0.5f};
  cloud.main.maxParticles = 80;
  cloud.emission.rateOverTime = 30;
  cloud.shape.angle = 60;
  cloud.sizeOverLifetime.enabled = true;
  cloud.sizeOverLifetime.end = 2.5f;
  cloud.colorOverLifetime.enabled = true;
  cloud.colorOverLifetime.end = {1, 1, 1, 0};
  cloud.renderer.texture = "smoke";
  cloud.renderer.additive = false;
  cloud.randomSeed = 22;
  return fx;
}

}  // namespace

void TransformationClock::OnEnable() {
  const auto* handler =
      gameObject().transform().parent()
          ? gameObject().transform().parent()->gameObject().GetComponent<TransformationHandler>()
          : nullptr;
  auto* animator = GetComponent<engine::Animator>();
  if (!handler || !animator || !animator->enabled()) return;
  const float elapsed = engine::Time::time() - handler->startedAt();
  if (elapsed <= 0) return;
  const engine::AnimState* state =
      animator->controller() ? animator->controller()->layers[0].FindState(kState) : nullptr;
  if (!state || !(state->length > 0)) return;
  animator->Play(kState, 0, elapsed / state->length);
}

void BuildTransformation(GameObject& root, const Palette& palette, packages::driving::BikeController* bike) {
  auto& handler = root.AddComponent<TransformationHandler>();

  // 0: robot to bike, the long one; its clip selector also names the way back.
  GameObject& toBike = Model("RobotToBikeModel", root, palette, "Bike");
  {
    auto m = std::make_shared<engine::AnimatorController>();
    m->AddParameter("Index", engine::AnimParamType::Int);
    m->AddState(kState, FoldClip("FoldToBike", {"Bike", true, kBikeChangeSeconds}));
    m->AddState("Back", FoldClip("FoldFromBike", {"Bike", false, kChangeSeconds}));
    m->AddTransition("", "Back").WhenInt("Index", engine::AnimCompare::NotEqual, 0);
    engine::Animator& a = Machine(toBike, std::move(m), true);
    toBike.AddComponent<AnimIndex>().anim = &a;
  }
  // 1: robot to car; the robot's parts go once they are folded away.
  GameObject& toCar = Model("RobotToCarModel", root, palette, "Car");
  {
    auto m = std::make_shared<engine::AnimatorController>();
    m->AddState(kState, FoldClip("FoldToCar", {"Car", true, kChangeSeconds}));
    m->AddEvent(kState, 0.02f, "EnableRobot");
    m->AddEvent(kState, 0.9f, "DisableRobot");
    Machine(toCar, std::move(m), false);
    auto& parts = toCar.AddComponent<RobotToCarTransformationHandler>();
    if (engine::Transform* upper = toCar.transform().Find("RobotParts/Model/Upper"))
      parts.robotBody1 = &upper->gameObject();
    if (engine::Transform* robot = toCar.transform().Find("RobotParts/Model"))
      parts.robotBody2 = &robot->gameObject();
  }
  // 2: bike to robot; waits for its "start", which its first frame sets, and clears it at the end.
  GameObject& fromBike = Model("BikeToRobotModel", root, palette, "Bike");
  {
    auto m = std::make_shared<engine::AnimatorController>();
    m->AddParameter("start", engine::AnimParamType::Bool);
    m->AddState("Ready", 0.05f, true);
    m->AddEvent("Ready", 0, "play_transformation");
    m->AddState(kState, FoldClip("UnfoldFromBike", {"Bike", false, kChangeSeconds}));
    m->AddEvent(kState, 0.98f, "off_transformation");
    m->AddTransition("Ready", kState).WhenBool("start", true);
    Machine(fromBike, std::move(m), false);
    fromBike.AddComponent<Tranformationplayer>();
    // The back tyre keeps rolling at the bike's last speed while the bike folds up.
    if (engine::Transform* model = fromBike.transform().Find("BikeParts/Model")) {
      GameObject& spin = GameObject::Create("TireSpin", model);
      spin.transform().SetLocalPosition({0, 0.36f, -0.72f});
      for (const char* part : {"Lean/WheelR", "Lean/WheelRHub"})
        if (engine::Transform* t = model->Find(part)) t->SetParent(&spin.transform());
      spin.AddComponent<Transformback_Tire>().bikeScript = bike;
    }
  }
  // 3: car to robot.
  GameObject& fromCar = Model("CarToRobotModel", root, palette, "Car");
  {
    auto m = std::make_shared<engine::AnimatorController>();
    m->AddState(kState, FoldClip("UnfoldFromCar", {"Car", false, kChangeSeconds}));
    Machine(fromCar, std::move(m), false);
  }
  // While no form is shown, this camera watches the change from behind the old form's back.
  GameObject& cam = GameObject::Create("TransformCam", &root.transform());
  const Vector3 eye{3.5f, 3.2f, -7.5f};
  cam.transform().SetLocalPosition(eye);
  cam.transform().SetLocalRotation(engine::math::LookRotation(Vector3(0, 1.1f, 0) - eye));
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 55;
  camera.farClipPlane = 700;
  camera.depth = 1;

  handler.anims = {&toBike, &toCar, &fromBike, &fromCar};
  handler.particleEffect = &Sparks(root);
}

}  // namespace content
