// The native navigation backend: Recast bakes on worker threads (NavMeshBaker), Detour's mesh,
// queries and crowd linked in. The agent rules are NavWorld's.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/log/Log.h"
#include "engine/nav/detail/NavBackend.h"
#include "engine/nav/detail/NavMeshBaker.h"

namespace engine::detail {

namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }

// Smallest power of two not below v: 15 gives 16, 16 stays 16, and 0 gives 1.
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

// Sums the legs from `from` through n packed xyz corners. From (0, 0, 0) through (3, 0, 0) and (3,
// 0, 4) it gives 3 + 4 = 7; no corners give 0.
float Length(const float* from, const float* corners, int n) {
  float d = 0;
  Vector3 at = V(from);
  for (int i = 0; i < n; ++i) {
    Vector3 c = V(&corners[i * 3]);
    d += glm::length(c - at);
    at = c;
  }
  return d;
}

// Owns the mesh, one query and one crowd, while bakes run on threads of their own and return their
// results through futures. StartBake launches a bake, InstallFinished swaps its mesh in, and agent
// and path calls work on that mesh. Query and crowd hold pointers to the mesh, so code that
// replaces or frees it has to deal with them too.
class DetourBackend final : public NavBackend {
 public:
  DetourBackend() : query_(dtAllocNavMeshQuery()), crowd_(dtAllocCrowd()) {}
  ~DetourBackend() override {
    if (current_.valid()) current_.wait();
    for (auto& f : superseded_) f.wait();
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
  }

  void StartBake(NavGeometry geometry, const NavMeshBuildSettings& settings) override {
    // Overwriting a std::async future blocks until its task ends, so the older bake is moved aside
    // instead.
    if (current_.valid()) superseded_.push_back(std::move(current_));
    current_ = std::async(std::launch::async,
                          [g = std::move(geometry), s = settings] { return BakeNavMesh(g, s); });
  }

  bool baking() const override { return current_.valid(); }

  NavInstall InstallFinished(bool wait, int crowdCapacity, float maxAgentRadius) override {
    // Bakes of scenes already left are dropped once they end; nobody waits for them.
    auto ready = [](std::future<NavBake>& f) {
      return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    // Only finished futures are erased, since destroying an unfinished one would block.
    superseded_.erase(std::remove_if(superseded_.begin(), superseded_.end(), ready), superseded_.end());
    if (!current_.valid()) return NavInstall::Nothing;
    if (wait) current_.wait();
    if (!ready(current_)) return NavInstall::Nothing;
    try {
      // get() rethrows what the bake threw and leaves current_ invalid, so baking() is false
      // afterwards even on failure.
      return Install(current_.get(), crowdCapacity, maxAgentRadius);
    } catch (const std::exception& e) {
      log::Error("navigation bake failed: ", e.what());
      Clear();
      return NavInstall::NoMesh;
    }
  }

  // The crowd is replaced, not just emptied, because it points to the mesh about to be freed.
  // Capacity 0 marks the new crowd as not set up until ResetCrowd. Running bakes go on.
  void Clear() override {
    capacity_ = 0;
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    dtFreeNavMesh(mesh_);
    mesh_ = nullptr;
    polygons_ = 0;
  }

  bool hasMesh() const override { return mesh_ != nullptr; }
  int polygonCount() const override { return polygons_; }
  double lastBakeSeconds() const override { return bakeSeconds_; }
  dtNavMesh* detourMesh() override { return mesh_; }

  int crowdCapacity() const override { return capacity_; }

  void ResetCrowd(int capacity, float maxAgentRadius) override {
    capacity_ = capacity;
    // init drops the agents the crowd had, so their indices are void and they have to be added
    // again.
    crowd_->init(capacity_, maxAgentRadius, mesh_);
  }

  // Starts the agent with a default size and zero speed; SetParams supplies the real values.
  // Returns -1 when the crowd is full.
  int AddAgent(Vector3 on) override {
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2;
    return crowd_->addAgent(&on.x, &p);
  }

  void RemoveAgent(int index) override { crowd_->removeAgent(index); }

  void SetParams(int index, const NavAgentParams& a) override {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.maxAcceleration;
    p.maxSpeed = a.maxSpeed;
    p.collisionQueryRange = a.collisionQueryRange;
    p.pathOptimizationRange = a.pathOptimizationRange;
    p.separationWeight = a.separationWeight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    crowd_->updateAgentParameters(index, &p);
  }

  void RequestMove(int index, NavPolyRef ref, Vector3 target) override {
    crowd_->requestMoveTarget(index, static_cast<dtPolyRef>(ref), &target.x);
  }

  void ResetMove(int index) override { crowd_->resetMoveTarget(index); }

  void Step(float dt) override { crowd_->update(dt, nullptr); }

  void Read(int index, NavAgentState& out) const override {
    const dtCrowdAgent* ag = crowd_->getAgent(index);
    out.position = V(ag->npos);
    out.velocity = V(ag->vel);
    // A plain cast, so NavTarget has to give its values the same numbers as Detour's target
    // states.
    out.target = static_cast<NavTarget>(ag->targetState);
    out.walking = ag->state == DT_CROWDAGENT_STATE_WALKING;
    out.partial = ag->partial;
    out.cornerCount = std::min(ag->ncorners, NavAgentState::kMaxCorners);
    for (int i = 0; i < out.cornerCount; ++i) out.corners[i] = V(&ag->cornerVerts[i * 3]);
    // If the corner list was cut to kMaxCorners, the last one kept lacks the end flag and this is
    // false.
    out.endInCorners = out.cornerCount > 0 && (ag->cornerFlags[out.cornerCount - 1] & DT_STRAIGHTPATH_END);
  }

  float CorridorLength(int index, Vector3) const override {
    const dtCrowdAgent* ag = crowd_->getAgent(index);
    float corners[kMaxCorners * 3];
    int n = 0;
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                             ag->corridor.getPathCount(), corners, nullptr, nullptr, &n, kMaxCorners);
    return Length(ag->npos, corners, n);
  }

  bool NearestPoly(Vector3 position, Vector3 halfExtents, Vector3& onMesh, NavPolyRef& ref) const override {
    if (!mesh_) return false;
    dtPolyRef r = 0;
    float nearest[3];
    // Detour reports success with reference 0 when the box holds no polygon, so both are tested.
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter_, &r, nearest)) || !r)
      return false;
    onMesh = V(nearest);
    ref = r;
    return true;
  }

  bool Path(Vector3 start, NavPolyRef startRef, Vector3 end, NavPolyRef endRef, std::vector<Vector3>& corners,
            bool& partial) const override {
    dtPolyRef polys[kMaxPathPolys];
    int n = 0;
    dtStatus status = query_->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), &start.x,
                                       &end.x, &filter_, polys, &n, kMaxPathPolys);
    if (dtStatusFailed(status) || n == 0) return false;
    // An unreachable end gives a corridor to the polygon nearest to it. If the corridor stops in
    // polygon 9 but endRef is 12, the path is partial and the end moves to the closest point on 9,
    // where the corridor can lead.
    partial = polys[n - 1] != static_cast<dtPolyRef>(endRef);
    if (partial) query_->closestPointOnPoly(polys[n - 1], &end.x, &end.x, nullptr);
    float verts[kMaxCorners * 3];
    int count = 0;
    query_->findStraightPath(&start.x, &end.x, polys, n, verts, nullptr, nullptr, &count, kMaxCorners);
    for (int i = 0; i < count; ++i) corners.push_back(V(&verts[i * 3]));
    return count > 0;
  }

 private:
  NavInstall Install(NavBake bake, int crowdCapacity, float maxAgentRadius) {
    if (!bake.error.empty()) {
      log::Warning("navigation mesh not built: ", bake.error);
      Clear();
      return NavInstall::NoMesh;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    dtVcopy(params.orig, bake.origin);
    params.tileWidth = bake.tileWidth;
    params.tileHeight = bake.tileWidth;
    // Tile and polygon numbers share 22 bits, because Detour's 32-bit references need the other 10
    // for a salt. 5 x 3 tiles round up to 16, taking 4 bits and leaving up to 18; 300 polygons
    // round up to 512, taking 9.
    int tileBits = Log2(NextPow2(bake.tilesX * bake.tilesY));
    int polyBits = std::min(22 - tileBits, Log2(NextPow2(std::max(1, bake.maxPolygonsPerTile))));
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (dtStatusFailed(mesh->init(&params))) {
      log::Error("navigation mesh could not be set up (", bake.tilesX, " x ", bake.tilesY, " tiles)");
      dtFreeNavMesh(mesh);
      Clear();
      return NavInstall::NoMesh;
    }
    int polygons = 0;
    for (NavTile& t : bake.tiles) {
      // Ownership passes only on success; a refused tile stays with the bake and leaves a gap in
      // the mesh.
      if (dtStatusFailed(mesh->addTile(t.data.get(), t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        log::Warning("navigation tile ", t.x, ",", t.y, " could not be added");
        continue;
      }
      t.data.release();  // the mesh owns it now
      polygons += t.polygons;
    }
    dtNavMesh* old = mesh_;
    mesh_ = mesh;
    query_->init(mesh_, kQueryNodes);
    ResetCrowd(crowdCapacity, maxAgentRadius);
    // The old mesh goes last, once query and crowd no longer point to it.
    dtFreeNavMesh(old);
    polygons_ = polygons;
    bakeSeconds_ = bake.seconds;
    return NavInstall::Mesh;
  }

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  dtQueryFilter filter_;
  int capacity_ = 0;
  int polygons_ = 0;
  double bakeSeconds_ = 0;
  std::future<NavBake> current_;
  std::vector<std::future<NavBake>> superseded_;  // bakes nobody waits for any more
};

}  // namespace

std::unique_ptr<NavBackend> MakeNavBackend() { return std::make_unique<DetourBackend>(); }

}  // namespace engine::detail
