// The game's bodies: the player's three forms and the three kinds of droid, each the exported
// model (content/assets/NAME.glb): the robot skinned and posed by its bones, the car and the bike
// with their wheels, the droids as rigid parts (EnemyBodies.h); where a file cannot be read, a
// primitive stand-in. Each is built as a "Model" child of the given object, facing +z with its
// lowest point at the object's origin, and carries no colliders or game components (the scene
// adds those to the object itself).
#pragma once

#include "content/models/Materials.h"
#include "engine/core/GameObject.h"

namespace content {

// A humanoid fighting robot about 3 m tall, swaying gently while it stands.
engine::GameObject& BuildRobotBody(engine::Transform& parent, const Palette& palette);
// The exported model, or the primitive stand-in: a city's worth of traffic batches with the
// street's own primitives, where each skinned car would be draws of its own.
enum class BodyDetail { Model, StandIn };
// A four-seat sports car, 4.4 m long, with a missile pod on the roof.
engine::GameObject& BuildCarBody(engine::Transform& parent, const Palette& palette,
                                 BodyDetail detail = BodyDetail::Model);
// A motorbike, 2 m long.
engine::GameObject& BuildBikeBody(engine::Transform& parent, const Palette& palette);

enum class DroidKind { Roller, Hover, Turret };
// Roller: a ball droid on two wheels; Hover: a floating sphere with a thruster ring, bobbing;
// Turret: a squat gun emplacement with twin barrels, sweeping the street. The droid as scenery
// (a practice target, the drone): the enemies' own are built by BuildEnemyDroidBody.
engine::GameObject& BuildDroidBody(engine::Transform& parent, const Palette& palette, DroidKind kind);

// The box around a droid's body, in its object's space, for its collider.
struct DroidBounds {
  engine::Vector3 center{0, 0, 0};
  engine::Vector3 size{1, 1, 1};
};
DroidBounds DroidCollider(DroidKind kind);

}  // namespace content
