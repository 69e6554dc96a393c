// Engine-internal, browser build: the navigation world of engine/nav/detail/NavWorld.h with the
// same interface, over the page's navigation module (web/nav.js, on Recast/Detour's WebAssembly
// build from npm). Each agent's crowd state is copied back every frame into a small record with
// the fields the agent reads.
#pragma once

#ifdef __EMSCRIPTEN__

#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

// Detour's crowd states, as the module reports them.
enum WebCrowdTargetState {
  DT_CROWDAGENT_TARGET_NONE = 0,
  DT_CROWDAGENT_TARGET_FAILED,
  DT_CROWDAGENT_TARGET_VALID,
  DT_CROWDAGENT_TARGET_REQUESTING,
  DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE,
  DT_CROWDAGENT_TARGET_WAITING_FOR_PATH,
  DT_CROWDAGENT_TARGET_VELOCITY,
};
enum WebCrowdAgentState { DT_CROWDAGENT_STATE_INVALID = 0, DT_CROWDAGENT_STATE_WALKING, DT_CROWDAGENT_STATE_OFFMESH };

// What the agent reads of its crowd agent.
struct dtCrowdAgent {
  float npos[3] = {0, 0, 0};
  float vel[3] = {0, 0, 0};
  int targetState = DT_CROWDAGENT_TARGET_NONE;
  int state = DT_CROWDAGENT_STATE_INVALID;
  bool partial = false;
  float toEnd = 0;  // along the corners to the path's end; infinite when the end is further on
};
class dtNavMesh;
using dtPolyRef = uint64_t;

namespace engine::detail {

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z world positions
  std::vector<int> triangles;   // index triples; fronts face where cross(b - a, c - a) points
};

class NavWorld {
 public:
  NavWorld();
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // The module bakes at once (the page has one thread); the result is in use from the next
  // InstallFinished, as a background bake's would be.
  void StartBake(NavGeometry geometry, const NavMeshBuildSettings& settings);
  bool InstallFinished(bool wait);
  void Clear();
  bool baking() const { return pending_; }
  bool hasMesh() const { return hasMesh_; }
  int polygonCount() const { return polygons_; }
  double lastBakeSeconds() const { return bakeSeconds_; }
  dtNavMesh* mesh() { return nullptr; }  // Detour's mesh lives in the module

  void Add(NavMeshAgent& a);
  void Remove(NavMeshAgent& a);
  void Update(float dt);

  bool SetDestination(NavMeshAgent& a, Vector3 target);
  void ResetPath(NavMeshAgent& a);
  bool Warp(NavMeshAgent& a, Vector3 position);
  float RemainingDistance(const NavMeshAgent& a) const;
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& a) const;

  bool Nearest(Vector3 position, float maxDistance, Vector3& onMesh, dtPolyRef* ref) const;
  bool Path(Vector3 from, Vector3 to, std::vector<Vector3>& corners, bool* partial) const;

 private:
  bool Place(NavMeshAgent& a, Vector3 at);
  void Unplace(NavMeshAgent& a);
  bool SendTarget(NavMeshAgent& a);
  void ApplyParams(NavMeshAgent& a, bool force);
  void Face(NavMeshAgent& a, const dtCrowdAgent& ag, float dt);
  void Read(NavMeshAgent& a);

  int world_ = 0;  // the module's handle of this world
  bool hasMesh_ = false;
  bool pending_ = false;
  int pendingPolygons_ = 0;
  double pendingSeconds_ = 0;
  std::string pendingError_;
  int polygons_ = 0;
  double bakeSeconds_ = 0;
  float maxAgentRadius_ = 2;
  std::vector<NavMeshAgent*> agents_;
  std::vector<dtCrowdAgent> state_;  // by crowd index
};

}  // namespace engine::detail

#endif  // __EMSCRIPTEN__
