// Engine-internal: turns a triangle soup into Detour tile data with Recast. Touches nothing but its
// arguments, so it runs on worker threads while the game goes on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavigationSystem.h"
#include "engine/nav/detail/NavBackend.h"

namespace engine::detail {

struct NavTile {
  int x = 0, y = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, nullptr};  // Detour's allocation
  int size = 0;
  int polygons = 0;
};

struct NavBake {
  std::vector<NavTile> tiles;  // non-empty tiles in row order
  float origin[3] = {0, 0, 0};
  float tileWidth = 0;
  int tilesX = 0, tilesY = 0;
  int maxPolygonsPerTile = 0;
  double seconds = 0;
  std::string error;  // set when nothing could be baked
};

NavBake BakeNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

}  // namespace engine::detail
