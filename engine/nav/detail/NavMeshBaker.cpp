/*
 * Cuts a triangle soup into square tiles on the x/z plane and turns each one into Detour tile data
 * through Recast's stages, from voxels to regions, contours and polygons. BakeNavMesh checks the
 * input, fills one Grid and sorts the triangles into it. Then the calling thread and its helpers
 * run BuildTile on one tile after another. The Grid has no lock, so it must be complete before the
 * first thread starts and stay unchanged until the last one ends. Tiles that come back without
 * data are dropped when the results are gathered.
 */
#include "engine/nav/detail/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine::detail {

namespace {

// Detour's query filters pass over polygons whose flags match none of the included bits, so a
// polygon left at 0 cannot be walked.
constexpr unsigned short kWalkFlag = 1;

// Read by all bake threads at once. g and s point at the caller's arguments, so a Grid must not
// outlive the BakeNavMesh call that filled it.
struct Grid {
  const NavGeometry* g = nullptr;
  const NavMeshBuildSettings* s = nullptr;
  float bmin[3], bmax[3];
  int tilesX = 0, tilesY = 0;
  float tileWidth = 0;
  // In cells, added on each side of a tile.
  int border = 0;
  std::vector<std::vector<int>> tileTriangles;  // triangle numbers overlapping each tile
};

// Owners for Recast's intermediate structures, freed however a tile build ends.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* mesh = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  // Recast's free functions accept null, so a build that stops halfway needs no special case.
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(mesh);
    rcFreePolyMeshDetail(detail);
  }
};

rcConfig TileConfig(const Grid& grid, int tx, int ty) {
  const NavMeshBuildSettings& s = *grid.s;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or more
  // able than the real one. With cells 0.25 wide and 0.2 high, a height of 1.9 gives 10 cells, a
  // climb of 0.5 gives 2 and a radius of 0.6 gives 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // 12 world units expressed in cells: 48 at a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Both areas count cells, so their size in the world changes with cellSize: at 0.25, 64 cells
  // are 4 square units and 400 are 25.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = grid.border;
  cfg.width = cfg.tileSize + 2 * cfg.borderSize;
  cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // The box reaches past the tile by the border on each side in x and z. With a tile width of 16,
  // a border of 5 and cells of 0.25, tile 1 spans 14.75 to 33.25 from the origin. Height is not
  // tiled, so y takes the full range of the level.
  cfg.bmin[0] = grid.bmin[0] + tx * grid.tileWidth - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = grid.bmin[1];
  cfg.bmin[2] = grid.bmin[2] + ty * grid.tileWidth - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = grid.bmin[0] + (tx + 1) * grid.tileWidth + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = grid.bmax[1];
  cfg.bmax[2] = grid.bmin[2] + (ty + 1) * grid.tileWidth + cfg.borderSize * cfg.cs;
  return cfg;
}

// Runs on several threads at once and writes only its own result. Each early return hands back a
// tile with coordinates but no data, so a failed stage leaves that tile out of the bake without
// stopping the others.
NavTile BuildTile(const Grid& grid, int tx, int ty) {
  NavTile tile;
  tile.x = tx;
  tile.y = ty;
  const std::vector<int>& mine = grid.tileTriangles[static_cast<size_t>(ty * grid.tilesX + tx)];
  if (mine.empty()) return tile;
  const NavMeshBuildSettings& s = *grid.s;
  const NavGeometry& g = *grid.g;
  rcContext ctx(false);
  rcConfig cfg = TileConfig(grid, tx, ty);
  RecastParts r;

  r.solid = rcAllocHeightfield();
  if (!r.solid ||
      !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return tile;
  // Only the index triples are copied. They still refer to the full vertex array, so nothing has
  // to be renumbered.
  std::vector<int> tris;
  tris.reserve(mine.size() * 3);
  for (int t : mine) tris.insert(tris.end(), g.triangles.begin() + 3 * t, g.triangles.begin() + 3 * t + 3);
  const int ntris = static_cast<int>(mine.size());
  const int nverts = static_cast<int>(g.vertices.size() / 3);
  // Zero is Recast's null area. Marking changes only triangles within the slope limit; the steep
  // ones are rasterized all the same and still act as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nverts, tris.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, tris.data(), areas.data(), ntris, *r.solid,
                            cfg.walkableClimb))
    return tile;
  // The order matters: this filter makes low steps walkable again and would undo the ledge
  // filter's work if it ran after it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

  r.compact = rcAllocCompactHeightfield();
  if (!r.compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact))
    return tile;
  // Freed early because several tiles are built at once and the voxels are large. The pointer is
  // cleared so that RecastParts does not free it a second time.
  rcFreeHeightField(r.solid);
  r.solid = nullptr;
  // Pulls the walkable area in by the agent's radius, so that later the agent can be treated as a
  // point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact)) return tile;
  // The region step floods outwards along these distances, so it cannot run before them.
  if (!rcBuildDistanceField(&ctx, *r.compact)) return tile;
  if (!rcBuildRegions(&ctx, *r.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return tile;

  r.contours = rcAllocContourSet();
  if (!r.contours ||
      !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours))
    return tile;
  if (r.contours->nconts == 0) return tile;
  r.mesh = rcAllocPolyMesh();
  if (!r.mesh || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.mesh)) return tile;
  r.detail = rcAllocPolyMeshDetail();
  if (!r.detail || !rcBuildPolyMeshDetail(&ctx, *r.mesh, *r.compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *r.detail))
    return tile;
  if (r.mesh->npolys == 0) return tile;
  // Recast leaves the flags for the caller to fill in.
  for (int i = 0; i < r.mesh->npolys; ++i)
    r.mesh->flags[i] = r.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = r.mesh->verts;
  p.vertCount = r.mesh->nverts;
  p.polys = r.mesh->polys;
  p.polyAreas = r.mesh->areas;
  p.polyFlags = r.mesh->flags;
  p.polyCount = r.mesh->npolys;
  p.nvp = r.mesh->nvp;
  p.detailMeshes = r.detail->meshes;
  p.detailVerts = r.detail->verts;
  p.detailVertsCount = r.detail->nverts;
  p.detailTris = r.detail->tris;
  p.detailTriCount = r.detail->ntris;
  // World units here, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  p.tileX = tx;
  p.tileY = ty;
  p.tileLayer = 0;
  // Recast has already taken the border off the mesh bounds, so neighbouring tiles meet edge to
  // edge.
  rcVcopy(p.bmin, r.mesh->bmin);
  rcVcopy(p.bmax, r.mesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return tile;
  // Detour allocated the block, so it has to go back through dtFree and not delete.
  tile.data = std::unique_ptr<unsigned char, void (*)(void*)>(data, dtFree);
  tile.size = size;
  tile.polygons = r.mesh->npolys;
  return tile;
}

}  // namespace

// Blocks until all tiles are done. A result carries either tiles or an error text; when the input
// is refused, the other fields keep their defaults.
NavBake BakeNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
  auto started = std::chrono::steady_clock::now();
  NavBake out;
  const int nverts = static_cast<int>(geometry.vertices.size() / 3);
  const int ntris = static_cast<int>(geometry.triangles.size() / 3);
  if (ntris == 0 || nverts == 0) {
    out.error = "no level geometry to bake from";
    return out;
  }
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileSize < 8) {
    out.error = "bad bake settings (cell size, cell height, tile size)";
    return out;
  }
  Grid grid;
  grid.g = &geometry;
  grid.s = &settings;
  rcCalcBounds(geometry.vertices.data(), nverts, grid.bmin, grid.bmax);
  int gw = 0, gh = 0;
  rcCalcGridSize(grid.bmin, grid.bmax, settings.cellSize, &gw, &gh);
  // Rounds up: 130 cells at a tile size of 64 give (130 + 63) / 64 = 3 tiles. The max keeps one
  // tile for a level thinner than a cell.
  grid.tilesX = std::max(1, (gw + settings.tileSize - 1) / settings.tileSize);
  grid.tilesY = std::max(1, (gh + settings.tileSize - 1) / settings.tileSize);
  grid.tileWidth = settings.tileSize * settings.cellSize;
  // The radius in cells plus a margin, so that erosion near a tile's edge sees the same
  // surroundings as in the next tile. A radius of 0.5 with cells of 0.25 gives 2 + 3 = 5.
  grid.border = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3;
  if (grid.tilesX * grid.tilesY > (1 << 14)) {
    out.error = "level too large for the tile size";
    return out;
  }

  // Sort the triangles into the tiles they overlap (border included).
  grid.tileTriangles.resize(static_cast<size_t>(grid.tilesX * grid.tilesY));
  const float pad = grid.border * settings.cellSize;
  for (int t = 0; t < ntris; ++t) {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      int v = geometry.triangles[static_cast<size_t>(3 * t + k)];
      // A triangle with an index out of range is left out, and the rest of the level still bakes.
      if (v < 0 || v >= nverts) {
        valid = false;
        break;
      }
      const float* p = &geometry.vertices[static_cast<size_t>(3 * v)];
      lo[0] = std::min(lo[0], p[0]), hi[0] = std::max(hi[0], p[0]);
      lo[1] = std::min(lo[1], p[2]), hi[1] = std::max(hi[1], p[2]);
    }
    if (!valid) continue;
    // With a tile width of 16 and a pad of 1.25, a triangle from 17 to 18 lies inside tile 1, yet
    // floor(15.75 / 16) = 0 and floor(19.25 / 16) = 1 put it in tile 0 too, whose border it
    // touches. Clamping is needed because the pad reaches past the outermost tiles.
    int x0 = std::clamp(static_cast<int>(std::floor((lo[0] - pad - grid.bmin[0]) / grid.tileWidth)), 0,
                        grid.tilesX - 1);
    int x1 = std::clamp(static_cast<int>(std::floor((hi[0] + pad - grid.bmin[0]) / grid.tileWidth)), 0,
                        grid.tilesX - 1);
    int y0 = std::clamp(static_cast<int>(std::floor((lo[1] - pad - grid.bmin[2]) / grid.tileWidth)), 0,
                        grid.tilesY - 1);
    int y1 = std::clamp(static_cast<int>(std::floor((hi[1] + pad - grid.bmin[2]) / grid.tileWidth)), 0,
                        grid.tilesY - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        grid.tileTriangles[static_cast<size_t>(y * grid.tilesX + x)].push_back(t);
  }

  // Tiles are independent: hand them out to a few threads. The result is the same whatever the
  // order, since each tile lands in its own slot.
  const int count = grid.tilesX * grid.tilesY;
  std::vector<NavTile> tiles(static_cast<size_t>(count));
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
  int threads = settings.threads > 0
                    ? settings.threads
                    : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  threads = std::clamp(threads, 1, count);
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one thread, and a slow tile holds up only the thread
    // that took it. With 3 tiles per row, index 7 is x = 1, y = 2.
    for (int i = next++; i < count; i = next++)
      tiles[static_cast<size_t>(i)] = BuildTile(grid, i % grid.tilesX, i / grid.tilesX);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread does a share of the work itself.
  for (int i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  // The lambda holds references to locals of this function, and the slots may be read only after
  // all the writers have ended.
  for (std::thread& t : pool) t.join();

  // Walks the slots by index, which keeps the tiles in row order whichever thread finished first.
  for (NavTile& t : tiles) {
    if (!t.data) continue;
    out.maxPolygonsPerTile = std::max(out.maxPolygonsPerTile, t.polygons);
    out.tiles.push_back(std::move(t));
  }
  rcVcopy(out.origin, grid.bmin);
  out.tileWidth = grid.tileWidth;
  out.tilesX = grid.tilesX;
  out.tilesY = grid.tilesY;
  if (out.tiles.empty()) out.error = "no walkable surface in the level geometry";
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return out;
}

}  // namespace engine::detail
