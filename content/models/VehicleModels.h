// The bodies of the traffic, the enemy vehicles and the pickups: exported models drawn as rigid
// parts, so every copy of a model batches with the others (a street of traffic is two draws, not
// two a car). Each is built as a "Model" child of the given object, facing +z, and carries no
// colliders or game components beyond its own motion. Where a model's file cannot be read, one
// plain box of its size stands in (the loader has said why in the log).
#pragma once

#include "engine/asset/ModelAsset.h"
#include "engine/core/GameObject.h"

namespace content {

// Paints of the traffic car: red, white, blue and taxi yellow.
inline constexpr int kTrafficPaints = 4;
// A four-door saloon, 4.3 m long, its lowest point at the origin. Its wheels roll and the front
// ones steer with the physics wheels of the RaycastVehicle above it. `paint` wraps round.
engine::GameObject& BuildTrafficCarBody(engine::Transform& parent, int paint);

enum class PickupKind { Health, Money };
// Centred on the pickup's visual, 1 m above the ground, its landing pad on the ground.
engine::GameObject& BuildPickupBody(engine::Transform& visual, PickupKind kind);

// On the ground, 4.2 m long. Plays "Patrol" (the turret sweeps) and, while the animator's "Fire"
// is set, "Fire" (turret square ahead, the gun recoiling); its road wheels roll as it travels.
engine::GameObject& BuildTankBody(engine::Transform& parent);
// Cabin centred on the origin; its rotors spin.
engine::GameObject& BuildGunshipBody(engine::Transform& parent);
// Centred on the origin, 7 m long.
engine::GameObject& BuildJetBody(engine::Transform& parent);

// The same from a given model (the game's own, by default); a null one builds the stand-in.
engine::GameObject& BuildTrafficCarBody(engine::Transform& parent, int paint, const engine::ModelAssetPtr& model);
engine::GameObject& BuildPickupBody(engine::Transform& visual, PickupKind kind, const engine::ModelAssetPtr& model);
engine::GameObject& BuildTankBody(engine::Transform& parent, const engine::ModelAssetPtr& model);
engine::GameObject& BuildGunshipBody(engine::Transform& parent, const engine::ModelAssetPtr& model);
engine::GameObject& BuildJetBody(engine::Transform& parent, const engine::ModelAssetPtr& model);

}  // namespace content
