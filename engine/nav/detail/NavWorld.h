// Engine-internal: the Detour mesh, queries and crowd behind NavigationSystem, and the bakes in
// flight. Only engine/nav sources include this header (it pulls in Detour).
#pragma once

#ifdef __EMSCRIPTEN__
// The browser build's navigation runs in a WebAssembly module of its own (engine/nav/web).
#include "engine/nav/web/NavWorldWeb.h"
#else

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <future>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavMeshBaker.h"

namespace engine::detail {

class NavWorld {
 public:
  NavWorld();
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  void StartBake(NavGeometry geometry, const NavMeshBuildSettings& settings);
  // Puts a finished bake to use (waiting for it if asked); true when one was installed.
  bool InstallFinished(bool wait);
  void Clear();
  bool baking() const { return current_.valid(); }
  bool hasMesh() const { return mesh_ != nullptr; }
  int polygonCount() const { return polygons_; }
  double lastBakeSeconds() const { return bakeSeconds_; }
  dtNavMesh* mesh() { return mesh_; }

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
  void Install(NavBake bake);
  void InitCrowd(int capacity);
  bool Place(NavMeshAgent& a, Vector3 at);
  void Unplace(NavMeshAgent& a);
  bool SendTarget(NavMeshAgent& a);
  void ApplyParams(NavMeshAgent& a, bool force);
  void Face(NavMeshAgent& a, const dtCrowdAgent& ag, float dt);
  float DistanceToEnd(
      const dtCrowdAgent& ag) const;  // along the corners; infinite if the end is not among them

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  dtQueryFilter filter_;
  int capacity_ = 0;
  int polygons_ = 0;
  double bakeSeconds_ = 0;
  float maxAgentRadius_ = 2;
  std::vector<NavMeshAgent*> agents_;
  std::future<NavBake> current_;
  std::vector<std::future<NavBake>> superseded_;  // bakes nobody waits for any more
};

}  // namespace engine::detail

#endif  // __EMSCRIPTEN__
