// Navigation of one engine context (Recast and Detour inside). When a scene has loaded it bakes a
// navigation mesh from the scene's NavMeshSource geometry on worker threads, so loading goes on;
// the mesh is put to use at the start of the first frame after the bake ends. Every frame it
// moves the agents by the frame's scaled time (none at time scale 0). Headless, or when told to
// wait for bakes (fixed-step runs), the first frame after the bake started waits for it instead:
// the frame the mesh arrives on must not hang on how fast the worker threads were.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"

namespace engine {

namespace detail {
class NavWorld;
}

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // the walkable area keeps this far from walls
  float agentHeight = 2;       // headroom needed to walk somewhere
  float agentMaxClimb = 0.4f;  // steps up to this height are walked up
  float agentMaxSlope = 45;    // degrees
  float cellSize = 0.3f;       // horizontal resolution, metres
  float cellHeight = 0.2f;     // vertical resolution, metres
  int tileSize = 64;           // cells along a tile's side; tiles bake in parallel
  int threads = 0;             // bake threads; 0: one per core, up to 8
};

class NavigationSystem final : public EngineSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  void BeforeUpdate() override;
  void SceneLoaded(int buildIndex) override;

  // Bakes again from the sources now in the scene, in the background.
  void Bake();
  // Blocks until the bake in flight is done and in use; true when there is a mesh.
  bool WaitForBake();
  bool baking() const;
  bool hasNavMesh() const;
  // Every bake is put to use on the first frame after it started, waiting for it if need be, so
  // that runs with a fixed frame time repeat frame for frame. Always so in a headless engine.
  void SetWaitForBakes(bool wait) { waitForBakes_ = wait; }
  bool waitsForBakes() const;
  int polygonCount() const;
  // Seconds the last installed bake took on its worker threads.
  double lastBakeSeconds() const;

  const NavMeshBuildSettings& settings() const { return settings_; }
  void SetSettings(const NavMeshBuildSettings& s) { settings_ = s; }

  // Moves the agents by `dt` seconds (the frame does this by itself).
  void Update(float dt);
  // The point of the mesh closest to `position` within maxDistance.
  bool SamplePosition(Vector3 position, float maxDistance, Vector3& onMesh) const;
  // Corners of the shortest path; a destination that cannot be reached gives the path to the
  // closest point that can (partial). False when either end is far from the mesh.
  bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners, bool* partial = nullptr) const;

  detail::NavWorld& world() { return *world_; }

 private:
  NavMeshBuildSettings settings_;
  bool waitForBakes_ = false;
  std::unique_ptr<detail::NavWorld> world_;
};

}  // namespace engine
