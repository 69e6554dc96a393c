// Engine-internal: the navigation world behind NavigationSystem — the agents and the rules they
// walk by (placing, replanning, braking before the end, facing, remaining distance), over the
// backend of the build (NavBackend.h: Detour linked in, or the browser page's module). The rules
// live only here, so the two builds cannot drift apart.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavBackend.h"

namespace engine::detail {

class NavWorld {
 public:
  NavWorld();
  explicit NavWorld(std::unique_ptr<NavBackend> backend);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  void StartBake(NavGeometry geometry, const NavMeshBuildSettings& settings);
  // Puts a finished bake to use (waiting for it if asked); true when one was installed.
  bool InstallFinished(bool wait);
  void Clear();
  bool baking() const { return backend_->baking(); }
  bool hasMesh() const { return backend_->hasMesh(); }
  int polygonCount() const { return backend_->polygonCount(); }
  double lastBakeSeconds() const { return backend_->lastBakeSeconds(); }
  dtNavMesh* mesh() { return backend_->detourMesh(); }

  void Add(NavMeshAgent& a);
  void Remove(NavMeshAgent& a);
  void Update(float dt);

  bool SetDestination(NavMeshAgent& a, Vector3 target);
  void ResetPath(NavMeshAgent& a);
  bool Warp(NavMeshAgent& a, Vector3 position);
  float RemainingDistance(const NavMeshAgent& a) const;
  // The agent's crowd state as last read; null while it is not on the mesh.
  const NavAgentState* CrowdAgent(const NavMeshAgent& a) const;

  bool Nearest(Vector3 position, float maxDistance, Vector3& onMesh, NavPolyRef* ref) const;
  bool Path(Vector3 from, Vector3 to, std::vector<Vector3>& corners, bool* partial) const;

 private:
  bool Place(NavMeshAgent& a, Vector3 at);
  void Unplace(NavMeshAgent& a);
  void Forget();  // the backend's crowd is gone: nobody is in it
  bool SendTarget(NavMeshAgent& a);
  void ApplyParams(NavMeshAgent& a, bool force);
  void Read(NavMeshAgent& a);
  void Face(NavMeshAgent& a, const NavAgentState& s, float dt);

  std::unique_ptr<NavBackend> backend_;
  float maxAgentRadius_ = 2;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavAgentState> state_;  // by crowd index
};

}  // namespace engine::detail
