#include "content/models/Models.h"

#include "content/models/EnemyBodies.h"
#include "content/models/ModelAssets.h"
#include "content/models/ModelParts.h"
#include "content/models/VehiclePose.h"

#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content {

using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

using parts::Part;
using parts::Pivot;

// Wheels are cylinders turned onto their side.
GameObject& Wheel(const std::string& name, Transform& parent, Vector3 position, float radius, float width,
                  const Palette& p) {
  // The scale takes the cylinder as 1 across and 2 tall, hence the full diameter but half the
  // width: radius 0.4 and width 0.3 give {0.8, 0.15, 0.8}. The quarter turn about z lays its axis
  // along x, the axle.
  GameObject& tyre = Part(PrimitiveType::Cylinder, name, parent, position,
                          {radius * 2, width / 2, radius * 2}, p.rubber, {0, 0, 90});
  // Half the tyre's radius, and 0.01 longer at each end so that its caps don't lie in the same
  // plane as the tyre's and flicker. It hangs from the parent, not the tyre, whose uneven scale
  // would distort it.
  Part(PrimitiveType::Cylinder, name + "Hub", parent, position, {radius, width / 2 + 0.01f, radius}, p.chrome,
       {0, 0, 90});
  return tyre;
}

// Gives the model an Animation holding this one clip. The repeat comes from the loop flag the clip
// was made with; nothing is set here.
void Loop(GameObject& model, std::shared_ptr<engine::AnimationClip> clip) {
  auto& anim = model.AddComponent<engine::Animation>();
  // Read the name before the next line moves the clip away and leaves the pointer null.
  anim.clip = clip->name;
  anim.AddClip(std::move(clip));
}

// The pivot sits at the shoulder and the parts hang below it, so turning "Arm" swings them
// together. The shoulder ball belongs to the upper body instead and stays in its socket.
void Arm(const std::string& side, Transform& upper, float x, const Palette& p) {
  GameObject& arm = Pivot("Arm" + side, upper, {x, 0.92f, 0});
  Transform& a = arm.transform();
  Part(PrimitiveType::Capsule, "UpperArm" + side, a, {0, -0.28f, 0}, {0.26f, 0.25f, 0.26f}, p.steel);
  Part(PrimitiveType::RoundedBox, "Forearm" + side, a, {0, -0.62f, 0.02f}, {0.3f, 0.42f, 0.32f}, p.robotSkin);
  Part(PrimitiveType::RoundedBox, "Fist" + side, a, {0, -0.92f, 0.04f}, {0.28f, 0.24f, 0.28f}, p.darkMetal);
  Part(PrimitiveType::Sphere, "Shoulder" + side, upper, {x * 0.98f, 0.97f, 0}, {0.42f, 0.42f, 0.42f},
       p.robotSkin);
}

// Pivots at the hip, 1.15 above the ground. The foot's centre is 1.08 below that and its half
// height 0.07, which puts the sole exactly at y = 0; move the pivot and the offsets must follow.
void Leg(const std::string& side, Transform& model, float x, const Palette& p) {
  GameObject& leg = Pivot("Leg" + side, model, {x, 1.15f, 0});
  Transform& l = leg.transform();
  Part(PrimitiveType::Capsule, "Thigh" + side, l, {0, -0.3f, 0}, {0.34f, 0.3f, 0.34f}, p.steel);
  Part(PrimitiveType::Sphere, "Knee" + side, l, {0, -0.6f, 0.04f}, {0.3f, 0.3f, 0.3f}, p.darkMetal);
  Part(PrimitiveType::RoundedBox, "Shin" + side, l, {0, -0.84f, 0}, {0.3f, 0.5f, 0.34f}, p.robotSkin);
  Part(PrimitiveType::Box, "Foot" + side, l, {0, -1.08f, 0.12f}, {0.36f, 0.14f, 0.62f}, p.darkMetal);
}

// The model's own materials by name, swapped for the palette's where the game paints them: the
// skin plates take the garage's skins, the lamps the scene's glow.
void Paint(GameObject& model, const std::map<std::string, MaterialPtr>& paints) {
  for (auto* r : model.GetComponentsInChildren<engine::Renderer>(true)) {
    // A copy of the renderer's list, edited slot by slot and set back whole, so the order of the
    // slots holds. Only this instance changes; the loaded model's materials, shared by other
    // copies, are left alone.
    std::vector<MaterialPtr> mats = r->sharedMaterials();
    for (MaterialPtr& m : mats) {
      // An empty slot, or a material whose name isn't listed, stays as it is.
      auto it = m ? paints.find(m->name) : paints.end();
      if (it != paints.end()) m = it->second;
    }
    r->SetSharedMaterials(std::move(mats));
  }
}

// Standing idle: the upper body breathes. The limbs are left to the walking and attack states.
void Breathe(GameObject& model) {
  auto idle = std::make_shared<engine::AnimationClip>("RobotIdle", 2.4f, true);
  for (float t : {0.0f, 2.4f}) idle->AddPosition("Upper", t, {0, 1.2f, 0});
  idle->AddPosition("Upper", 1.2f, {0, 1.165f, 0});
  Loop(model, std::move(idle));
}

}  // namespace

GameObject& BuildRobotBody(Transform& parent, const Palette& p) {
  if (engine::ModelAssetPtr asset = GameModel("robot")) {
    GameObject& model = engine::InstantiateModel(*asset, &parent);
    Paint(model, {{"Skin", p.robotSkin}, {"Glow", p.visor}});
    Breathe(model);
    return model;
  }
  GameObject& model = Pivot("Model", parent, {0, 0, 0});
  Transform& m = model.transform();
  Leg("L", m, -0.28f, p);
  Leg("R", m, 0.28f, p);

  // The trunk, head and arms hang from this pivot and the legs from the model, so breathing moves
  // the body while the feet stay planted.
  GameObject& upper = Pivot("Upper", m, {0, 1.2f, 0});
  Transform& u = upper.transform();
  Part(PrimitiveType::Box, "Hips", u, {0, 0.05f, 0}, {0.75f, 0.3f, 0.45f}, p.darkMetal);
  Part(PrimitiveType::Cylinder, "Abdomen", u, {0, 0.3f, 0}, {0.5f, 0.15f, 0.4f}, p.steel);
  Part(PrimitiveType::RoundedBox, "Torso", u, {0, 0.7f, 0}, {1.1f, 0.7f, 0.62f}, p.robotSkin);
  Part(PrimitiveType::RoundedBox, "ChestPlate", u, {0, 0.75f, 0.28f}, {0.7f, 0.4f, 0.12f}, p.robotSkin);
  // The chest plate's front is at z = 0.28 + 0.06 = 0.34 and the light reaches 0.37, so it shows
  // in front of the plate. The visor clears the head's face at 0.24 the same way.
  Part(PrimitiveType::Box, "ChestLight", u, {0, 0.78f, 0.35f}, {0.22f, 0.12f, 0.04f}, p.visor);
  Part(PrimitiveType::Cylinder, "Neck", u, {0, 1.1f, 0}, {0.22f, 0.06f, 0.22f}, p.steel);
  Part(PrimitiveType::RoundedBox, "Head", u, {0, 1.32f, 0}, {0.5f, 0.42f, 0.48f}, p.robotSkin);
  Part(PrimitiveType::Box, "Visor", u, {0, 1.36f, 0.245f}, {0.38f, 0.1f, 0.03f}, p.visor);
  Part(PrimitiveType::Cylinder, "Antenna", u, {0.18f, 1.62f, -0.08f}, {0.04f, 0.12f, 0.04f}, p.chrome);
  Part(PrimitiveType::RoundedBox, "Backpack", u, {0, 0.75f, -0.4f}, {0.75f, 0.6f, 0.26f}, p.darkMetal);
  Part(PrimitiveType::Cylinder, "ThrusterL", u, {-0.2f, 0.4f, -0.45f}, {0.16f, 0.08f, 0.16f}, p.thruster);
  Part(PrimitiveType::Cylinder, "ThrusterR", u, {0.2f, 0.4f, -0.45f}, {0.16f, 0.08f, 0.16f}, p.thruster);
  Arm("L", u, -0.72f, p);
  Arm("R", u, 0.72f, p);
  Breathe(model);
  return model;
}

namespace {

// The wheel bones of a vehicle model, by the physics wheels' order (front left, front right,
// back left, back right); an empty name is a wheel not drawn.
void PoseWheels(GameObject& model, std::initializer_list<const char*> wheels, std::initializer_list<const char*> steers,
                const char* lean) {
  auto& pose = model.AddComponent<VehiclePose>();
  auto bone = [&](const char* name) -> engine::Ref<Transform> {
    // An empty name gives null without a search, as does a name the model lacks.
    if (!*name) return nullptr;
    for (Transform* t : model.GetComponentsInChildren<Transform>(true))
      if (t->gameObject().name() == name) return t;
    return nullptr;
  };
  // Nulls are pushed too, so each wheel keeps its physics index: the bike's list puts the front
  // wheel at 0 and the back one at 2, with 1 and 3 null.
  for (const char* w : wheels) pose.wheels.push_back(bone(w));
  for (const char* w : steers) pose.steers.push_back(bone(w));
  if (lean) pose.lean = bone(lean);
}

}  // namespace

// Any detail but Model skips the file and goes straight to the primitives, the same car that is
// drawn when the file is missing. Only the loaded model gets a VehiclePose.
GameObject& BuildCarBody(Transform& parent, const Palette& p, BodyDetail detail) {
  if (engine::ModelAssetPtr asset = detail == BodyDetail::Model ? GameModel("car") : nullptr) {
    GameObject& model = engine::InstantiateModel(*asset, &parent);
    Paint(model, {{"Paint", p.carSkin}, {"Lamp", p.headlight}, {"Tail", p.taillight}});
    PoseWheels(model, {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}, {"SteerFL", "SteerFR"}, nullptr);
    return model;
  }
  GameObject& model = Pivot("Model", parent, {0, 0, 0});
  Transform& m = model.transform();
  Part(PrimitiveType::RoundedBox, "Body", m, {0, 0.72f, 0}, {2.0f, 0.62f, 4.4f}, p.carSkin);
  Part(PrimitiveType::RoundedBox, "Cabin", m, {0, 1.23f, -0.35f}, {1.7f, 0.5f, 2.1f}, p.glass);
  Part(PrimitiveType::RoundedBox, "Roof", m, {0, 1.5f, -0.4f}, {1.62f, 0.08f, 1.7f}, p.carSkin);
  Part(PrimitiveType::Box, "BumperFront", m, {0, 0.5f, 2.2f}, {1.9f, 0.22f, 0.14f}, p.darkMetal);
  Part(PrimitiveType::Box, "BumperRear", m, {0, 0.5f, -2.2f}, {1.9f, 0.22f, 0.14f}, p.darkMetal);
  // Negative x is left and positive z is front, so {-0.95, 1.35} becomes "WheelFL", matching the
  // model's bone names. The centre height equals the radius, which rests the tyres on the ground.
  for (float x : {-0.95f, 0.95f})
    for (float z : {-1.35f, 1.35f})
      Wheel(std::string("Wheel") + (z > 0 ? "F" : "R") + (x < 0 ? "L" : "R"), m, {x, 0.4f, z}, 0.4f, 0.3f, p);
  Part(PrimitiveType::Box, "HeadlightL", m, {-0.65f, 0.8f, 2.2f}, {0.45f, 0.14f, 0.04f}, p.headlight);
  Part(PrimitiveType::Box, "HeadlightR", m, {0.65f, 0.8f, 2.2f}, {0.45f, 0.14f, 0.04f}, p.headlight);
  Part(PrimitiveType::Box, "TaillightL", m, {-0.7f, 0.82f, -2.2f}, {0.4f, 0.12f, 0.04f}, p.taillight);
  Part(PrimitiveType::Box, "TaillightR", m, {0.7f, 0.82f, -2.2f}, {0.4f, 0.12f, 0.04f}, p.taillight);
  Part(PrimitiveType::RoundedBox, "MissilePod", m, {0, 1.66f, -0.6f}, {0.9f, 0.24f, 0.8f}, p.darkMetal);
  // Turned to lie along z. Each tube is 0.4 long and ends at z = 0.05, while the pod's front is at
  // -0.2, so 0.25 of it sticks out.
  Part(PrimitiveType::Cylinder, "TubeL", m, {-0.22f, 1.66f, -0.15f}, {0.16f, 0.2f, 0.16f}, p.steel,
       {90, 0, 0});
  Part(PrimitiveType::Cylinder, "TubeR", m, {0.22f, 1.66f, -0.15f}, {0.16f, 0.2f, 0.16f}, p.steel,
       {90, 0, 0});
  return model;
}

GameObject& BuildBikeBody(Transform& parent, const Palette& p) {
  if (engine::ModelAssetPtr asset = GameModel("bike")) {
    GameObject& model = engine::InstantiateModel(*asset, &parent);
    Paint(model, {{"Paint", p.bikeSkin}, {"Lamp", p.headlight}, {"Tail", p.taillight}});
    PoseWheels(model, {"WheelF", "", "WheelR", ""}, {"Fork"}, "Lean");
    return model;
  }
  GameObject& model = Pivot("Model", parent, {0, 0, 0});
  // Everything but the wheels on a pivot at the ground, as the model's lean bone.
  Transform& m = Pivot("Lean", model.transform(), {0, 0, 0}).transform();
  // Both axles are at the tyre radius, 0.36, so the wheels touch the ground at the lean pivot's
  // height and a lean tips the bike about that line.
  Wheel("WheelF", m, {0, 0.36f, 0.72f}, 0.36f, 0.14f, p);
  Wheel("WheelR", m, {0, 0.36f, -0.72f}, 0.36f, 0.16f, p);
  Part(PrimitiveType::Box, "Frame", m, {0, 0.62f, 0}, {0.22f, 0.3f, 1.1f}, p.bikeSkin);
  Part(PrimitiveType::RoundedBox, "Tank", m, {0, 0.9f, 0.2f}, {0.42f, 0.3f, 0.62f}, p.bikeSkin);
  Part(PrimitiveType::RoundedBox, "Seat", m, {0, 0.92f, -0.35f}, {0.34f, 0.12f, 0.62f}, p.rubber);
  // Tipped back by 25 degrees: the lower end comes to about y 0.45, z 0.75, near the front axle,
  // and the upper end to about y 0.99, z 0.49, just under the handlebar.
  Part(PrimitiveType::Cylinder, "Fork", m, {0, 0.72f, 0.62f}, {0.08f, 0.3f, 0.08f}, p.chrome, {-25, 0, 0});
  Part(PrimitiveType::RoundedBox, "Fairing", m, {0, 0.98f, 0.6f}, {0.4f, 0.28f, 0.2f}, p.bikeSkin);
  Part(PrimitiveType::Cylinder, "Handlebar", m, {0, 1.12f, 0.5f}, {0.05f, 0.35f, 0.05f}, p.darkMetal,
       {0, 0, 90});
  Part(PrimitiveType::Box, "Headlight", m, {0, 0.98f, 0.71f}, {0.18f, 0.14f, 0.05f}, p.headlight);
  Part(PrimitiveType::Cylinder, "Exhaust", m, {0.18f, 0.45f, -0.5f}, {0.1f, 0.3f, 0.1f}, p.chrome,
       {90, 0, 0});
  Part(PrimitiveType::Box, "Taillight", m, {0, 0.95f, -0.68f}, {0.16f, 0.08f, 0.04f}, p.taillight);
  return model;
}

GameObject& BuildDroidBody(Transform& parent, const Palette& p, DroidKind kind) {
  // With no one at its controls a turret sweeps the street it guards.
  return *BuildEnemyDroidBody(parent, p, kind, true).model;
}

DroidBounds DroidCollider(DroidKind kind) {
  switch (kind) {
    case DroidKind::Roller:
      return {{0, 0.9f, 0}, {1.4f, 1.8f, 1.3f}};
    case DroidKind::Hover:
      return {{0, 2.3f, 0}, {2.0f, 1.6f, 1.4f}};
    case DroidKind::Turret:
      return {{0, 0.7f, 0.3f}, {1.8f, 1.4f, 2.4f}};
  }
  // Reached only by a value outside the enum.
  return {};
}

}  // namespace content
