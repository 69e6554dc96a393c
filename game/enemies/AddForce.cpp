/*
 * Pushes the object's rigid body once, from Start, along a fixed world axis; an object without a
 * Rigidbody is left as it is.
 */
#include "game/enemies/AddForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

IRON_CLASS(AddForceDead) {}
IRON_CLASS(AddForceForward) {}

void AddForceDead::Start() {
  if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>())
    rb->AddForce({0, kForce, 0}, engine::ForceMode::Force);
}

void AddForceForward::Start() {
  if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>())
    rb->AddForce({0, 0, kForce}, engine::ForceMode::Force);
}
