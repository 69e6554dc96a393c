// The game's bodies: the player's three forms and the three kinds of droid. The robot is the
// exported model (content/assets/robot.glb, skinned, posed by its bones); the others are still
// made of primitives, and so is the robot where its file cannot be read. Each is built as a "Model" child of the given object, facing +z with its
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
// Roller: a ball droid on a wheel; Hover: a floating sphere with a thruster ring, bobbing;
// Turret: a squat gun emplacement with twin barrels.
engine::GameObject& BuildDroidBody(engine::Transform& parent, const Palette& palette, DroidKind kind);

// The box around a droid's body, in its object's space, for its collider.
struct DroidBounds {
  engine::Vector3 center{0, 0, 0};
  engine::Vector3 size{1, 1, 1};
};
DroidBounds DroidCollider(DroidKind kind);

}  // namespace content
