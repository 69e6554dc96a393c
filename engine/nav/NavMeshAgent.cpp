/*
 * Passes an agent's requests to the navigation world it has joined and answers questions about it
 * from the crowd's state. OnEnable joins the world and OnDisable leaves it; while world_ is null,
 * movement requests fail and the state queries return zero, false or Invalid. hasPath, pathPending
 * and pathStatus combine the agent's own flags with the crowd's target state, since a new
 * destination may not have reached the crowd yet.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine {

IRON_CLASS(NavMeshAgent) {
  c.Field("speed", &NavMeshAgent::speed);
  c.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  c.Field("acceleration", &NavMeshAgent::acceleration);
  c.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  c.Field("radius", &NavMeshAgent::radius);
  c.Field("height", &NavMeshAgent::height);
  c.Field("baseOffset", &NavMeshAgent::baseOffset);
  c.Field("isStopped", &NavMeshAgent::isStopped);
  c.Field("updatePosition", &NavMeshAgent::updatePosition);
  c.Field("updateRotation", &NavMeshAgent::updateRotation);
  c.Op("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::Awake() { Engine::Current().System<NavigationSystem>(); }

void NavMeshAgent::OnEnable() { Engine::Current().System<NavigationSystem>().world().Add(*this); }

void NavMeshAgent::OnDisable() {
  if (world_) world_->Remove(*this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!world_) {
    // The target is kept so that destination() returns it, but hasDestination_ is not set here, so
    // no path shows as pending.
    destination_ = target;
    return false;  // an inactive or disabled agent goes nowhere
  }
  return world_->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (world_) world_->ResetPath(*this);
  hasDestination_ = false;
}

bool NavMeshAgent::Warp(Vector3 position) { return world_ && world_->Warp(*this, position); }

float NavMeshAgent::remainingDistance() const { return world_ ? world_->RemainingDistance(*this) : 0.f; }

Vector3 NavMeshAgent::velocity() const {
  if (!world_) return Vector3(0);
  const detail::NavAgentState* ag = world_->CrowdAgent(*this);
  return ag ? ag->velocity : Vector3(0);
}

bool NavMeshAgent::hasPath() const {
  if (!world_ || !hasDestination_) return false;
  const detail::NavAgentState* ag = world_->CrowdAgent(*this);
  // While a request is pending, the crowd's Valid still belongs to an earlier target, so it does
  // not count.
  return ag && ag->target == detail::NavTarget::Valid && !requestPending_;
}

bool NavMeshAgent::pathPending() const {
  if (!world_ || !hasDestination_) return false;
  if (requestPending_) return true;
  const detail::NavAgentState* ag = world_->CrowdAgent(*this);
  return ag && (ag->target == detail::NavTarget::Requesting || ag->target == detail::NavTarget::WaitingForQueue ||
                ag->target == detail::NavTarget::WaitingForPath);
}

NavPathStatus NavMeshAgent::pathStatus() const {
  if (!hasPath()) return NavPathStatus::Invalid;
  // hasPath has just checked world_ and the crowd agent, so neither needs a null test here.
  return world_->CrowdAgent(*this)->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavMeshAgent::isOnNavMesh() const {
  if (!world_) return false;
  const detail::NavAgentState* ag = world_->CrowdAgent(*this);
  return ag && ag->walking;
}

bool NavMeshAgent::CalculatePath(Vector3 target, std::vector<Vector3>& corners) const {
  corners.clear();
  // The path starts at ground level: an origin at y 3 with baseOffset 1 gives a start at y 2.
  return world_ && world_->Path(transform().position() - Vector3(0, baseOffset, 0), target, corners, nullptr);
}

}  // namespace engine
