/*
 * Assembles the objects that enemies leave or fire, each from a builder that makes a new object
 * per call, and registers the builders under the names in the header. Wreck serves all three droid
 * kinds; Fire and Emitter supply its flames and smoke and also the missile's trail. The shots
 * refer to their sparks by name, so the sparks must be registered in the same context before a
 * shot ends. Shots and sparks carry an ObjectPool, while wrecks and scrap do not.
 */
#include "content/templates/EnemyTemplates.h"

#include <string>

#include "content/models/EnemyBodies.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/enemies/AddForce.h"
#include "game/enemies/DroidDestroyer.h"
#include "game/enemies/ParticleSystemController.h"
#include "game/enemies/ProjectileTargetable.h"
#include "packages/droidai/DroidProjectile.h"
#include "packages/weapons/Bullet.h"
#include "packages/weapons/ObjectPool.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// Seconds from the first flame to fully burnt.
constexpr float kBurnSeconds = 2.5f;
// The player driving this far from a wreck clears it away.
constexpr float kWreckZoneRadius = 45;

// Adds a looping emitter with the settings that flames, smoke and trail share, and returns it so
// that a caller can override single values. The cap of 120 leaves headroom: 40 particles a second
// living 0.9 seconds make about 36 at a time.
ParticleSystem& Fire(GameObject& g, Color color, float rate, float size, const char* texture, bool additive) {
  auto& ps = g.AddComponent<ParticleSystem>();
  ps.main.loop = true;
  ps.main.duration = 1;
  ps.main.startLifetime = 0.9f;
  ps.main.startSpeed = 2.2f;
  ps.main.startSpeedSpread = 0.4f;
  ps.main.startSize = size;
  ps.main.startSizeSpread = 0.3f;
  ps.main.startColor = color;
  ps.main.maxParticles = 120;
  ps.emission.rateOverTime = rate;
  ps.shape.angle = 20;
  ps.colorOverLifetime.enabled = true;
  // Ending at zero alpha lets the particles fade out instead of vanishing at full strength.
  ps.colorOverLifetime.end = {1, 1, 1, 0};
  ps.renderer.texture = texture;
  ps.renderer.additive = additive;
  return ps;
}

GameObject& Emitter(GameObject& root, const char* name, Vector3 at) {
  GameObject& e = GameObject::Create(name, &root.transform());
  e.transform().SetLocalPosition(at);
  // Turns the emitter's forward axis straight up, so that what it emits rises.
  e.transform().SetLocalEulerAngles({-90, 0, 0});
  return e;
}

// Builds the droid's body again under a new root, repaints it with one shared burn material, then
// adds physics, effects and the trigger zone. DroidDestroyer comes last because it is handed
// references to the parts made before it.
GameObject& Wreck(const char* name, DroidKind kind) {
  GameObject& g = GameObject::Create(name);
  const Palette palette(0);
  EnemyParts parts = BuildEnemyDroidBody(g.transform(), palette, kind);
  // The wreck is drawn with the burning material; DroidDestroyer copies it once for all parts. It
  // keeps the droid's paint (the model's palette) as it chars.
  const auto renderers = g.GetComponentsInChildren<engine::MeshRenderer>(true);
  // Fallback for a body with no renderer, no material or no texture on its first part. The paint
  // has to be read before the loop below replaces the materials, or the droid's own texture name
  // would be lost.
  std::string paint = "robot_skin_1";
  if (!renderers.empty() && renderers.front()->sharedMaterial() &&
      !renderers.front()->sharedMaterial()->mainTexture().empty())
    paint = renderers.front()->sharedMaterial()->mainTexture();
  engine::MaterialPtr burn = engine::Material::Create("Burn", "DroidBurn");
  burn->SetColor({0.75f, 0.7f, 0.7f, 1});
  burn->SetMainTexture(paint);
  burn->SetFloat("_BurnLevel", 0);
  for (engine::MeshRenderer* r : renderers) r->SetSharedMaterial(burn);
  // A scorch ring that only wrecks have: it keeps the pose it was built with.
  GameObject& scorch = engine::Primitives::CreateObject(engine::PrimitiveType::Cylinder, "Scorch", burn,
                                                        &g.transform());
  scorch.transform().SetLocalScale({1.6f, 0.02f, 1.6f});

  const DroidBounds bounds = DroidCollider(kind);
  auto& box = g.AddComponent<engine::BoxCollider>();
  box.center = bounds.center;
  // A tenth smaller than the bounds given for the droid, about the same centre: a side of 2
  // becomes 1.8.
  box.size = bounds.size * 0.9f;
  auto& body = g.AddComponent<engine::Rigidbody>();
  body.mass = 60;
  body.angularDrag = 0.5f;
  // Flames while it burns, smoke once it is burnt out.
  GameObject& flames = Emitter(g, "Flames", bounds.center);
  Fire(flames, {1, 0.55f, 0.15f, 1}, 40, 0.9f, "particle", true);
  // Flames and smoke are both built switched off and handed to the destroyer below, so a new wreck
  // shows neither until they are activated.
  flames.SetActive(false);
  GameObject& smoke = Emitter(g, "Smoke", bounds.center + Vector3(0, 0.5f, 0));
  Fire(smoke, {0.2f, 0.19f, 0.18f, 0.6f}, 12, 1.6f, "smoke", false);
  smoke.SetActive(false);
  GameObject& zone = GameObject::Create("Zone", &g.transform());
  auto& sphere = zone.AddComponent<engine::SphereCollider>();
  // A trigger reports overlaps without blocking; a solid sphere of this radius would push away
  // everything near the wreck.
  sphere.isTrigger = true;
  sphere.radius = kWreckZoneRadius;

  auto& d = g.AddComponent<DroidDestroyer>();
  d._rigidbody = &body;
  d.effect = &flames;
  // Not every body need have an eye, so the list stays empty when the part is null.
  if (parts.eye) d.partsToDestroy.emplace_back(&parts.eye->gameObject());
  d.burnEffects.emplace_back(&smoke);
  // A rate per second: 1 / 2.5 is 0.4, which takes a level from 0 to 1 in 2.5 seconds.
  d.destructionSpeed = 1 / kBurnSeconds;
  // Hover droids fall out of the sky spinning; rollers and turrets keep the spin they had.
  d.addTorque = kind == DroidKind::Hover;
  d.torqueScale = 240;
  // A velocity change ignores mass, so altering the body's 60 does not weaken or strengthen a push
  // made in this mode.
  d.mode = engine::ForceMode::VelocityChange;
  // A second material, separate from the burning one. No renderer uses it yet; it is only handed
  // to the destroyer, and it starts fully visible.
  d.burnMaterial = engine::Material::Create("Dissolve", "DroidDissolve");
  d.burnMaterial->SetColor({0.3f, 0.28f, 0.27f, 1});
  d.burnMaterial->SetMainTexture("noise");
  d.burnMaterial->SetFloat("_Visibility", 1);
  return g;
}

GameObject& Sparks() {
  GameObject& g = GameObject::Create(kBoltSparks);
  auto& ps = g.AddComponent<ParticleSystem>();
  ps.main.loop = false;
  ps.main.duration = 0.2f;
  ps.main.startLifetime = 0.45f;
  ps.main.startSpeed = 6;
  ps.main.startSpeedSpread = 0.5f;
  ps.main.startSize = 0.25f;
  ps.main.startColor = {1, 0.35f, 0.2f, 1};
  ps.main.gravityModifier = 0.6f;
  ps.main.maxParticles = 40;
  ps.emission.rateOverTime = 0;
  // With the steady rate at zero, this single burst of 18 at time 0 is all that is emitted, well
  // under the cap of 40.
  ps.emission.bursts = {{0, 18}};
  ps.shape.angle = 80;
  ps.colorOverLifetime.enabled = true;
  // A fixed seed makes the spray's random sequence repeatable.
  ps.randomSeed = 41;
  auto& clean = g.AddComponent<ParticleSystemController>();
  clean.checkFrequency = 0.25f;
  g.AddComponent<packages::weapons::ObjectPool>();
  return g;
}

// The robot has 100 hit points and a level sends it against up to a dozen enemies, so one enemy
// whose every shot lands takes it down in about a minute (some 1.3 hit points a second, with the
// guns' cooldowns in the level assembly); two or three at once are what makes it a fight.
GameObject& Bolt() {
  GameObject& g = GameObject::Create(kDroidBolt);
  // Made on the first call and shared by every later bolt, so changing this material at run time
  // recolours them all. The missile and the soldier's round do the same.
  static engine::MaterialPtr glow = [] {
    engine::MaterialPtr m = engine::Material::Create("Unlit", "DroidBolt");
    m->SetColor({1, 0.25f, 0.15f, 1});
    return m;
  }();
  GameObject& shape = engine::Primitives::CreateObject(engine::PrimitiveType::Capsule, "Glow", glow, &g.transform());
  shape.transform().SetLocalScale({0.16f, 0.35f, 0.16f});
  // A capsule stands along y; the quarter turn lays it along z, the direction of flight.
  shape.transform().SetLocalEulerAngles({90, 0, 0});
  auto& p = g.AddComponent<packages::droidai::DroidProjectile>();
  p.speed = 22;
  // 22 times 1.3 is 28.6, just short of the 30 allowed, so at this speed time ends the flight
  // before distance does. Raising either value can swap which limit comes first.
  p.lifetime = 1.3f;
  p.maxDistance = 30;
  // At 2 a hit, 100 hit points last 50 bolts; a missile's 3 needs 34 hits and a soldier's 1 needs
  // 100.
  p.damage = 2;
  p.force = 40;
  p.collisionRadius = 0.3f;
  p.explosion = kBoltSparks;
  g.AddComponent<packages::weapons::ObjectPool>();
  return g;
}

GameObject& Missile() {
  GameObject& g = GameObject::Create(kDroidMissile);
  static engine::MaterialPtr body = [] {
    engine::MaterialPtr m = engine::Material::Create("Unlit", "DroidMissile");
    m->SetColor({1, 0.6f, 0.1f, 1});
    return m;
  }();
  GameObject& shape = engine::Primitives::CreateObject(engine::PrimitiveType::Capsule, "Body", body, &g.transform());
  shape.transform().SetLocalScale({0.22f, 0.3f, 0.22f});
  shape.transform().SetLocalEulerAngles({90, 0, 0});
  GameObject& trail = Emitter(g, "Trail", {0, 0, -0.3f});
  // Replaces the upward turn that Emitter gave, so the smoke leaves backwards from the tail.
  trail.transform().SetLocalEulerAngles({0, 180, 0});
  Fire(trail, {0.9f, 0.9f, 0.9f, 0.5f}, 30, 0.35f, "smoke", false).main.startSpeed = 0.5f;
  auto& p = g.AddComponent<ProjectileTargetable>();
  p.speed = 13;
  // At a steady 13 this covers 58.5 of the 60 allowed, so any speed gained on the way can make the
  // distance limit end the flight first.
  p.lifetime = 4.5f;
  p.maxDistance = 60;
  p.damage = 3;
  p.force = 80;
  p.collisionRadius = 0.4f;
  p.acceleration = 1.6f;
  p.seekPrecision = 1.3f;
  p.noise = 0.8f;
  p.explosion = kBoltSparks;
  g.AddComponent<packages::weapons::ObjectPool>();
  return g;
}

GameObject& Round() {
  GameObject& g = GameObject::Create(kSoldierRound);
  static engine::MaterialPtr tracer = [] {
    engine::MaterialPtr m = engine::Material::Create("Unlit", "SoldierTracer");
    m->SetColor({1, 0.9f, 0.5f, 1});
    return m;
  }();
  GameObject& shape = engine::Primitives::CreateObject(engine::PrimitiveType::Capsule, "Tracer", tracer,
                                                       &g.transform());
  shape.transform().SetLocalScale({0.05f, 0.25f, 0.05f});
  shape.transform().SetLocalEulerAngles({90, 0, 0});
  // Bullet is a different class from the droids' projectiles and spells its fields differently:
  // lifeTime and hitEffect here, lifetime and explosion there.
  auto& b = g.AddComponent<packages::weapons::Bullet>();
  b.speed = 70;
  b.damage = 1;
  b.lifeTime = 1;
  b.hitEffect = kBoltSparks;
  g.AddComponent<packages::weapons::ObjectPool>();
  return g;
}

// Two plates of armour: one flies up, one is thrown north, both gone after a few seconds.
GameObject& Scrap() {
  // The root has no body of its own. Each piece carries its own collider and rigid body, so the
  // two fly apart independently.
  GameObject& g = GameObject::Create(kSoldierScrap);
  const Palette palette(0);
  GameObject& plate = engine::Primitives::CreateObject(engine::PrimitiveType::Box, "Plate", palette.droidShell,
                                                       &g.transform());
  plate.transform().SetLocalScale({0.5f, 0.08f, 0.4f});
  plate.AddComponent<engine::BoxCollider>();
  plate.AddComponent<engine::Rigidbody>().mass = 40;
  plate.AddComponent<AddForceDead>();
  GameObject& helmet = engine::Primitives::CreateObject(engine::PrimitiveType::Sphere, "Helmet", palette.droidDark,
                                                        &g.transform());
  helmet.transform().SetLocalPosition({0, 0.6f, 0});
  helmet.transform().SetLocalScale({0.34f, 0.3f, 0.34f});
  helmet.AddComponent<engine::SphereCollider>();
  helmet.AddComponent<engine::Rigidbody>().mass = 20;
  helmet.AddComponent<AddForceForward>();
  // The 4 seconds count from this call, and destroying the root takes both pieces with it.
  engine::Destroy(g, 4);
  return g;
}

}  // namespace

// Maps a droid kind to the name its wreck is registered under. A new kind needs a name constant, a
// case here and an entry in RegisterEnemyTemplates.
const char* WreckOf(DroidKind kind) {
  switch (kind) {
    case DroidKind::Roller:
      return kRollerWreck;
    case DroidKind::Hover:
      return kHoverWreck;
    case DroidKind::Turret:
      return kTurretWreck;
  }
  // Reached only by a value without a case above. As the switch has no default, compilers can warn
  // when a new kind is left out.
  return kRollerWreck;
}

void RegisterEnemyTemplates() {
  // A builder takes no arguments, so each lambda fixes the name and kind for Wreck. The name
  // appears twice, as lookup key and as object name, and the two must be kept equal.
  engine::RegisterTemplate(kRollerWreck, []() -> GameObject& { return Wreck(kRollerWreck, DroidKind::Roller); });
  engine::RegisterTemplate(kHoverWreck, []() -> GameObject& { return Wreck(kHoverWreck, DroidKind::Hover); });
  engine::RegisterTemplate(kTurretWreck, []() -> GameObject& { return Wreck(kTurretWreck, DroidKind::Turret); });
  engine::RegisterTemplate(kDroidBolt, Bolt);
  engine::RegisterTemplate(kDroidMissile, Missile);
  engine::RegisterTemplate(kBoltSparks, Sparks);
  engine::RegisterTemplate(kSoldierRound, Round);
  engine::RegisterTemplate(kSoldierScrap, Scrap);
}

}  // namespace content
