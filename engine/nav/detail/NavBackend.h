// Engine-internal: what the navigation world (NavWorld, which holds the agent rules) asks of the
// library doing the work — Recast and Detour linked in (DetourBackend) or, in the browser build,
// the page's WebAssembly module of them (engine/nav/web/WebBackend). Plain values only: no
// backend type reaches the rules, so both builds run the same rules.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavigationSystem.h"

class dtNavMesh;

namespace engine::detail {

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z world positions
  std::vector<int> triangles;   // index triples; fronts face where cross(b - a, c - a) points
};

using NavPolyRef = uint64_t;

// A crowd agent's move request, in Detour's order.
enum class NavTarget { None, Failed, Valid, Requesting, WaitingForQueue, WaitingForPath, Velocity };

// What the rules read of a crowd agent; the world copies it after every change it makes.
struct NavAgentState {
  Vector3 position{0};  // on the mesh
  Vector3 velocity{0};
  NavTarget target = NavTarget::None;
  bool walking = false;  // on the mesh (not invalid, not on an off-mesh link)
  bool partial = false;  // its path ends short of the target
  // The next corners of its path, which the crowd steers by; the last may be the path's end.
  static constexpr int kMaxCorners = 4;
  int cornerCount = 0;
  Vector3 corners[kMaxCorners];
  bool endInCorners = false;
};

// A crowd agent's parameters, as the rules set them.
struct NavAgentParams {
  float radius = 0.5f;
  float height = 2;
  float maxAcceleration = 0;
  float maxSpeed = 0;
  float collisionQueryRange = 6;
  float pathOptimizationRange = 15;
  float separationWeight = 2;
};

// What InstallFinished did.
enum class NavInstall {
  Nothing,  // no bake had finished
  Mesh,     // a new mesh is in use with a new, empty crowd
  NoMesh,   // the bake gave nothing walkable (logged); no mesh any more
};

class NavBackend {
 public:
  virtual ~NavBackend() = default;

  // ---- baking
  virtual void StartBake(NavGeometry geometry, const NavMeshBuildSettings& settings) = 0;
  virtual bool baking() const = 0;
  // Puts a finished bake to use (waiting for it if asked), its crowd made for this many agents.
  virtual NavInstall InstallFinished(bool wait, int crowdCapacity, float maxAgentRadius) = 0;
  // No mesh and no crowd any more.
  virtual void Clear() = 0;
  virtual bool hasMesh() const = 0;
  virtual int polygonCount() const = 0;
  virtual double lastBakeSeconds() const = 0;
  virtual dtNavMesh* detourMesh() { return nullptr; }  // only where Detour is linked in

  // ---- the crowd (only while there is a mesh)
  virtual int crowdCapacity() const = 0;
  // A new, empty crowd for this many agents (every index given out before is void).
  virtual void ResetCrowd(int capacity, float maxAgentRadius) = 0;
  virtual int AddAgent(Vector3 onMesh) = 0;  // its index, or -1
  virtual void RemoveAgent(int index) = 0;
  virtual void SetParams(int index, const NavAgentParams& p) = 0;
  virtual void RequestMove(int index, NavPolyRef ref, Vector3 target) = 0;
  virtual void ResetMove(int index) = 0;
  virtual void Step(float dt) = 0;
  virtual void Read(int index, NavAgentState& out) const = 0;
  // Along the agent's corridor (the whole path the crowd follows) from where it stands to the
  // corridor's end; target is the point last handed to RequestMove.
  virtual float CorridorLength(int index, Vector3 target) const = 0;

  // ---- queries
  virtual bool NearestPoly(Vector3 position, Vector3 halfExtents, Vector3& onMesh, NavPolyRef& ref) const = 0;
  // Corners from start (on startRef) towards end (on endRef); a path that cannot reach endRef
  // ends at the closest point of the last polygon it reaches, and says so in partial.
  virtual bool Path(Vector3 start, NavPolyRef startRef, Vector3 end, NavPolyRef endRef,
                    std::vector<Vector3>& corners, bool& partial) const = 0;
};

// The backend of this build.
std::unique_ptr<NavBackend> MakeNavBackend();

}  // namespace engine::detail
