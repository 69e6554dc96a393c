/*
 * Makes a one-way copy of a target's world position and rotation; scale is left alone, and without
 * a target the object stays where it is.
 */
#include "game/frontend/SetRoboPos.h"

IRON_CLASS(SetRoboPos) {
  c.Field("targetPos", &SetRoboPos::targetPos);
  c.Field("setInUpdate", &SetRoboPos::setInUpdate);
}

void SetRoboPos::OnEnable() { Copy(); }

void SetRoboPos::Update() {
  if (setInUpdate) Copy();
}

void SetRoboPos::Copy() {
  engine::Transform* target = targetPos.Get();
  if (!target) return;
  transform().SetPosition(target->position());
  transform().SetRotation(target->rotation());
}
