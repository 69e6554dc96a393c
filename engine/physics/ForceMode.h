// How AddForce and AddTorque read their vector.
#pragma once

namespace engine {

enum class ForceMode {
  Force = 0,           // continuous, over the next step, in newtons (scaled by 1 / mass)
  Impulse = 1,         // at once, in newton seconds (scaled by 1 / mass)
  VelocityChange = 2,  // at once, added to the velocity whatever the mass
  Acceleration = 5,    // continuous, over the next step, whatever the mass
};

}  // namespace engine
