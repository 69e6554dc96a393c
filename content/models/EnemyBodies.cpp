/*
 * Assembles enemy bodies from pivots and primitive parts under a "Model" object, and hands back
 * pointers to the parts that other code moves, aims or fires from. Anything that must move
 * together hangs under one pivot, so turning the returned head carries its guns and muzzle along.
 * Pointers a body has no part for stay null, so callers must check them: wheels exist for rollers
 * alone, and a hover has no head. The pointers refer to objects in the hierarchy and do not own
 * them.
 */
#include "content/models/EnemyBodies.h"

#include "content/models/ModelParts.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Primitives.h"

namespace content {

using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

using parts::Part;
using parts::Pivot;

// A wheel pivot whose x axis is the axle, so rolling is a turn about it; the tyre lies inside.
Transform& AxleWheel(const std::string& name, Transform& parent, Vector3 at, float radius, const Palette& p) {
  // The cylinder stands along y, so the tyre is laid on its side by 90 degrees about z while the
  // pivot stays unrotated. The spoke is slightly wider than the tyre (0.26 against 0.24) and shows
  // on both faces, which makes the rolling visible.
  Transform& pivot = Pivot(name, parent, at).transform();
  Part(PrimitiveType::Cylinder, name + "Tyre", pivot, {0, 0, 0}, {radius * 2, 0.12f, radius * 2}, p.rubber,
       {0, 0, 90});
  Part(PrimitiveType::Box, name + "Spoke", pivot, {0, 0, 0}, {0.26f, radius * 1.6f, 0.12f}, p.chrome);
  return pivot;
}

}  // namespace

EnemyParts BuildEnemyDroidBody(Transform& parent, const Palette& p, DroidKind kind) {
  EnemyParts parts;
  GameObject& model = Pivot("Model", parent, {0, 0, 0});
  parts.model = &model;
  Transform& m = model.transform();
  switch (kind) {
    case DroidKind::Roller: {
      // Centre height equals the radius, 0.45, so the tyres touch y = 0; change the two together.
      parts.rightWheel = &AxleWheel("WheelR", m, {0.35f, 0.45f, 0}, 0.45f, p);
      parts.leftWheel = &AxleWheel("WheelL", m, {-0.35f, 0.45f, 0}, 0.45f, p);
      Part(PrimitiveType::Sphere, "Body", m, {0, 1.2f, 0}, {1.1f, 1.1f, 1.1f}, p.droidShell);
      Part(PrimitiveType::Cylinder, "Band", m, {0, 1.2f, 0}, {1.14f, 0.06f, 1.14f}, p.droidDark);
      parts.eye = &Part(PrimitiveType::Sphere, "Eye", m, {0, 1.38f, 0.48f}, {0.22f, 0.22f, 0.22f}, p.droidEye)
                       .transform();
      Transform& mount = Pivot("GunMount", m, {0, 1.05f, 0.3f}).transform();
      parts.head = &mount;
      Part(PrimitiveType::Cylinder, "GunL", mount, {-0.62f, 0, 0.05f}, {0.12f, 0.35f, 0.12f}, p.droidDark,
           {90, 0, 0});
      Part(PrimitiveType::Cylinder, "GunR", mount, {0.62f, 0, 0.05f}, {0.12f, 0.35f, 0.12f}, p.droidDark,
           {90, 0, 0});
      // One muzzle midway between the two guns serves both. It sits 0.2 ahead of the barrel ends,
      // which reach 0.05 + 0.35 = 0.4.
      parts.muzzle = &Pivot("Muzzle", mount, {0, 0, 0.6f}).transform();
      break;
    }
    case DroidKind::Hover: {
      Transform& f = Pivot("Float", m, {0, 2.2f, 0}).transform();
      Part(PrimitiveType::Sphere, "Body", f, {0, 0, 0}, {1.2f, 1.2f, 1.2f}, p.droidShell);
      Part(PrimitiveType::Cylinder, "Ring", f, {0, 0, 0}, {1.9f, 0.05f, 1.9f}, p.droidDark);
      parts.eye = &Part(PrimitiveType::Sphere, "Eye", f, {0, 0.1f, 0.53f}, {0.24f, 0.24f, 0.24f}, p.droidEye)
                       .transform();
      Part(PrimitiveType::Cylinder, "Thruster", f, {0, -0.6f, 0}, {0.4f, 0.08f, 0.4f}, p.thruster);
      Part(PrimitiveType::Box, "FinL", f, {-0.95f, 0, 0}, {0.1f, 0.5f, 0.7f}, p.droidShell);
      Part(PrimitiveType::Box, "FinR", f, {0.95f, 0, 0}, {0.1f, 0.5f, 0.7f}, p.droidShell);
      parts.muzzle = &Pivot("Muzzle", f, {0, -0.2f, 0.9f}).transform();
      // The clip finds the pivot by the name "Float" and sets its position outright, so its keys
      // repeat the rest height of 2.2 and must follow if that changes. Equal first and last keys
      // let the bob repeat without a jump.
      auto bob = std::make_shared<engine::AnimationClip>("HoverBob", 1.8f, true);
      bob->AddPosition("Float", 0, {0, 2.2f, 0});
      bob->AddPosition("Float", 0.9f, {0, 2.45f, 0});
      bob->AddPosition("Float", 1.8f, {0, 2.2f, 0});
      auto& anim = model.AddComponent<engine::Animation>();
      // The name is read before the move below, which may leave bob empty.
      anim.clip = bob->name;
      anim.AddClip(std::move(bob));
      break;
    }
    case DroidKind::Turret: {
      Part(PrimitiveType::Cylinder, "Base", m, {0, 0.25f, 0}, {1.8f, 0.25f, 1.8f}, p.droidDark);
      Part(PrimitiveType::Cylinder, "Collar", m, {0, 0.55f, 0}, {1.3f, 0.06f, 1.3f}, p.droidShell);
      // The base and collar stay on the model; eye, barrels and muzzle hang under this pivot and
      // turn with it.
      Transform& g = Pivot("Gun", m, {0, 0.95f, 0}).transform();
      parts.head = &g;
      Part(PrimitiveType::RoundedBox, "Head", g, {0, 0, 0}, {1.2f, 0.7f, 1.2f}, p.droidShell);
      parts.eye = &Part(PrimitiveType::Box, "Eye", g, {0, 0.1f, 0.61f}, {0.5f, 0.12f, 0.04f}, p.droidEye).transform();
      Part(PrimitiveType::Cylinder, "BarrelL", g, {-0.25f, 0, 1.0f}, {0.16f, 0.5f, 0.16f}, p.droidDark,
           {90, 0, 0});
      Part(PrimitiveType::Cylinder, "BarrelR", g, {0.25f, 0, 1.0f}, {0.16f, 0.5f, 0.16f}, p.droidDark,
           {90, 0, 0});
      parts.muzzle = &Pivot("Muzzle", g, {0, 0, 1.6f}).transform();
      break;
    }
  }
  return parts;
}

EnemyParts BuildSoldierBody(Transform& parent, const Palette& p) {
  EnemyParts parts;
  GameObject& model = Pivot("Model", parent, {0, 0, 0});
  parts.model = &model;
  Transform& m = model.transform();
  for (float x : {-0.2f, 0.2f}) {
    const std::string side = x < 0 ? "L" : "R";
    // The pivot is at the hip, so a swing about it moves thigh, shin and foot as one stiff leg.
    Transform& leg = Pivot("Leg" + side, m, {x, 0.9f, 0}).transform();
    Part(PrimitiveType::Capsule, "Thigh" + side, leg, {0, -0.25f, 0}, {0.24f, 0.25f, 0.24f}, p.droidDark);
    Part(PrimitiveType::RoundedBox, "Shin" + side, leg, {0, -0.65f, 0}, {0.22f, 0.42f, 0.26f}, p.droidShell);
    Part(PrimitiveType::Box, "Foot" + side, leg, {0, -0.86f, 0.08f}, {0.26f, 0.1f, 0.42f}, p.droidDark);
  }
  Transform& upper = Pivot("Upper", m, {0, 0.95f, 0}).transform();
  Part(PrimitiveType::RoundedBox, "Torso", upper, {0, 0.4f, 0}, {0.72f, 0.6f, 0.42f}, p.droidShell);
  Part(PrimitiveType::RoundedBox, "Head", upper, {0, 0.9f, 0}, {0.36f, 0.32f, 0.36f}, p.droidDark);
  parts.eye = &Part(PrimitiveType::Box, "Visor", upper, {0, 0.92f, 0.18f}, {0.28f, 0.07f, 0.03f}, p.droidEye)
                   .transform();
  for (float x : {-0.46f, 0.46f})
    Part(PrimitiveType::Capsule, std::string("Arm") + (x < 0 ? "L" : "R"), upper, {x, 0.35f, 0.12f},
         {0.18f, 0.3f, 0.18f}, p.droidDark, {-60, 0, 0});
  Transform& rifle = Pivot("Rifle", upper, {0.2f, 0.38f, 0.45f}).transform();
  // The head returned here is the whole upper body: turning it aims torso, visor, arms and rifle
  // while the legs keep their heading.
  parts.head = &upper;
  Part(PrimitiveType::Box, "RifleBody", rifle, {0, 0, 0}, {0.1f, 0.14f, 0.7f}, p.darkMetal);
  parts.muzzle = &Pivot("Muzzle", rifle, {0, 0.02f, 0.45f}).transform();
  return parts;
}

}  // namespace content
