/*
 * Builds what the vehicles' weapons throw and leave behind: rockets, tracer bullets, their hit
 * effects, a burnt car wreck and the kill effects. RegisterVehicleContent registers a builder for
 * each name, and the objects refer to one another by those names: a rocket names its blast and the
 * wreck, a bullet its spark. Projectiles and hit effects carry an ObjectPool; the hit effects also
 * carry PooledEffect, which times their return. Kill effects have no pool and are destroyed after
 * a delay instead.
 */
#include "content/templates/VehicleTemplates.h"

#include <string>

#include "content/models/Materials.h"
#include "content/templates/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/player/RocketColisionChecker.h"
#include "packages/weapons/Bullet.h"
#include "packages/weapons/Explosion.h"
#include "packages/weapons/ObjectPool.h"
#include "packages/weapons/Rocket.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::PrimitiveType;
using engine::Vector3;

// "Back" is the same string OnEnable gives to Invoke and CancelInvoke, so a rename has to change
// all of them.
IRON_CLASS(PooledEffect) {
  c.Op("Back", &PooledEffect::Back);
  c.Field("seconds", &PooledEffect::seconds);
}

// Drops a call left over from an earlier showing before setting a new one. With 2.5 seconds, a
// copy hidden at 1 s and shown again at 2 s would otherwise be sent back at 2.5 s, after only half
// a second on view.
void PooledEffect::OnEnable() {
  CancelInvoke("Back");
  Invoke("Back", seconds);
}

// Without an ObjectPool beside it the object is destroyed, so the component also works on effects
// that aren't pooled.
void PooledEffect::Back() {
  if (auto* pool = GetComponent<packages::weapons::ObjectPool>())
    pool->ReturnToPool();
  else
    engine::Destroy(gameObject());
}

namespace {

GameObject& Shape(PrimitiveType type, const std::string& name, GameObject& parent, Vector3 at, Vector3 scale,
                  const engine::MaterialPtr& material, Vector3 euler = {0, 0, 0}) {
  GameObject& g = engine::Primitives::CreateObject(type, name, material, &parent.transform());
  g.transform().SetLocalPosition(at);
  g.transform().SetLocalEulerAngles(euler);
  g.transform().SetLocalScale(scale);
  return g;
}

// Sets only the pose and a fade to zero alpha; rate, shape and lifetime are the caller's to fill
// in. An euler of {-90, 0, 0} aims the emitter up, {0, 180, 0} backwards.
ParticleSystem& Emitter(GameObject& parent, const char* name, Vector3 at, Vector3 euler) {
  GameObject& e = GameObject::Create(name, &parent.transform());
  e.transform().SetLocalPosition(at);
  e.transform().SetLocalEulerAngles(euler);
  auto& ps = e.AddComponent<ParticleSystem>();
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = {1, 1, 1, 0};
  return ps;
}

// One burst at time 0 from a child of `parent`, aimed up but spread by 85 degrees so that it
// sprays almost to the sides. The returned system lets callers add gravity or a seed.
ParticleSystem& Burst(GameObject& parent, const char* name, int count, float life, float speed, float size,
                      Color color) {
  ParticleSystem& ps = Emitter(parent, name, {0, 0, 0}, {-90, 0, 0});
  ps.main.loop = false;
  ps.main.duration = 0.4f;
  ps.main.startLifetime = life;
  ps.main.startSpeed = speed;
  ps.main.startSpeedSpread = 0.5f;
  ps.main.startSize = size;
  ps.main.startColor = color;
  ps.main.maxParticles = count * 2;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, count}};
  ps.shape.angle = 85;
  return ps;
}

// What sets one rocket variant apart; damage, lifetime and size are the same for all.
struct RocketLook {
  Color body, flame;
  float speed;
};
// Indexed by the same variant number as kCarRockets, so the two must keep the same length and
// order.
constexpr RocketLook kRocketLooks[] = {{{0.85f, 0.85f, 0.8f, 1}, {1, 0.6f, 0.2f, 1}, 45},
                                       {{0.3f, 0.7f, 0.35f, 1}, {0.5f, 1, 0.4f, 1}, 52},
                                       {{0.3f, 0.45f, 0.9f, 1}, {0.4f, 0.7f, 1, 1}, 60}};

GameObject& CarRocket(int variant) {
  const RocketLook& look = kRocketLooks[variant];
  GameObject& g = GameObject::Create(kCarRockets[static_cast<size_t>(variant)]);
  g.AddComponent<engine::SphereCollider>().radius = 0.18f;
  auto& body = g.AddComponent<engine::Rigidbody>();
  // Without gravity the rocket doesn't sink along its flight.
  body.useGravity = false;
  body.mass = 2;
  auto& rocket = g.AddComponent<packages::weapons::Rocket>();
  rocket.speed = look.speed;
  rocket.damage = 120;
  rocket.lifeTime = 3;
  rocket.explosion = kRocketBlast;
  rocket.targetTags = {"Enemy"};
  g.AddComponent<packages::weapons::ObjectPool>();
  auto& wreck = g.AddComponent<RocketColisionChecker>();
  // These are template names, not objects: the explosion and sparks are registered by
  // RegisterGameContent, the wreck by RegisterVehicleContent.
  wreck.bulletCarExplosion = kExplosion;
  wreck.dummyCar = kWreckedCar;
  wreck.bulletImpactFX = kDebrisSparks;
  // The capsule's long side is its local y, so a quarter turn about x lays it along z, the way the
  // rocket points. Glow and trail sit behind it at negative z.
  Shape(PrimitiveType::Capsule, "Body", g, {0, 0, 0}, {0.16f, 0.3f, 0.16f}, Lit(look.body), {90, 0, 0});
  Shape(PrimitiveType::Sphere, "Glow", g, {0, 0, -0.35f}, {0.2f, 0.2f, 0.2f}, Glow(look.flame));
  ParticleSystem& trail = Emitter(g, "Trail", {0, 0, -0.4f}, {0, 180, 0});
  trail.main.startLifetime = 0.6f;
  trail.main.startSpeed = 2;
  trail.main.startSize = 0.45f;
  trail.main.startColor = {0.8f, 0.8f, 0.8f, 0.55f};
  trail.main.maxParticles = 60;
  // 70 a second living 0.6 s keeps about 42 particles alive, under the cap of 60. A longer
  // lifetime or higher rate needs a higher cap.
  trail.emission.rateOverTime = 70;
  trail.shape.angle = 8;
  trail.sizeOverLifetime.enabled = true;
  trail.sizeOverLifetime.end = 2.5f;
  trail.renderer.texture = "smoke";
  trail.renderer.additive = false;
  trail.randomSeed = 40 + variant;
  return g;
}

// Indexed by the same variant number as kBikeBullets.
constexpr Color kTracers[] = {{1, 0.85f, 0.3f, 1}, {1, 0.35f, 0.2f, 1}, {0.4f, 0.9f, 1, 1}};

// The variants differ in tracer colour alone. Unlike the rocket, no collider or rigidbody is added
// here.
GameObject& BikeBullet(int variant) {
  GameObject& g = GameObject::Create(kBikeBullets[static_cast<size_t>(variant)]);
  auto& bullet = g.AddComponent<packages::weapons::Bullet>();
  bullet.speed = 90;
  bullet.damage = 35;
  bullet.lifeTime = 1.2f;
  bullet.targetTags = {"Enemy"};
  bullet.hitEffect = kTracerSpark;
  g.AddComponent<packages::weapons::ObjectPool>();
  Shape(PrimitiveType::Capsule, "Tracer", g, {0, 0, 0}, {0.07f, 0.45f, 0.07f}, Glow(kTracers[variant]),
        {90, 0, 0});
  return g;
}

GameObject& RocketBlast() {
  GameObject& g = GameObject::Create(kRocketBlast);
  auto& blast = g.AddComponent<packages::weapons::Explosion>();
  blast.radius = 5;
  blast.explodeOnSpawn = false;  // the rocket sets it off with its own damage
  Burst(g, "Fire", 50, 0.7f, 7, 1.3f, {1, 0.6f, 0.2f, 1}).randomSeed = 51;
  Burst(g, "Sparks", 40, 1.0f, 12, 0.2f, {1, 0.85f, 0.5f, 1}).main.gravityModifier = 1;
  g.AddComponent<packages::weapons::ObjectPool>();
  // Longer than the 1 s sparks, the slower of the two bursts, so nothing is cut off when the blast
  // goes back to its pool.
  g.AddComponent<PooledEffect>().seconds = 2.5f;
  return g;
}

GameObject& TracerSpark() {
  GameObject& g = GameObject::Create(kTracerSpark);
  Burst(g, "Spray", 14, 0.4f, 6, 0.12f, {1, 0.9f, 0.6f, 1}).main.gravityModifier = 1;
  g.AddComponent<packages::weapons::ObjectPool>();
  g.AddComponent<PooledEffect>().seconds = 0.6f;
  return g;
}

// The wreck: the car's shell in burnt pieces, each a solid box of its own size (no scaled
// children), so that every piece flies and bounces on its own when the wreck comes apart.
GameObject& WreckPiece(const char* name, engine::Transform* parent, Vector3 at, Vector3 size,
                       const engine::MaterialPtr& material) {
  GameObject& p = engine::Primitives::CreateObject(PrimitiveType::Box, name, material, parent);
  // The size goes into the mesh and the collider alike, not into the transform's scale, so both
  // must be given the same value.
  p.GetComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box(size));
  p.transform().SetLocalPosition(at);
  p.AddComponent<engine::BoxCollider>().size = size;
  return p;
}

GameObject& WreckedCar() {
  // Made on the first call and then shared by the pieces of every wreck built here, so a change to
  // one of these materials shows on all of them.
  static const engine::MaterialPtr burnt = Lit({0.12f, 0.1f, 0.09f, 1});
  static const engine::MaterialPtr rubber = Lit({0.05f, 0.05f, 0.05f, 1});
  // The chassis is the root itself, and the other pieces are its direct children.
  GameObject& root = WreckPiece(kWreckedCar, nullptr, {0, 0, 0}, {1.9f, 0.4f, 4.2f}, burnt);
  engine::Transform* r = &root.transform();
  WreckPiece("Hood", r, {0, 0.5f, 1.4f}, {1.8f, 0.25f, 1.3f}, burnt);
  WreckPiece("Cabin", r, {0, 0.9f, -0.3f}, {1.6f, 0.5f, 2.0f}, burnt);
  WreckPiece("Trunk", r, {0, 0.5f, -1.7f}, {1.8f, 0.25f, 0.8f}, burnt);
  WreckPiece("DoorL", r, {-1.0f, 0.5f, 0}, {0.1f, 0.5f, 1.2f}, burnt);
  WreckPiece("DoorR", r, {1.0f, 0.5f, 0}, {0.1f, 0.5f, 1.2f}, burnt);
  // Front is positive z, where the hood is, and left is negative x: {-0.95, 0, 1.35} becomes
  // WheelFL. The wheels reach 0.4 below the root's origin and the chassis only 0.2, so the wreck
  // rests on its wheels.
  for (float x : {-0.95f, 0.95f})
    for (float z : {-1.35f, 1.35f})
      WreckPiece(z > 0 ? (x < 0 ? "WheelFL" : "WheelFR") : (x < 0 ? "WheelRL" : "WheelRR"), r, {x, 0, z},
                 {0.3f, 0.8f, 0.8f}, rubber);
  return root;
}

// With `ring` set the cone opens to 90 degrees and the particles grow to twice their size, for a
// widening ring instead of a puff.
GameObject& KillEffect(const char* name, int count, float speed, float size, Color color, bool ring) {
  GameObject& g = GameObject::Create(name);
  ParticleSystem& ps = Burst(g, "Burst", count, 0.8f, speed, size, color);
  if (ring) {
    ps.shape.angle = 90;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.end = 2;
  }
  // The counts in use (30, 24, 40, 20) all differ, so each effect gets its own seed.
  ps.randomSeed = static_cast<uint32_t>(count);
  engine::Destroy(g, 1.5f);
  return g;
}

}  // namespace

// The bound of 3 must match kCarRockets, kBikeBullets, kRocketLooks and kTracers, which are all
// indexed by `v`.
void RegisterVehicleContent() {
  for (int v = 0; v < 3; ++v) {
    // `v` is captured by value because the builder may run after the loop has ended.
    engine::RegisterTemplate(kCarRockets[static_cast<size_t>(v)], [v]() -> GameObject& { return CarRocket(v); });
    engine::RegisterTemplate(kBikeBullets[static_cast<size_t>(v)], [v]() -> GameObject& { return BikeBullet(v); });
  }
  engine::RegisterTemplate(kRocketBlast, RocketBlast);
  engine::RegisterTemplate(kWreckedCar, WreckedCar);
  engine::RegisterTemplate(kTracerSpark, TracerSpark);
  engine::RegisterTemplate(kKillFlashes[0], [] () -> GameObject& { return KillEffect(kKillFlashes[0], 30, 3, 0.6f, {1, 0.9f, 0.5f, 1}, false); });
  engine::RegisterTemplate(kKillFlashes[1], [] () -> GameObject& { return KillEffect(kKillFlashes[1], 24, 2, 0.8f, {1, 1, 1, 0.8f}, true); });
  engine::RegisterTemplate(kKillSparks[0], [] () -> GameObject& { return KillEffect(kKillSparks[0], 40, 5, 0.2f, {1, 0.7f, 0.2f, 1}, false); });
  engine::RegisterTemplate(kKillSparks[1], [] () -> GameObject& { return KillEffect(kKillSparks[1], 20, 4, 0.35f, {0.6f, 0.9f, 1, 1}, false); });
}

}  // namespace content
