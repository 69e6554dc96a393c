#include "engine/nav/detail/NavWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine::detail {

namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kFirstCapacity = 64;
// How far from the mesh an agent or a destination may be and still find its way onto it.
constexpr float kPlaceReach = 4;
constexpr float kDestinationReach = 100;
// A destination that moved less than this since it was handed over is not planned again.
constexpr float kReplanDistance = 0.1f;

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

int Log2(int v) {
  int r = 0;
  while ((1 << r) < v) ++r;
  return r;
}

}  // namespace

NavWorld::NavWorld() : query_(dtAllocNavMeshQuery()), crowd_(dtAllocCrowd()) {}

NavWorld::~NavWorld() {
  if (current_.valid()) current_.wait();
  for (auto& f : superseded_) f.wait();
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->world_ = nullptr;
  }
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// ---------------------------------------------------------------- baking

void NavWorld::StartBake(NavGeometry geometry, const NavMeshBuildSettings& settings) {
  if (current_.valid()) superseded_.push_back(std::move(current_));
  current_ =
      std::async(std::launch::async, [g = std::move(geometry), s = settings] { return BakeNavMesh(g, s); });
}

bool NavWorld::InstallFinished(bool wait) {
  // Bakes of scenes already left are dropped once they end; nobody waits for them.
  auto ready = [](std::future<NavBake>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  superseded_.erase(std::remove_if(superseded_.begin(), superseded_.end(), ready), superseded_.end());
  if (!current_.valid()) return false;
  if (wait) current_.wait();
  if (!ready(current_)) return false;
  try {
    Install(current_.get());
  } catch (const std::exception& e) {
    log::Error("navigation bake failed: ", e.what());
    Clear();
  }
  return true;
}

void NavWorld::Clear() {
  for (NavMeshAgent* a : agents_) Unplace(*a);
  capacity_ = 0;
  dtFreeCrowd(crowd_);
  crowd_ = dtAllocCrowd();
  dtFreeNavMesh(mesh_);
  mesh_ = nullptr;
  polygons_ = 0;
}

void NavWorld::Install(NavBake bake) {
  if (!bake.error.empty()) {
    log::Warning("navigation mesh not built: ", bake.error);
    Clear();
    return;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  dtVcopy(params.orig, bake.origin);
  params.tileWidth = bake.tileWidth;
  params.tileHeight = bake.tileWidth;
  int tileBits = Log2(NextPow2(bake.tilesX * bake.tilesY));
  int polyBits = std::min(22 - tileBits, Log2(NextPow2(std::max(1, bake.maxPolygonsPerTile))));
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  if (dtStatusFailed(mesh->init(&params))) {
    log::Error("navigation mesh could not be set up (", bake.tilesX, " x ", bake.tilesY, " tiles)");
    dtFreeNavMesh(mesh);
    Clear();
    return;
  }
  int polygons = 0;
  for (NavTile& t : bake.tiles) {
    if (dtStatusFailed(mesh->addTile(t.data.get(), t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      log::Warning("navigation tile ", t.x, ",", t.y, " could not be added");
      continue;
    }
    t.data.release();  // the mesh owns it now
    polygons += t.polygons;
  }
  for (NavMeshAgent* a : agents_) Unplace(*a);
  dtNavMesh* old = mesh_;
  mesh_ = mesh;
  query_->init(mesh_, kQueryNodes);
  InitCrowd(std::max(kFirstCapacity, NextPow2(static_cast<int>(agents_.size()))));
  dtFreeNavMesh(old);
  polygons_ = polygons;
  bakeSeconds_ = bake.seconds;
  for (NavMeshAgent* a : agents_) Place(*a, a->transform().position() - Vector3(0, a->baseOffset, 0));
}

void NavWorld::InitCrowd(int capacity) {
  capacity_ = capacity;
  crowd_->init(capacity_, maxAgentRadius_, mesh_);
}

// ---------------------------------------------------------------- agents

void NavWorld::Add(NavMeshAgent& a) {
  if (a.world_) return;
  a.world_ = this;
  agents_.push_back(&a);
  if (mesh_) Place(a, a.transform().position() - Vector3(0, a.baseOffset, 0));
}

void NavWorld::Remove(NavMeshAgent& a) {
  if (a.world_ != this) return;
  Unplace(a);
  a.world_ = nullptr;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

bool NavWorld::Place(NavMeshAgent& a, Vector3 at) {
  if (!mesh_ || a.crowdIndex_ >= 0) return a.crowdIndex_ >= 0;
  Vector3 on;
  if (!Nearest(at, kPlaceReach, on, nullptr)) return false;
  int placed = 0;
  for (NavMeshAgent* other : agents_) placed += other->crowdIndex_ >= 0;
  if (placed >= capacity_) {
    // Full: a bigger crowd, everyone put back where they stand.
    std::vector<NavMeshAgent*> back;
    for (NavMeshAgent* other : agents_)
      if (other->crowdIndex_ >= 0) {
        back.push_back(other);
        Unplace(*other);
      }
    InitCrowd(capacity_ * 2);
    for (NavMeshAgent* other : back)
      Place(*other, other->transform().position() - Vector3(0, other->baseOffset, 0));
  }
  dtCrowdAgentParams p{};
  p.radius = 0.5f;
  p.height = 2;
  a.crowdIndex_ = crowd_->addAgent(&on.x, &p);
  if (a.crowdIndex_ < 0) return false;
  ApplyParams(a, true);
  if (a.updatePosition) {
    a.transform().SetPosition(on + Vector3(0, a.baseOffset, 0));
    a.written_ = a.transform().position();
  }
  if (a.hasDestination_) a.requestPending_ = true;
  return true;
}

void NavWorld::Unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return;
  crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

void NavWorld::ApplyParams(NavMeshAgent& a, bool force) {
  if (a.crowdIndex_ < 0) return;
  float maxSpeed = a.isStopped || a.arrived_ ? 0.f : std::min(std::max(0.f, a.speed), a.brakeSpeed_);
  if (!force && maxSpeed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ &&
      a.radius == a.appliedRadius_ && a.height == a.appliedHeight_)
    return;
  a.appliedSpeed_ = maxSpeed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.05f, maxAgentRadius_);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(0.f, a.acceleration);
  p.maxSpeed = maxSpeed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

const dtCrowdAgent* NavWorld::CrowdAgent(const NavMeshAgent& a) const {
  return a.crowdIndex_ >= 0 ? crowd_->getAgent(a.crowdIndex_) : nullptr;
}

bool NavWorld::SendTarget(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return false;
  a.requestPending_ = false;
  Vector3 on;
  dtPolyRef ref = 0;
  if (!Nearest(a.destination_, kDestinationReach, on, &ref)) {
    if (!a.warnedFar_)  // once: a chaser asks again every frame
      log::Warning("NavMeshAgent on '", a.gameObject().name(), "': destination ", a.destination_,
                   " is nowhere near the navigation mesh");
    a.warnedFar_ = true;
    a.hasDestination_ = false;
    return false;
  }
  a.warnedFar_ = false;
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  bool underway = ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
                  ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                  ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
  if (!underway || glm::length(on - a.sentTarget_) >= kReplanDistance)
    crowd_->requestMoveTarget(a.crowdIndex_, ref, &on.x);
  a.sentTarget_ = on;
  return true;
}

bool NavWorld::SetDestination(NavMeshAgent& a, Vector3 target) {
  a.destination_ = target;
  a.hasDestination_ = true;
  a.arrived_ = false;
  a.brakeSpeed_ = INFINITY;
  a.requestPending_ = true;
  a.remainingFrame_ = ~0ull;
  if (!mesh_) return baking();  // goes once the bake is in use
  if (a.crowdIndex_ < 0 && !Place(a, a.transform().position() - Vector3(0, a.baseOffset, 0))) return false;
  ApplyParams(a, false);
  return SendTarget(a);
}

void NavWorld::ResetPath(NavMeshAgent& a) {
  a.hasDestination_ = false;
  a.requestPending_ = false;
  a.arrived_ = false;
  if (a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
}

bool NavWorld::Warp(NavMeshAgent& a, Vector3 position) {
  if (!mesh_) return false;
  Vector3 on;
  if (!Nearest(position, kPlaceReach, on, nullptr)) return false;
  Unplace(a);
  return Place(a, on);
}

void NavWorld::Face(NavMeshAgent& a, const dtCrowdAgent& ag, float dt) {
  Vector3 v(ag.vel[0], 0, ag.vel[2]);
  if (glm::length(v) < 0.1f) return;
  Transform& t = a.transform();
  Quaternion want = math::LookRotation(v);
  t.SetRotation(math::RotateTowards(t.rotation(), want, a.angularSpeed * dt));
}

float NavWorld::DistanceToEnd(const dtCrowdAgent& ag) const {
  if (ag.ncorners == 0) return 0;
  if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return INFINITY;  // the end is further on
  float d = 0;
  Vector3 at = V(ag.npos);
  for (int i = 0; i < ag.ncorners; ++i) {
    Vector3 c = V(&ag.cornerVerts[i * 3]);
    d += glm::length(c - at);
    at = c;
  }
  return d;
}

void NavWorld::Update(float dt) {
  if (!mesh_) return;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    Vector3 feet = a.transform().position() - Vector3(0, a.baseOffset, 0);
    if (a.crowdIndex_ < 0) {
      if (!Place(a, feet)) continue;
    } else if (a.updatePosition && glm::length(a.transform().position() - a.written_) > 1e-3f) {
      // Game code moved the object: the agent goes with it.
      Unplace(a);
      if (!Place(a, feet)) continue;
    }
    ApplyParams(a, false);
    if (a.requestPending_ && a.hasDestination_) SendTarget(a);
  }
  if (dt > 0) crowd_->update(dt, nullptr);
  for (NavMeshAgent* ap : agents_) {
    NavMeshAgent& a = *ap;
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) continue;
    Vector3 at = V(ag->npos) + Vector3(0, a.baseOffset, 0);
    if (a.updatePosition && at != a.written_) {
      a.transform().SetPosition(at);
      a.written_ = a.transform().position();
    }
    if (a.updateRotation && dt > 0) Face(a, *ag, dt);
    // With a stopping distance it brakes in time to stand that far short of the end.
    a.arrived_ = false;
    a.brakeSpeed_ = INFINITY;
    if (a.hasDestination_ && a.stoppingDistance > 0 && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      float left = DistanceToEnd(*ag) - a.stoppingDistance;
      a.arrived_ = left <= 0;
      if (std::isfinite(left))
        a.brakeSpeed_ = std::sqrt(2 * std::max(0.f, a.acceleration) * std::max(0.f, left));
    }
    ApplyParams(a, false);
  }
}

float NavWorld::RemainingDistance(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return 0;
  uint64_t frame = Engine::Current().clock().frameCount;
  if (a.remainingFrame_ == frame) return a.remaining_;
  const dtCrowdAgent* ag = CrowdAgent(a);
  float d;
  if (!ag || a.requestPending_) {
    d = glm::length(a.destination_ - (a.transform().position() - Vector3(0, a.baseOffset, 0)));
  } else if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
    d = glm::length(a.sentTarget_ - V(ag->npos));
  } else {
    float corners[kMaxCorners * 3];
    int n = 0;
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                             ag->corridor.getPathCount(), corners, nullptr, nullptr, &n, kMaxCorners);
    d = 0;
    Vector3 at = V(ag->npos);
    for (int i = 0; i < n; ++i) {
      Vector3 c = V(&corners[i * 3]);
      d += glm::length(c - at);
      at = c;
    }
  }
  a.remaining_ = d;
  a.remainingFrame_ = frame;
  return d;
}

// ---------------------------------------------------------------- queries

bool NavWorld::Nearest(Vector3 position, float maxDistance, Vector3& onMesh, dtPolyRef* refOut) const {
  if (!mesh_) return false;
  // Look close by first (cheap), then as far as allowed.
  const float reaches[] = {2, maxDistance};
  for (float r : reaches) {
    if (r > maxDistance) continue;
    float extents[3] = {r, std::max(r, 4.f), r};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&position.x, extents, &filter_, &ref, nearest)) || !ref)
      continue;
    Vector3 p = V(nearest);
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
  dtPolyRef startRef = 0, endRef = 0;
  if (!Nearest(from, kPlaceReach, start, &startRef) || !Nearest(to, kDestinationReach, end, &endRef))
    return false;
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys, &n, kMaxPathPolys);
  if (dtStatusFailed(status) || n == 0) return false;
  bool cut = polys[n - 1] != endRef;
  if (cut) query_->closestPointOnPoly(polys[n - 1], &end.x, &end.x, nullptr);
  if (partial) *partial = cut;
  float verts[kMaxCorners * 3];
  int count = 0;
  query_->findStraightPath(&start.x, &end.x, polys, n, verts, nullptr, nullptr, &count, kMaxCorners);
  for (int i = 0; i < count; ++i) corners.push_back(V(&verts[i * 3]));
  return count > 0;
}

}  // namespace engine::detail
