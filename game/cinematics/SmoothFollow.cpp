/*
 * Moves the camera in LateUpdate from the target's current pose. Yaw and height ease towards their
 * wanted values while the distance is applied in full, so a preset change glides in height but
 * jumps in distance. The presets merely swap the three follow values through CameraSwitch.
 */
#include "game/cinematics/SmoothFollow.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

IRON_CLASS(SmoothFollow) {
  c.Op("player_cams", &SmoothFollow::player_cams);
  c.Op("player_cams1", &SmoothFollow::player_cams1);
  c.Op("Truck_Cam_rotation", &SmoothFollow::Truck_Cam_rotation);
  c.Field("target", &SmoothFollow::target);
  c.Field("distance", &SmoothFollow::distance);
  c.Field("height", &SmoothFollow::height);
  c.Field("heightDamping", &SmoothFollow::heightDamping);
  c.Field("rotationDamping", &SmoothFollow::rotationDamping);
  c.Field("X", &SmoothFollow::X);
  c.Field("truck_camrotation", &SmoothFollow::truck_camrotation);
  c.Field("playercam", &SmoothFollow::playercam);
  c.Field("playercam1", &SmoothFollow::playercam1);
}

void SmoothFollow::LateUpdate() {
  engine::GameObject* followed = target.Get();
  if (!followed) return;
  const engine::Transform& t = followed->transform();
  engine::Transform& self = transform();
  const float dt = engine::Time::deltaTime();

  const float wantedYaw = t.eulerAngles().y + X;
  const float wantedHeight = t.position().y + height;
  // Closes a share of the remaining angle each frame: a damping of 3 at 0.02 s closes 6 percent.
  // LerpAngle goes from 350 to 10 degrees through 0, where a plain Lerp would swing back through
  // 180.
  const float yaw = engine::math::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
  const float y = engine::math::Lerp(self.position().y, wantedHeight, heightDamping * dt);

  // Only the smoothed yaw turns the offset, so the target's pitch and roll do not move the camera.
  engine::Vector3 at = t.position() - engine::math::Euler(0, yaw, 0) * engine::Vector3(0, 0, 1) * distance;
  at.y = y;
  self.SetPosition(at);
  // Must follow SetPosition, since the view direction depends on the new place.
  self.LookAt(t);
}

// A null object leaves no target, and LateUpdate then keeps the camera where it is.
void SmoothFollow::CameraSwitch(engine::GameObject* object, float newDistance, float newHeight) {
  target = object;
  distance = newDistance;
  height = newHeight;
}

void SmoothFollow::player_cams() { CameraSwitch(playercam.Get(), 0, 0); }
void SmoothFollow::player_cams1() { CameraSwitch(playercam1.Get(), 9, 3); }
void SmoothFollow::Truck_Cam_rotation() { CameraSwitch(truck_camrotation.Get(), 4.52f, 1.79f); }
