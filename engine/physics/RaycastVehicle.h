// A wheeled body: the Rigidbody on the same object rides on wheels that are rays cast down from
// their mounts, each with a spring, a damper and tyre grip (Bullet's ray-cast vehicle inside).
// Drivers set the engine force, the brake and the steering angle; the physics step applies them.
// Wheel mounts are in the object's space; the rays point down the object's -y and the wheels roll
// about its x axis, forward is +z.
//   wheels  one entry per wheel (set before the component is first enabled; later edits of the
//           list take effect when it is enabled again)
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct VehicleProxy;
}  // namespace detail

struct WheelSettings {
  Vector3 mount{0, 0, 0};           // where the suspension is fixed, object space
  float radius = 0.35f;             // metres
  float restLength = 0.3f;          // suspension length without load, metres
  float maxTravel = 0.3f;           // how far the spring may compress, metres
  float stiffness = 30;             // spring, per unit of chassis mass
  float compressionDamping = 4.4f;  // damper while compressing
  float relaxationDamping = 2.3f;   // damper while extending
  float grip = 1.6f;                // tyre friction slip
  float rollInfluence = 0.1f;       // 0: side forces act at the chassis' centre (never rolls)
  bool steered = false;             // turns with SetSteering
  bool driven = false;              // pushed by SetEngineForce
  bool braked = true;               // held by SetBrake
};

// What the physics step last found for one wheel.
struct WheelState {
  bool grounded = false;
  Vector3 position{0};              // centre of the wheel, world
  Quaternion rotation{1, 0, 0, 0};  // steering and spin included, world
  float suspensionLength = 0;
  float spinDegrees = 0;
};

class RaycastVehicle final : public Component {
  IRON_COMPONENT(RaycastVehicle, Component)

 public:
  std::vector<WheelSettings> wheels;

  // Newtons on every driven wheel (negative drives backwards).
  void SetEngineForce(float newtons) { engineForce_ = newtons; }
  // Brake impulse on every braked wheel (0 releases).
  void SetBrake(float force) { brake_ = force; }
  // Extra brake on the wheels at the back (the hand brake).
  void SetRearBrake(float force) { rearBrake_ = force; }
  // Degrees, positive turns right, on every steered wheel.
  void SetSteering(float degrees) { steering_ = degrees; }
  float engineForce() const { return engineForce_; }
  float brake() const { return brake_; }
  float steering() const { return steering_; }

  // Metres per second along the body's forward axis (negative while reversing).
  float forwardSpeed() const;
  int groundedWheels() const;
  // The wheel's state after the last physics step; a default state for an index out of range.
  WheelState wheel(size_t index) const;
  // True once the physics world has the vehicle running.
  bool running() const { return proxy_ != nullptr && live_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  detail::VehicleProxy* proxy_ = nullptr;
  bool live_ = false;
  float engineForce_ = 0, brake_ = 0, rearBrake_ = 0, steering_ = 0;
  std::vector<WheelState> state_;
};

}  // namespace engine
