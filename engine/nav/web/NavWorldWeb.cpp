// The browser build's navigation world: the same rules as engine/nav/detail/NavWorld.cpp (placing,
// replanning, braking before the end, facing the way it walks), with Recast and Detour behind the
// page's navigation module (web/nav.js). Every call crosses into JavaScript with plain numbers.
#ifdef __EMSCRIPTEN__

#include "engine/nav/web/NavWorldWeb.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

// ---------------------------------------------------------------- the module's side

// A world handle (> 0), or 0 when the page has no navigation module.
EM_JS(int, ironshift_nav_create, (), { return Module.ironshiftNav ? Module.ironshiftNav.create() : 0; });
// Checks for the module itself; the calls below do not, so their callers must hold a nonzero
// handle or an installed mesh.
EM_JS(void, ironshift_nav_destroy, (int w), { if (Module.ironshiftNav) Module.ironshiftNav.destroy(w); });
// Bakes; returns the polygon count, or -1 with the reason in the log.
EM_JS(int, ironshift_nav_bake,
      (int w, const float* verts, int vertexCount, const int* tris, int triangleCount, const float* settings), {
        return Module.ironshiftNav.bake(w, HEAPF32.subarray(verts >> 2, (verts >> 2) + vertexCount * 3),
                                        HEAP32.subarray(tris >> 2, (tris >> 2) + triangleCount * 3),
                                        HEAPF32.subarray(settings >> 2, (settings >> 2) + 8));
      });
EM_JS(void, ironshift_nav_clear, (int w), { Module.ironshiftNav.clear(w); });
// The result is the agent's index in the module's crowd; Place takes a negative one as a refusal.
EM_JS(int, ironshift_nav_add, (int w, float x, float y, float z), { return Module.ironshiftNav.add(w, x, y, z); });
EM_JS(void, ironshift_nav_remove, (int w, int i), { Module.ironshiftNav.remove(w, i); });
EM_JS(void, ironshift_nav_params,
      (int w, int i, float radius, float height, float accel, float speed),
      { Module.ironshiftNav.params(w, i, radius, height, accel, speed); });
EM_JS(int, ironshift_nav_move, (int w, int i, float x, float y, float z),
      { return Module.ironshiftNav.move(w, i, x, y, z) ? 1 : 0; });
EM_JS(void, ironshift_nav_reset, (int w, int i), { Module.ironshiftNav.reset(w, i); });
EM_JS(void, ironshift_nav_update, (int w, float dt), { Module.ironshiftNav.update(w, dt); });
// Writes npos[3], vel[3], targetState, state, partial, toEnd into out[10].
EM_JS(void, ironshift_nav_agent, (int w, int i, float* out),
      { Module.ironshiftNav.agent(w, i, HEAPF32.subarray(out >> 2, (out >> 2) + 10)); });
// Pointers arrive as byte addresses, and shifting right by 2 turns them into float indices of
// HEAPF32: address 1024 is element 256.
EM_JS(int, ironshift_nav_nearest, (int w, float x, float y, float z, float ex, float ey, float ez, float* out),
      { return Module.ironshiftNav.nearest(w, x, y, z, ex, ey, ez, HEAPF32.subarray(out >> 2, (out >> 2) + 3)) ? 1 : 0; });
// Corners into out (at most max); returns their count, -1 when there is no path; out[max * 3] is
// 1 when the path stops short.
EM_JS(int, ironshift_nav_path, (int w, float fx, float fy, float fz, float tx, float ty, float tz, float* out, int max), {
  return Module.ironshiftNav.path(w, fx, fy, fz, tx, ty, tz, HEAPF32.subarray(out >> 2, (out >> 2) + max * 3 + 1), max);
});

namespace engine::detail {

namespace {

// Path's buffer holds 256 * 3 + 1 = 769 floats, the last one being the flag for a path that stops
// short.
constexpr int kMaxCorners = 256;
// An agent, or the start of a path, must lie within this distance of the mesh.
constexpr float kPlaceReach = 4;
// Far wider than the placing reach, so a destination well off the mesh still leads to its nearest
// point.
constexpr float kDestinationReach = 100;
// While a request is under way, a target that moved less than this is not sent again.
constexpr float kReplanDistance = 0.1f;

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }

}  // namespace

// With handle 0 a bake only records an error and hasMesh_ stays false, which keeps the agent
// methods from calling into the module.
NavWorld::NavWorld() : world_(ironshift_nav_create()) {
  if (!world_) log::Warning("navigation: the page has no navigation module; agents stand still");
}

// The agents are not owned here; they are detached so that none keeps a pointer to a dead world or
// an index into its crowd.
NavWorld::~NavWorld() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->world_ = nullptr;
  }
  if (world_) ironshift_nav_destroy(world_);
}

// ---------------------------------------------------------------- baking

void NavWorld::StartBake(NavGeometry geometry, const NavMeshBuildSettings& s) {
  // Set before the early returns too, so that InstallFinished picks up their error and reports it.
  pending_ = true;
  pendingError_.clear();
  pendingPolygons_ = 0;
  if (!world_) {
    pendingError_ = "no navigation module in this page";
    return;
  }
  if (geometry.triangles.empty()) {
    pendingError_ = "no walkable geometry";
    return;
  }
  // The module is handed a view of exactly eight floats, so the last slot is filled although no
  // setting goes there.
  const float settings[8] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                             s.cellSize,    s.cellHeight,  static_cast<float>(s.tileSize), 0};
  const auto start = std::chrono::steady_clock::now();
  // Blocks until the bake is done. The arrays are flat, so 12 vertex floats count as 4 vertices
  // and 6 indices as 2 triangles.
  pendingPolygons_ = ironshift_nav_bake(world_, geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                                        geometry.triangles.data(), static_cast<int>(geometry.triangles.size() / 3),
                                        settings);
  pendingSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A negative count and an empty mesh both become errors, and InstallFinished then leaves the
  // world without a mesh.
  if (pendingPolygons_ < 0) pendingError_ = "the navigation module could not bake the scene";
  else if (pendingPolygons_ == 0) pendingError_ = "nothing walkable in the scene";
}

// Returns true when a bake was waiting, even a failed one, and false when there was nothing to do.
// The wait flag is ignored because StartBake has already finished the work.
bool NavWorld::InstallFinished(bool) {
  if (!pending_) return false;
  pending_ = false;
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;  // the module's crowd was made anew
  // A failed bake also takes down the mesh that was in use before it.
  if (!pendingError_.empty()) {
    log::Warning("navigation mesh not built: ", pendingError_);
    Clear();
    return true;
  }
  // Must be set before the agents are placed, since Place and Nearest give up without a mesh.
  hasMesh_ = true;
  polygons_ = pendingPolygons_;
  bakeSeconds_ = pendingSeconds_;
  log::Info("navigation: ", polygons_, " polygons baked in ", bakeSeconds_, " s by the page's module");
  // The mesh is searched at the feet: a transform at height 1.5 with a baseOffset of 0.5 is looked
  // up at 1.0. Agents that find no place here are tried again in Update.
  for (NavMeshAgent* a : agents_) Place(*a, a->transform().position() - Vector3(0, a->baseOffset, 0));
  return true;
}

void NavWorld::Clear() {
  // Agents stay registered and keep their destinations, so the next successful bake can place them
  // and send them on.
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
  if (world_) ironshift_nav_clear(world_);
  hasMesh_ = false;
  polygons_ = 0;
}

// ---------------------------------------------------------------- agents

void NavWorld::Add(NavMeshAgent& a) {
  // An agent that already has a world is left alone, which keeps it from being listed twice.
  if (a.world_) return;
  a.world_ = this;
  agents_.push_back(&a);
  // Without a mesh the agent just waits in the list until InstallFinished places it.
  if (hasMesh_) Place(a, a.transform().position() - Vector3(0, a.baseOffset, 0));
}

void NavWorld::Remove(NavMeshAgent& a) {
  if (a.world_ != this) return;
  Unplace(a);
  a.world_ = nullptr;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

// Takes the position of the feet and returns whether the agent is in the crowd afterwards. One
// that is already in stays where it is, so moving it needs Unplace first.
bool NavWorld::Place(NavMeshAgent& a, Vector3 at) {
  if (!hasMesh_ || a.crowdIndex_ >= 0) return a.crowdIndex_ >= 0;
  Vector3 on;
  if (!Nearest(at, kPlaceReach, on, nullptr)) return false;
  a.crowdIndex_ = ironshift_nav_add(world_, on.x, on.y, on.z);
  if (a.crowdIndex_ < 0) return false;
  // state_ is indexed by the module's crowd index, so index 5 needs at least 6 records.
  if (state_.size() <= static_cast<size_t>(a.crowdIndex_)) state_.resize(static_cast<size_t>(a.crowdIndex_) + 1);
  // The index may have belonged to a removed agent, whose old state must not show through.
  state_[static_cast<size_t>(a.crowdIndex_)] = dtCrowdAgent{};
  // Forced, because the values last applied may match while the new crowd agent has never received
  // them.
  ApplyParams(a, true);
  Read(a);
  if (a.updatePosition) {
    a.transform().SetPosition(on + Vector3(0, a.baseOffset, 0));
    // Read back from the transform rather than taken from the sum, so that Update compares against
    // what the transform really reports.
    a.written_ = a.transform().position();
  }
  // The new crowd agent knows no target, so a destination kept from before has to be requested
  // again.
  if (a.hasDestination_) a.requestPending_ = true;
  return true;
}

void NavWorld::Unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return;
  ironshift_nav_remove(world_, a.crowdIndex_);
  a.crowdIndex_ = -1;
}

void NavWorld::ApplyParams(NavMeshAgent& a, bool force) {
  if (a.crowdIndex_ < 0) return;
  // A stopped or arrived agent gets speed 0; otherwise the braking limit caps its own speed. A
  // speed of 3.5 with brakeSpeed_ 2 gives 2, and with an infinite brakeSpeed_ it stays 3.5.
  float maxSpeed = a.isStopped || a.arrived_ ? 0.f : std::min(std::max(0.f, a.speed), a.brakeSpeed_);
  // Saves the call into JavaScript when nothing changed. Radius, height and acceleration are
  // compared as set on the agent, before the limits below are applied.
  if (!force && maxSpeed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ &&
      a.radius == a.appliedRadius_ && a.height == a.appliedHeight_)
    return;
  a.appliedSpeed_ = maxSpeed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  ironshift_nav_params(world_, a.crowdIndex_, std::clamp(a.radius, 0.05f, maxAgentRadius_), std::max(a.height, 0.1f),
                       std::max(0.f, a.acceleration), maxSpeed);
}

// Copies the module's state into the agent's record. The agent must be in the crowd, since its
// index is used unchecked.
void NavWorld::Read(NavMeshAgent& a) {
  float out[10] = {};
  ironshift_nav_agent(world_, a.crowdIndex_, out);
  dtCrowdAgent& s = state_[static_cast<size_t>(a.crowdIndex_)];
  for (int k = 0; k < 3; ++k) {
    s.npos[k] = out[k];
    s.vel[k] = out[3 + k];
  }
  // The states travel as floats like the rest of the buffer and are turned back into whole numbers
  // here.
  s.targetState = static_cast<int>(out[6]);
  s.state = static_cast<int>(out[7]);
  s.partial = out[8] != 0;
  s.toEnd = out[9];
}

// Null while the agent is outside the crowd. The pointer leads into state_, which can move when
// Place grows it, so it should not be kept across a placement.
const dtCrowdAgent* NavWorld::CrowdAgent(const NavMeshAgent& a) const {
  return a.crowdIndex_ >= 0 && static_cast<size_t>(a.crowdIndex_) < state_.size()
             ? &state_[static_cast<size_t>(a.crowdIndex_)]
             : nullptr;
}

bool NavWorld::SendTarget(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return false;
  // Cleared before the search, so a destination that cannot be reached is not tried again every
  // frame.
  a.requestPending_ = false;
  Vector3 on;
  if (!Nearest(a.destination_, kDestinationReach, on, nullptr)) {
    // Warns once, and again only after some destination has been found on the mesh in between.
    if (!a.warnedFar_)
      log::Warning("NavMeshAgent on '", a.gameObject().name(), "': destination ", a.destination_,
                   " is nowhere near the navigation mesh");
    a.warnedFar_ = true;
    a.hasDestination_ = false;
    return false;
  }
  a.warnedFar_ = false;
  const dtCrowdAgent& ag = state_[static_cast<size_t>(a.crowdIndex_)];
  // Requesting, waiting and valid targets count as under way; none, failed and velocity do not.
  bool underway = ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_FAILED &&
                  ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
  // Under way, a target 0.05 from sentTarget_ sends nothing and one 0.5 away does. After a failure
  // even the same point is sent again.
  if (!underway || glm::length(on - a.sentTarget_) >= kReplanDistance) {
    ironshift_nav_move(world_, a.crowdIndex_, on.x, on.y, on.z);
    // Refreshes the copy at once, so the target state no longer dates from before the request.
    Read(a);
  }
  a.sentTarget_ = on;
  return true;
}

bool NavWorld::SetDestination(NavMeshAgent& a, Vector3 target) {
  a.destination_ = target;
  a.hasDestination_ = true;
  a.arrived_ = false;
  a.brakeSpeed_ = INFINITY;
  a.requestPending_ = true;
  // No real frame count equals this, so RemainingDistance drops its cached value and measures
  // anew.
  a.remainingFrame_ = ~0ull;
  // The destination is kept either way; the answer is true only if a bake is waiting to be
  // installed.
  if (!hasMesh_) return baking();
  // On failure the request stays pending, and Update sends it once the agent can be placed.
  if (a.crowdIndex_ < 0 && !Place(a, a.transform().position() - Vector3(0, a.baseOffset, 0))) return false;
  // Arrival and braking were just reset, so this gives the agent its speed back before it gets the
  // new target.
  ApplyParams(a, false);
  return SendTarget(a);
}

void NavWorld::ResetPath(NavMeshAgent& a) {
  a.hasDestination_ = false;
  a.requestPending_ = false;
  a.arrived_ = false;
  if (a.crowdIndex_ >= 0) {
    ironshift_nav_reset(world_, a.crowdIndex_);
    // Without this the record would go on showing the old target until the next Update.
    Read(a);
  }
}

bool NavWorld::Warp(NavMeshAgent& a, Vector3 position) {
  if (!hasMesh_) return false;
  Vector3 on;
  // Looked up before the agent leaves the crowd, so a warp to a point off the mesh changes
  // nothing.
  if (!Nearest(position, kPlaceReach, on, nullptr)) return false;
  // Place does nothing for an agent still in the crowd, so it has to be taken out first. Placing
  // it again also renews the request for its destination.
  Unplace(a);
  return Place(a, on);
}

void NavWorld::Face(NavMeshAgent& a, const dtCrowdAgent& ag, float dt) {
  Vector3 v(ag.vel[0], 0, ag.vel[2]);
  // Height is ignored, and below this speed the rotation is kept, since a near-zero velocity gives
  // no dependable direction.
  if (glm::length(v) < 0.1f) return;
  Transform& t = a.transform();
  Quaternion want = math::LookRotation(v);
  // Turns by at most angularSpeed * dt: 120 with a dt of 0.02 allows 2.4 per step.
  t.SetRotation(math::RotateTowards(t.rotation(), want, a.angularSpeed * dt));
}

// Works in three passes: bring agents and requests up to date, step the crowd once, then read
// every placed agent back. The limits worked out in the last pass govern the following step.
void NavWorld::Update(float dt) {
  if (!hasMesh_) return;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    Vector3 feet = a.transform().position() - Vector3(0, a.baseOffset, 0);
    if (a.crowdIndex_ < 0) {
      // An agent too far from the mesh is tried again on each update.
      if (!Place(a, feet)) continue;
    } else if (a.updatePosition && glm::length(a.transform().position() - a.written_) > 1e-3f) {
      Unplace(a);
      if (!Place(a, feet)) continue;
    }
    ApplyParams(a, false);
    if (a.requestPending_ && a.hasDestination_) SendTarget(a);
  }
  // With a dt of 0 the crowd stands still, yet the states below are still read.
  if (dt > 0) ironshift_nav_update(world_, dt);
  for (NavMeshAgent* ap : agents_) {
    NavMeshAgent& a = *ap;
    if (a.crowdIndex_ < 0) continue;
    Read(a);
    const dtCrowdAgent& ag = state_[static_cast<size_t>(a.crowdIndex_)];
    Vector3 at = V(ag.npos) + Vector3(0, a.baseOffset, 0);
    if (a.updatePosition && at != a.written_) {
      a.transform().SetPosition(at);
      a.written_ = a.transform().position();
    }
    if (a.updateRotation && dt > 0) Face(a, ag, dt);
    // Both are worked out afresh each time, so an agent that was pushed away or lost its target is
    // not held back by old limits.
    a.arrived_ = false;
    a.brakeSpeed_ = INFINITY;
    if (a.hasDestination_ && a.stoppingDistance > 0 && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
      float left = ag.toEnd - a.stoppingDistance;
      a.arrived_ = left <= 0;
      // The speed from which the agent can just stop in the distance left, v = sqrt(2 * a * d):
      // acceleration 8 with 1 left gives 4, and with 0.25 left gives 2. An infinite distance means
      // the end is not in sight yet, so no limit is set.
      if (std::isfinite(left)) a.brakeSpeed_ = std::sqrt(2 * std::max(0.f, a.acceleration) * std::max(0.f, left));
    }
    ApplyParams(a, false);
  }
}

float NavWorld::RemainingDistance(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return 0;
  uint64_t frame = Engine::Current().clock().frameCount;
  // The path query is costly, so its result is kept for the rest of the frame.
  if (a.remainingFrame_ == frame) return a.remaining_;
  const dtCrowdAgent* ag = CrowdAgent(a);
  float d;
  if (!ag || a.requestPending_) {
    // Nothing has been sent for this destination yet, so the straight line from the feet stands
    // in.
    d = glm::length(a.destination_ - (a.transform().position() - Vector3(0, a.baseOffset, 0)));
  } else if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
    // The path is not ready, so the straight line to the target sent is used.
    d = glm::length(a.sentTarget_ - V(ag->npos));
  } else {
    std::vector<Vector3> corners;
    d = 0;
    if (Path(V(ag->npos), a.sentTarget_, corners, nullptr)) {
      Vector3 at = V(ag->npos);
      for (const Vector3& c : corners) {
        // Adds up the legs from the agent through each corner: from the origin by (3, 0, 4) to (3,
        // 0, 10) is 5 + 6 = 11.
        d += glm::length(c - at);
        at = c;
      }
    }
  }
  a.remaining_ = d;
  a.remainingFrame_ = frame;
  return d;
}

// ---------------------------------------------------------------- queries

bool NavWorld::Nearest(Vector3 position, float maxDistance, Vector3& onMesh, dtPolyRef* refOut) const {
  if (!hasMesh_) return false;
  // A small box is tried first and the full reach only if that finds nothing; for 100 the reaches
  // are 2 and then 100.
  const float reaches[] = {2, maxDistance};
  for (float r : reaches) {
    // With a maxDistance below 2 the first box would be too wide and is skipped.
    if (r > maxDistance) continue;
    float out[3];
    // The vertical reach is at least 4, whatever the horizontal one.
    if (!ironshift_nav_nearest(world_, position.x, position.y, position.z, r, std::max(r, 4.f), r, out)) continue;
    Vector3 p = V(out);
    // The box extends beyond maxDistance at its corners and often upwards, so the true distance is
    // checked as well.
    if (glm::length(p - position) > maxDistance) continue;
    onMesh = p;
    // The module returns no polygon here; 1 merely marks that something was found.
    if (refOut) *refOut = 1;
    return true;
  }
  return false;
}

bool NavWorld::Path(Vector3 from, Vector3 to, std::vector<Vector3>& corners, bool* partial) const {
  corners.clear();
  Vector3 start, end;
  // Both ends are moved onto the mesh first, so the path may end well away from the point asked
  // for.
  if (!Nearest(from, kPlaceReach, start, nullptr) || !Nearest(to, kDestinationReach, end, nullptr)) return false;
  std::vector<float> out(kMaxCorners * 3 + 1);
  int n = ironshift_nav_path(world_, start.x, start.y, start.z, end.x, end.y, end.z, out.data(), kMaxCorners);
  if (n <= 0) return false;
  // Written only on success; after a false return the caller's flag is untouched and corners is
  // empty.
  if (partial) *partial = out[kMaxCorners * 3] != 0;
  for (int i = 0; i < n; ++i) corners.push_back(V(&out[static_cast<size_t>(i) * 3]));
  return true;
}

}  // namespace engine::detail

#endif  // __EMSCRIPTEN__
