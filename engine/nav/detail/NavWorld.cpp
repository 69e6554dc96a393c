/*
 * Applies the agents' rules on top of the backend's crowd. Update first puts agents on the mesh
 * and hands over changed parameters and targets, then steps the crowd, then copies the results to
 * the transforms and works out the speed limit for the next step. An agent's crowdIndex_ names its
 * slot both in the backend and in state_, and -1 means it is not in the crowd. Whenever the
 * backend's crowd is replaced or dropped, Forget has to void these indices before anyone is placed
 * again. Agents are held by raw pointer and not owned.
 */
#include "engine/nav/detail/NavWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine::detail {

namespace {

constexpr int kFirstCapacity = 64;
// How far from the mesh an agent or a destination may be and still find its way onto it.
constexpr float kPlaceReach = 4;
constexpr float kDestinationReach = 100;
// A destination that moved less than this since it was handed over is not planned again.
constexpr float kReplanDistance = 0.1f;

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Takes off the baseOffset that Place and Update add when they write the transform.
Vector3 Feet(const NavMeshAgent& a) { return a.transform().position() - Vector3(0, a.baseOffset, 0); }

// Along the corners the crowd steers by; infinite when the path's end is further on.
float DistanceToEnd(const NavAgentState& s) {
  // No corners left counts as standing at the end.
  if (s.cornerCount == 0) return 0;
  if (!s.endInCorners) return INFINITY;
  float d = 0;
  Vector3 at = s.position;
  for (int i = 0; i < s.cornerCount; ++i) {
    // Starts from the agent itself: from (0,0,0) over corners (3,0,0) and (3,0,4) the sum is 3 + 4
    // = 7.
    d += glm::length(s.corners[i] - at);
    at = s.corners[i];
  }
  return d;
}

}  // namespace

NavWorld::NavWorld() : NavWorld(MakeNavBackend()) {}

NavWorld::NavWorld(std::unique_ptr<NavBackend> backend) : backend_(std::move(backend)) {}

// Agents may outlive the world, so they are unlinked here and keep no dangling pointer to it.
NavWorld::~NavWorld() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->world_ = nullptr;
  }
}

// ---------------------------------------------------------------- baking

void NavWorld::StartBake(NavGeometry geometry, const NavMeshBuildSettings& settings) {
  backend_->StartBake(std::move(geometry), settings);
}

// Room for at least 64 agents, else the next power of two: 100 agents ask for 128. Also returns
// true when the bake left no mesh, since the agents have lost their places then too.
bool NavWorld::InstallFinished(bool wait) {
  int capacity = std::max(kFirstCapacity, NextPow2(static_cast<int>(agents_.size())));
  NavInstall done = backend_->InstallFinished(wait, capacity, maxAgentRadius_);
  if (done == NavInstall::Nothing) return false;
  Forget();  // the crowd was made anew, or is gone with the mesh
  // Agents go back by their transforms. Place marks existing destinations as pending, so paths are
  // planned afresh on the new mesh.
  if (done == NavInstall::Mesh)
    for (NavMeshAgent* a : agents_) Place(*a, Feet(*a));
  return true;
}

// The agents stay registered and keep their destinations, so they carry on once another mesh is
// installed.
void NavWorld::Clear() {
  Forget();
  backend_->Clear();
}

// Does not call RemoveAgent, because the crowd these indices belong to is gone or about to go.
void NavWorld::Forget() {
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  state_.clear();
}

// ---------------------------------------------------------------- agents

void NavWorld::Add(NavMeshAgent& a) {
  // An agent that already has a world is ignored, so adding it twice cannot list it twice.
  if (a.world_) return;
  a.world_ = this;
  agents_.push_back(&a);
  if (backend_->hasMesh()) Place(a, Feet(a));
}

void NavWorld::Remove(NavMeshAgent& a) {
  if (a.world_ != this) return;
  Unplace(a);
  a.world_ = nullptr;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

// Snaps the agent to the mesh and enters it in the crowd. For an agent already in the crowd it
// returns true without moving it, which is why Warp and Update call Unplace first. On false the
// agent stays out, and Update tries again next frame.
bool NavWorld::Place(NavMeshAgent& a, Vector3 at) {
  if (!backend_->hasMesh() || a.crowdIndex_ >= 0) return a.crowdIndex_ >= 0;
  Vector3 on;
  if (!Nearest(at, kPlaceReach, on, nullptr)) return false;
  int placed = 0;
  for (NavMeshAgent* other : agents_) placed += other->crowdIndex_ >= 0;
  if (placed >= backend_->crowdCapacity()) {
    // Full: a bigger crowd, everyone put back where they stand.
    std::vector<NavMeshAgent*> back;
    // Collected before Forget, which wipes the indices the choice depends on. The crowd is doubled
    // before anyone returns, so the nested Place calls find room and do not grow it again.
    for (NavMeshAgent* other : agents_)
      if (other->crowdIndex_ >= 0) back.push_back(other);
    Forget();
    backend_->ResetCrowd(std::max(kFirstCapacity, backend_->crowdCapacity() * 2), maxAgentRadius_);
    for (NavMeshAgent* other : back) Place(*other, Feet(*other));
  }
  const int index = backend_->AddAgent(on);
  if (index < 0) return false;
  a.crowdIndex_ = index;
  // Growing may move the elements, so no reference into state_ may be kept across a call to Place.
  if (state_.size() <= static_cast<size_t>(index)) state_.resize(static_cast<size_t>(index) + 1);
  // Forced, because the new crowd agent has no parameters yet even if the applied values from an
  // earlier placement still match.
  ApplyParams(a, true);
  Read(a);
  if (a.updatePosition) {
    a.transform().SetPosition(on + Vector3(0, a.baseOffset, 0));
    // Read back instead of reusing the sum, so that rounding inside the transform is not taken by
    // Update for a move made by game code.
    a.written_ = a.transform().position();
  }
  // The new crowd agent knows no target, so the destination has to be sent again.
  if (a.hasDestination_) a.requestPending_ = true;
  return true;
}

void NavWorld::Unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return;
  backend_->RemoveAgent(a.crowdIndex_);
  // Cleared so that the next agent given this index does not start with the old state. The
  // destination stays with the agent.
  state_[static_cast<size_t>(a.crowdIndex_)] = NavAgentState{};
  a.crowdIndex_ = -1;
}

void NavWorld::ApplyParams(NavMeshAgent& a, bool force) {
  if (a.crowdIndex_ < 0) return;
  // Stopping and arriving set the speed to 0 but leave the path alone, so the agent can go on
  // along it later. Otherwise the lower limit wins: speed 3.5 with a brake speed of 2 gives 2.
  float maxSpeed = a.isStopped || a.arrived_ ? 0.f : std::min(std::max(0.f, a.speed), a.brakeSpeed_);
  // Compares the raw settings, not the clamped ones, so an unchanged agent costs no backend call.
  if (!force && maxSpeed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ &&
      a.radius == a.appliedRadius_ && a.height == a.appliedHeight_)
    return;
  a.appliedSpeed_ = maxSpeed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  NavAgentParams p;
  // The crowd was created for radii up to maxAgentRadius_, so a larger one is cut down to it.
  p.radius = std::clamp(a.radius, 0.05f, maxAgentRadius_);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(0.f, a.acceleration);
  p.maxSpeed = maxSpeed;
  // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15, the defaults of
  // NavAgentParams.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  backend_->SetParams(a.crowdIndex_, p);
}

void NavWorld::Read(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0) backend_->Read(a.crowdIndex_, state_[static_cast<size_t>(a.crowdIndex_)]);
}

// Points into state_, so use it at once: placing an agent or forgetting the crowd can invalidate
// it.
const NavAgentState* NavWorld::CrowdAgent(const NavMeshAgent& a) const {
  return a.crowdIndex_ >= 0 && static_cast<size_t>(a.crowdIndex_) < state_.size()
             ? &state_[static_cast<size_t>(a.crowdIndex_)]
             : nullptr;
}

bool NavWorld::SendTarget(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return false;
  // Cleared before the lookup, so a destination that fails is not tried again by Update.
  a.requestPending_ = false;
  Vector3 on;
  NavPolyRef ref = 0;
  if (!Nearest(a.destination_, kDestinationReach, on, &ref)) {
    if (!a.warnedFar_)  // once: a chaser asks again every frame
      log::Warning("NavMeshAgent on '", a.gameObject().name(), "': destination ", a.destination_,
                   " is nowhere near the navigation mesh");
    a.warnedFar_ = true;
    a.hasDestination_ = false;
    return false;
  }
  a.warnedFar_ = false;
  const NavAgentState& s = state_[static_cast<size_t>(a.crowdIndex_)];
  // True while the crowd follows or is still planning a path. After a failure or a reset, even an
  // unchanged destination has to be requested again.
  bool underway = s.target != NavTarget::None && s.target != NavTarget::Failed && s.target != NavTarget::Velocity;
  if (!underway || glm::length(on - a.sentTarget_) >= kReplanDistance) {
    backend_->RequestMove(a.crowdIndex_, ref, on);
    Read(a);
  }
  a.sentTarget_ = on;
  return true;
}

// The destination is stored before anything can fail. If there is no mesh yet, or the agent cannot
// be placed, it waits for a later Update; only SendTarget drops it, when no mesh is within reach.
bool NavWorld::SetDestination(NavMeshAgent& a, Vector3 target) {
  a.destination_ = target;
  a.hasDestination_ = true;
  a.arrived_ = false;
  a.brakeSpeed_ = INFINITY;
  a.requestPending_ = true;
  // No real frame count has this value, so the cached remaining distance is worked out anew.
  a.remainingFrame_ = ~0ull;
  if (!backend_->hasMesh()) return backend_->baking();  // goes once the bake is in use
  if (a.crowdIndex_ < 0 && !Place(a, Feet(a))) return false;
  // Lifts the zero speed of an agent that had arrived, now that arrived_ and brakeSpeed_ are
  // reset.
  ApplyParams(a, false);
  return SendTarget(a);
}

void NavWorld::ResetPath(NavMeshAgent& a) {
  a.hasDestination_ = false;
  a.requestPending_ = false;
  a.arrived_ = false;
  if (a.crowdIndex_ >= 0) {
    backend_->ResetMove(a.crowdIndex_);
    Read(a);
  }
}

bool NavWorld::Warp(NavMeshAgent& a, Vector3 position) {
  if (!backend_->hasMesh()) return false;
  Vector3 on;
  // Checked before Unplace, so a failed warp leaves the agent where it was.
  if (!Nearest(position, kPlaceReach, on, nullptr)) return false;
  Unplace(a);
  return Place(a, on);
}

void NavWorld::Face(NavMeshAgent& a, const NavAgentState& s, float dt) {
  // Height is left out so that slopes do not tilt the agent. Below 0.1 it keeps its heading, as a
  // near-zero velocity gives no steady direction.
  Vector3 v(s.velocity.x, 0, s.velocity.z);
  if (glm::length(v) < 0.1f) return;
  Transform& t = a.transform();
  Quaternion want = math::LookRotation(v);
  t.SetRotation(math::RotateTowards(t.rotation(), want, a.angularSpeed * dt));
}

void NavWorld::Update(float dt) {
  if (!backend_->hasMesh()) return;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    Vector3 feet = Feet(a);
    if (a.crowdIndex_ < 0) {
      // Agents still off the mesh are tried each frame, so one that comes close enough joins
      // without a call from the game.
      if (!Place(a, feet)) continue;
    } else if (a.updatePosition && glm::length(a.transform().position() - a.written_) > 1e-3f) {
      // Game code moved the object: the agent goes with it.
      Unplace(a);
      if (!Place(a, feet)) continue;
    }
    ApplyParams(a, false);
    if (a.requestPending_ && a.hasDestination_) SendTarget(a);
  }
  // With dt at 0, placements and targets still go through, but nobody walks.
  if (dt > 0) backend_->Step(dt);
  for (NavMeshAgent* ap : agents_) {
    NavMeshAgent& a = *ap;
    if (a.crowdIndex_ < 0) continue;
    Read(a);
    const NavAgentState& s = state_[static_cast<size_t>(a.crowdIndex_)];
    Vector3 at = s.position + Vector3(0, a.baseOffset, 0);
    // An agent standing still does not touch its transform.
    if (a.updatePosition && at != a.written_) {
      a.transform().SetPosition(at);
      a.written_ = a.transform().position();
    }
    if (a.updateRotation && dt > 0) Face(a, s, dt);
    // With a stopping distance it brakes in time to stand that far short of the end.
    a.arrived_ = false;
    // Both are worked out anew each frame, so an agent that had arrived moves on if its stopping
    // distance shrinks or its path grows.
    a.brakeSpeed_ = INFINITY;
    if (a.hasDestination_ && a.stoppingDistance > 0 && s.target == NavTarget::Valid) {
      float left = DistanceToEnd(s) - a.stoppingDistance;
      a.arrived_ = left <= 0;
      // The speed from which it can just stop in the distance left, v = sqrt(2 * a * d):
      // acceleration 8 allows 4 with 1 unit left and 2 with 0.25 left. While the end lies beyond
      // the known corners, left is infinite and no limit applies.
      if (std::isfinite(left))
        a.brakeSpeed_ = std::sqrt(2 * std::max(0.f, a.acceleration) * std::max(0.f, left));
    }
    // Hands the new limit over now, ready for the next step.
    ApplyParams(a, false);
  }
}

float NavWorld::RemainingDistance(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return 0;
  uint64_t frame = Engine::Current().clock().frameCount;
  // Worked out at most once per agent and frame; later calls in the same frame get the stored
  // value.
  if (a.remainingFrame_ == frame) return a.remaining_;
  const NavAgentState* s = CrowdAgent(a);
  float d;
  // Until a path is ready, the straight line stands in for its length: to the raw destination
  // before it is sent, then to the point on the mesh.
  if (!s || a.requestPending_) {
    d = glm::length(a.destination_ - Feet(a));
  } else if (s->target != NavTarget::Valid) {
    d = glm::length(a.sentTarget_ - s->position);
  } else {
    d = backend_->CorridorLength(a.crowdIndex_, a.sentTarget_);  // along the path the crowd walks
  }
  a.remaining_ = d;
  a.remainingFrame_ = frame;
  return d;
}

// ---------------------------------------------------------------- queries

bool NavWorld::Nearest(Vector3 position, float maxDistance, Vector3& onMesh, NavPolyRef* refOut) const {
  if (!backend_->hasMesh()) return false;
  // Look close by first (cheap), then as far as allowed.
  const float reaches[] = {2, maxDistance};
  for (float r : reaches) {
    if (r > maxDistance) continue;
    Vector3 p;
    NavPolyRef ref = 0;
    if (!backend_->NearestPoly(position, Vector3(r, std::max(r, 4.f), r), p, ref) || !ref) continue;
    // The search covers a box, whose corners lie further out than maxDistance: with 4, a point
    // offset by (3, 0, 3) is inside the box but 4.24 away and is refused. The outputs are written
    // only on success.
    if (glm::length(p - position) > maxDistance) continue;
    onMesh = p;
    if (refOut) *refOut = ref;
    return true;
  }
  return false;
}

bool NavWorld::Path(Vector3 from, Vector3 to, std::vector<Vector3>& corners, bool* partial) const {
  corners.clear();
  Vector3 start, end;
  NavPolyRef startRef = 0, endRef = 0;
  // The start must be as close to the mesh as a placed agent, while the end may lie much further
  // off.
  if (!Nearest(from, kPlaceReach, start, &startRef) || !Nearest(to, kDestinationReach, end, &endRef))
    return false;
  bool cut = false;
  // On failure corners is left empty and partial is not written.
  if (!backend_->Path(start, startRef, end, endRef, corners, cut) || corners.empty()) {
    corners.clear();
    return false;
  }
  if (partial) *partial = cut;
  return true;
}

}  // namespace engine::detail
