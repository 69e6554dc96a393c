// Walks its object over the navigation mesh towards a destination, around walls and other agents
// (Detour's crowd). A destination that cannot be reached takes the agent to the closest point it
// can reach. Moving the object's transform from game code puts the agent there (a warp).
//   speed             top speed, metres per second
//   angularSpeed      how fast it turns to face where it goes, degrees per second
//   acceleration      metres per second squared, speeding up and braking
//   stoppingDistance  stops this far short of the destination
//   radius, height    its size, for keeping clear of other agents
//   baseOffset        height of the object's origin above the mesh
//   isStopped         stands still (braking), keeping its destination and path
//   updatePosition    writes its position to the transform
//   updateRotation    turns the transform to face its motion
#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

namespace detail {
class NavWorld;
}

enum class NavPathStatus { Complete, Partial, Invalid };

class NavMeshAgent final : public Component {
  IRON_COMPONENT(NavMeshAgent, Component)

 public:
  float speed = 3.5f;
  float angularSpeed = 120;
  float acceleration = 8;
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  float baseOffset = 0;
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;

  // False when there is no navigation mesh (and none being baked) or nothing of it is near.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  void ResetPath();
  // Puts the agent on the mesh at the point closest to `position`.
  bool Warp(Vector3 position);

  // Along the current path from the agent to its end; straight-line while the path is pending.
  float remainingDistance() const;
  Vector3 velocity() const;
  bool hasPath() const;
  bool pathPending() const;
  NavPathStatus pathStatus() const;
  bool isOnNavMesh() const;
  // Corners of the path from the agent to `target`, without moving; false when there is none.
  bool CalculatePath(Vector3 target, std::vector<Vector3>& corners) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::NavWorld;
  detail::NavWorld* world_ = nullptr;  // the world it joined, while it is in one
  int crowdIndex_ = -1;
  bool hasDestination_ = false;
  bool requestPending_ = false;  // destination not yet handed to the crowd
  bool arrived_ = false;         // within stoppingDistance
  bool warnedFar_ = false;
  float brakeSpeed_ = INFINITY;  // top speed that still stops in time
  Vector3 destination_{0};
  Vector3 sentTarget_{0};  // the point on the mesh last handed to the crowd
  Vector3 written_{0};     // the position last written to the transform
  float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
  mutable uint64_t remainingFrame_ = ~0ull;
  mutable float remaining_ = 0;
};

}  // namespace engine
