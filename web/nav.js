// The page's navigation module: Recast and Detour as their maintained WebAssembly build from npm
// (@recast-navigation), behind the few calls the engine's web navigation backend makes
// (engine/nav/web/WebBackend.cpp). Bakes go tile by tile as the native baker does
// (engine/nav/detail/NavMeshBaker.cpp), with the same settings in the same units; the crowd and
// the queries are Detour's own.
// The page hands in the modules (web/shell.html); the unit tests under Node do the same from
// node_modules (web/tests/node-nav.js).
let R;  // @recast-navigation/core

const worlds = new Map();
let nextWorld = 1;

const DT_CROWD_ANTICIPATE_TURNS = 1, DT_CROWD_OBSTACLE_AVOIDANCE = 2, DT_CROWD_SEPARATION = 4,
  DT_CROWD_OPTIMIZE_VIS = 8, DT_CROWD_OPTIMIZE_TOPO = 16;
const DT_STRAIGHTPATH_END = 2;
const kMaxPathPolys = 1024;
const kCrowdPathPolys = 256;  // dtCrowd's corridors hold this many polygons

function destroyMesh(w) {
  if (w.crowd) w.crowd.destroy();
  if (w.query) w.query.destroy();
  if (w.navMesh) w.navMesh.destroy();
  w.crowd = w.query = w.navMesh = null;
  w.agents = new Map();
}

function dropPending(w) {
  if (w.pending) w.pending.destroy();
  w.pending = null;
}

function nextPow2(v) {
  let p = 1;
  while (p < v) p *= 2;
  return p;
}

function log2(v) {
  let r = 0;
  while ((1 << r) < v) r++;
  return r;
}

// One tile of the grid, as the native baker builds it; its Detour data, or null when nothing in
// it is walkable (a tile with no regions never reaches the polygon steps).
function bakeTile(ctx, verts, nverts, tris, c, tx, ty) {
  if (tris.length === 0) return null;
  const parts = [];
  const free = () => { for (const f of parts) f(); };
  try {
    const pad = c.border * c.cs;
    const bmin = [c.bmin[0] + tx * c.tileWidth - pad, c.bmin[1], c.bmin[2] + ty * c.tileWidth - pad];
    const bmax = [c.bmin[0] + (tx + 1) * c.tileWidth + pad, c.bmax[1], c.bmin[2] + (ty + 1) * c.tileWidth + pad];
    const size = c.tileSize + 2 * c.border;
    const solid = R.allocHeightfield();
    parts.push(() => solid && R.freeHeightfield(solid));
    if (!R.createHeightfield(ctx, solid, size, size, bmin, bmax, c.cs, c.ch)) return null;
    const tileTris = new R.IntArray();
    parts.push(() => tileTris.destroy());
    tileTris.copy(tris);
    const ntris = tris.length / 3;
    const areas = new R.UnsignedCharArray();
    parts.push(() => areas.destroy());
    areas.resize(ntris);
    R.markWalkableTriangles(ctx, c.slope, verts, nverts, tileTris, ntris, areas);
    if (!R.rasterizeTriangles(ctx, verts, nverts, tileTris, areas, ntris, solid, c.climb)) return null;
    R.filterLowHangingWalkableObstacles(ctx, c.climb, solid);
    R.filterLedgeSpans(ctx, c.height, c.climb, solid);
    R.filterWalkableLowHeightSpans(ctx, c.height, solid);
    const compact = R.allocCompactHeightfield();
    parts.push(() => R.freeCompactHeightfield(compact));
    if (!R.buildCompactHeightfield(ctx, c.height, c.climb, solid, compact)) return null;
    if (!R.erodeWalkableArea(ctx, c.radius, compact)) return null;
    if (!R.buildDistanceField(ctx, compact)) return null;
    if (!R.buildRegions(ctx, compact, c.border, c.minRegionArea, c.mergeRegionArea)) return null;
    const contours = R.allocContourSet();
    parts.push(() => R.freeContourSet(contours));
    if (!R.buildContours(ctx, compact, 1.3, c.maxEdgeLen, contours)) return null;
    if (contours.nconts() === 0) return null;
    const mesh = R.allocPolyMesh();
    parts.push(() => R.freePolyMesh(mesh));
    if (!R.buildPolyMesh(ctx, contours, 6, mesh)) return null;
    if (mesh.npolys() === 0) return null;
    const detail = R.allocPolyMeshDetail();
    parts.push(() => R.freePolyMeshDetail(detail));
    if (!R.buildPolyMeshDetail(ctx, mesh, compact, c.cs * 6, c.ch, detail)) return null;
    for (let i = 0; i < mesh.npolys(); i++) mesh.setFlags(i, mesh.areas(i) === R.Recast.RC_WALKABLE_AREA ? 1 : 0);
    const p = new R.NavMeshCreateParams();
    parts.push(() => p.destroy());
    p.setPolyMeshCreateParams(mesh);
    p.setPolyMeshDetailCreateParams(detail);
    p.setWalkableHeight(c.agentHeight);
    p.setWalkableRadius(c.agentRadius);
    p.setWalkableClimb(c.agentClimb);
    p.setCellSize(c.cs);
    p.setCellHeight(c.ch);
    p.setBuildBvTree(true);
    p.setTileX(tx);
    p.setTileY(ty);
    const made = R.createNavMeshData(p);
    if (!made.success) {
      made.navMeshData.destroy();
      return null;
    }
    return { x: tx, y: ty, data: made.navMeshData, polygons: mesh.npolys() };
  } finally {
    free();
  }
}

// The whole bake: bounds, the tile grid, each triangle into the tiles it overlaps (border
// included), the tiles, then a mesh sized for what they hold. A NavMesh, or a reason.
function bakeMesh(positions, indices, s) {
  const nverts = positions.length / 3;
  const ntris = indices.length / 3;
  const c = {
    agentRadius: s[0], agentHeight: s[1], agentClimb: s[2], slope: s[3], cs: s[4], ch: s[5], tileSize: s[6],
  };
  if (ntris === 0 || nverts === 0) return { error: 'no level geometry to bake from' };
  if (!(c.cs > 0) || !(c.ch > 0) || c.tileSize < 8) return { error: 'bad bake settings (cell size, cell height, tile size)' };
  c.height = Math.ceil(c.agentHeight / c.ch);
  c.climb = Math.floor(c.agentClimb / c.ch);
  c.radius = Math.ceil(c.agentRadius / c.cs);
  c.maxEdgeLen = Math.floor(12 / c.cs);
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.border = c.radius + 3;
  c.bmin = [Infinity, Infinity, Infinity];
  c.bmax = [-Infinity, -Infinity, -Infinity];
  for (let v = 0; v < nverts; v++)
    for (let k = 0; k < 3; k++) {
      c.bmin[k] = Math.min(c.bmin[k], positions[v * 3 + k]);
      c.bmax[k] = Math.max(c.bmax[k], positions[v * 3 + k]);
    }
  const gw = Math.floor((c.bmax[0] - c.bmin[0]) / c.cs + 0.5), gh = Math.floor((c.bmax[2] - c.bmin[2]) / c.cs + 0.5);
  const tilesX = Math.max(1, Math.floor((gw + c.tileSize - 1) / c.tileSize));
  const tilesY = Math.max(1, Math.floor((gh + c.tileSize - 1) / c.tileSize));
  c.tileWidth = c.tileSize * c.cs;
  if (tilesX * tilesY > (1 << 14)) return { error: 'level too large for the tile size' };

  const perTile = Array.from({ length: tilesX * tilesY }, () => []);
  const pad = c.border * c.cs;
  const clamp = (v, hi) => Math.min(Math.max(v, 0), hi);
  for (let t = 0; t < ntris; t++) {
    let lx = Infinity, lz = Infinity, hx = -Infinity, hz = -Infinity, valid = true;
    for (let k = 0; k < 3; k++) {
      const v = indices[t * 3 + k];
      if (v < 0 || v >= nverts) { valid = false; break; }
      lx = Math.min(lx, positions[v * 3]); hx = Math.max(hx, positions[v * 3]);
      lz = Math.min(lz, positions[v * 3 + 2]); hz = Math.max(hz, positions[v * 3 + 2]);
    }
    if (!valid) continue;
    const x0 = clamp(Math.floor((lx - pad - c.bmin[0]) / c.tileWidth), tilesX - 1);
    const x1 = clamp(Math.floor((hx + pad - c.bmin[0]) / c.tileWidth), tilesX - 1);
    const y0 = clamp(Math.floor((lz - pad - c.bmin[2]) / c.tileWidth), tilesY - 1);
    const y1 = clamp(Math.floor((hz + pad - c.bmin[2]) / c.tileWidth), tilesY - 1);
    for (let y = y0; y <= y1; y++)
      for (let x = x0; x <= x1; x++) perTile[y * tilesX + x].push(indices[t * 3], indices[t * 3 + 1], indices[t * 3 + 2]);
  }

  const ctx = new R.RecastBuildContext(false);
  const verts = new R.FloatArray();
  verts.copy(positions);
  const tiles = [];
  try {
    for (let i = 0; i < tilesX * tilesY; i++) {
      const tile = bakeTile(ctx, verts, nverts, perTile[i], c, i % tilesX, Math.floor(i / tilesX));
      if (tile) tiles.push(tile);
    }
  } finally {
    verts.destroy();
    ctx.destroy();
  }
  if (tiles.length === 0) return { error: 'no walkable surface in the level geometry' };
  const maxPolys = Math.max(...tiles.map((t) => t.polygons));
  const tileBits = log2(nextPow2(tilesX * tilesY));
  const polyBits = Math.min(22 - tileBits, log2(nextPow2(Math.max(1, maxPolys))));
  const navMesh = new R.NavMesh();
  const params = R.NavMeshParams.create({
    orig: { x: c.bmin[0], y: c.bmin[1], z: c.bmin[2] }, tileWidth: c.tileWidth, tileHeight: c.tileWidth,
    maxTiles: 1 << tileBits, maxPolys: 1 << polyBits,
  });
  if (!navMesh.initTiled(params)) {
    for (const t of tiles) t.data.destroy();
    navMesh.destroy();
    return { error: 'navigation mesh could not be set up (' + tilesX + ' x ' + tilesY + ' tiles)' };
  }
  let polygons = 0;
  for (const t of tiles) {
    if (R.statusFailed(navMesh.addTile(t.data, R.Detour.DT_TILE_FREE_DATA, 0).status)) {
      console.warn('web navigation: tile ' + t.x + ',' + t.y + ' could not be added');
      t.data.destroy();
      continue;
    }
    polygons += t.polygons;
  }
  return { navMesh, polygons };
}

// The agent's corridor straight from the module's memory: dtPathCorridor holds its position,
// its target, then a pointer to its polygons, their count and capacity. Checked against what the
// agent shows of itself, so a different build gives null rather than garbage.
function corridorOf(a) {
  const M = R.Raw.Module;
  const at = M.getPointer(a.raw.get_corridor());
  if (!at || at % 4) return null;
  const f = M.HEAPF32, u = M.HEAPU32, k = at >> 2;
  const p = a.position();
  if (f[k] !== p.x || f[k + 1] !== p.y || f[k + 2] !== p.z) return null;
  const polys = u[k + 6], count = u[k + 7], capacity = u[k + 8];
  if (capacity !== kCrowdPathPolys || count > capacity || (count > 0 && (!polys || polys % 4))) return null;
  return { target: { x: f[k + 3], y: f[k + 4], z: f[k + 5] }, refs: Array.from(u.subarray(polys >> 2, (polys >> 2) + count)) };
}

// dtCrowdAgent starts with active, state and partial (one byte each); the bindings show the first
// two, so they vouch for the third.
function partialOf(a) {
  const M = R.Raw.Module;
  const at = M.getPointer(a.raw);
  const b = M.HEAPU8;
  if (!at || b[at] !== 1 || b[at + 1] !== a.state() || b[at + 2] > 1) return null;
  return b[at + 2] === 1;
}

function straightLength(w, from, to, refs) {
  if (refs.length === 0) return 0;
  const r = w.query.findStraightPath(from, to, refs, { maxStraightPathPoints: 256 });
  let d = 0, px = from.x, py = from.y, pz = from.z;
  if (r.success)
    for (let k = 0; k < r.straightPathCount; k++) {
      const cx = r.straightPath.get(k * 3), cy = r.straightPath.get(k * 3 + 1), cz = r.straightPath.get(k * 3 + 2);
      d += Math.hypot(cx - px, cy - py, cz - pz);
      px = cx; py = cy; pz = cz;
    }
  r.straightPath.destroy();
  r.straightPathFlags.destroy();
  r.straightPathRefs.destroy();
  return r.success ? d : -1;
}

export const nav = {
  create() {
    const id = nextWorld++;
    worlds.set(id, { navMesh: null, query: null, crowd: null, pending: null, agents: new Map(), warned: false });
    return id;
  },
  destroy(id) {
    const w = worlds.get(id);
    if (w) {
      destroyMesh(w);
      dropPending(w);
    }
    worlds.delete(id);
  },
  // Bakes into a mesh kept aside until install; its polygon count, or -1 (reason logged).
  bake(id, positions, indices, s) {
    const w = worlds.get(id);
    dropPending(w);
    let result;
    try {
      result = bakeMesh(positions, indices, s);
    } catch (e) {
      result = { error: 'the navigation module failed: ' + e };
    }
    if (result.error) {
      console.warn('web navigation: ' + result.error);
      return -1;
    }
    w.pending = result.navMesh;
    return result.polygons;
  },
  // Puts the mesh of the last bake to use with a new, empty crowd.
  install(id, capacity, maxAgentRadius) {
    const w = worlds.get(id);
    if (!w.pending) return false;
    destroyMesh(w);
    w.navMesh = w.pending;
    w.pending = null;
    w.query = new R.NavMeshQuery(w.navMesh, { maxNodes: 4096 });
    nav.resize(id, capacity, maxAgentRadius);
    return true;
  },
  clear(id) {
    const w = worlds.get(id);
    if (w) {
      destroyMesh(w);
      dropPending(w);
    }
  },
  resize(id, capacity, maxAgentRadius) {
    const w = worlds.get(id);
    if (!w.navMesh) return;
    if (w.crowd) w.crowd.destroy();
    w.crowd = new R.Crowd(w.navMesh, { maxAgents: capacity, maxAgentRadius });
    w.capacity = capacity;
    w.agents = new Map();
  },
  add(id, x, y, z) {
    const w = worlds.get(id);
    // A full crowd would hand back -1, which the bindings' agent wrapper does not survive.
    if (!w.crowd || w.agents.size >= w.capacity) return -1;
    const agent = w.crowd.addAgent({ x, y, z }, { radius: 0.5, height: 2 });
    if (!agent || agent.agentIndex < 0) return -1;
    w.agents.set(agent.agentIndex, agent);
    return agent.agentIndex;
  },
  remove(id, i) {
    const w = worlds.get(id);
    if (!w || !w.crowd || !w.agents.has(i)) return;
    w.crowd.removeAgent(i);
    w.agents.delete(i);
  },
  params(id, i, radius, height, maxAcceleration, maxSpeed, collisionQueryRange, pathOptimizationRange, separationWeight) {
    const a = worlds.get(id).agents.get(i);
    if (!a) return;
    a.setParameters({
      radius, height, maxAcceleration, maxSpeed, collisionQueryRange, pathOptimizationRange, separationWeight,
      updateFlags: DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO,
      obstacleAvoidanceType: 0,
      queryFilterType: 0,
    });
  },
  move(id, i, ref, x, y, z) {
    const w = worlds.get(id);
    if (!w.agents.has(i)) return false;
    return w.crowd.raw.requestMoveTarget(i, ref, [x, y, z]);
  },
  reset(id, i) {
    const a = worlds.get(id).agents.get(i);
    if (a) a.resetMoveTarget();
  },
  update(id, dt) {
    const w = worlds.get(id);
    if (w && w.crowd) w.crowd.update(dt);
  },
  // npos[3], vel[3], targetState, walking, partial, corner count, end among the corners, then
  // up to four corners.
  agent(id, i, out) {
    out.fill(0);
    const w = worlds.get(id);
    const a = w.agents.get(i);
    if (!a) return;
    const p = a.position(), v = a.velocity();
    out[0] = p.x; out[1] = p.y; out[2] = p.z;
    out[3] = v.x; out[4] = v.y; out[5] = v.z;
    out[6] = a.raw.targetState;
    out[7] = a.state() === R.Detour.DT_CROWDAGENT_STATE_WALKING ? 1 : 0;
    let partial = partialOf(a);
    if (partial === null) {
      // Not this build's layout after all: an end corner well short of the target says it.
      if (!w.warned) console.warn('web navigation: the crowd agent\'s partial flag is not readable here; estimated');
      w.warned = true;
      const n = a.raw.ncorners, t = a.target();
      partial = n > 0 && (a.raw.get_cornerFlags(n - 1) & DT_STRAIGHTPATH_END) &&
        Math.hypot(a.raw.get_cornerVerts((n - 1) * 3) - t.x, a.raw.get_cornerVerts((n - 1) * 3 + 2) - t.z) > 0.5;
    }
    out[8] = partial ? 1 : 0;
    const n = Math.min(4, a.raw.ncorners);
    out[9] = n;
    out[10] = n > 0 && (a.raw.get_cornerFlags(n - 1) & DT_STRAIGHTPATH_END) ? 1 : 0;
    for (let k = 0; k < n * 3; k++) out[11 + k] = a.raw.get_cornerVerts(k);
  },
  // Along the agent's corridor from where it stands to the corridor's end; -1 when it cannot be
  // read.
  corridor(id, i) {
    const w = worlds.get(id);
    const a = w.agents.get(i);
    if (!a || !w.query) return -1;
    const c = corridorOf(a);
    if (!c) {
      if (!w.warned) console.warn('web navigation: the crowd agent\'s corridor is not readable here');
      w.warned = true;
      return -1;
    }
    return straightLength(w, a.position(), c.target, c.refs);
  },
  // The nearest point in out[3] and its polygon in ref[0].
  nearest(id, x, y, z, ex, ey, ez, out, ref) {
    const w = worlds.get(id);
    if (!w || !w.query) return false;
    const r = w.query.findNearestPoly({ x, y, z }, { halfExtents: { x: ex, y: ey, z: ez } });
    if (!r.success || !r.nearestRef) return false;
    out[0] = r.nearestPoint.x; out[1] = r.nearestPoint.y; out[2] = r.nearestPoint.z;
    ref[0] = r.nearestRef;
    return true;
  },
  // Corners from start (on startRef) to end (on endRef) into out, at most max; their count, or
  // -1. out[max * 3] is 1 when the path cannot reach endRef and ends short.
  path(id, startRef, fx, fy, fz, endRef, tx, ty, tz, out, max) {
    const w = worlds.get(id);
    if (!w || !w.query) return -1;
    const start = { x: fx, y: fy, z: fz };
    let end = { x: tx, y: ty, z: tz };
    const found = w.query.findPath(startRef, endRef, start, end, { maxPathPolys: kMaxPathPolys });
    try {
      const n = found.polys.size;
      if (!found.success || n === 0) return -1;
      const last = found.polys.get(n - 1);
      const cut = last !== endRef;
      if (cut) {
        const c = w.query.closestPointOnPoly(last, end);
        if (c.success) end = c.closestPoint;
      }
      const r = w.query.findStraightPath(start, end, found.polys, { maxStraightPathPoints: max });
      const count = r.success ? r.straightPathCount : 0;
      for (let k = 0; k < count * 3; k++) out[k] = r.straightPath.get(k);
      r.straightPath.destroy();
      r.straightPathFlags.destroy();
      r.straightPathRefs.destroy();
      out[max * 3] = cut ? 1 : 0;
      return count > 0 ? count : -1;
    } finally {
      found.polys.destroy();
    }
  },
};

// Loads the WebAssembly build; the game starts either way (without it, agents stand still).
export async function loadNavigation(core, wasmFactory) {
  try {
    await core.init(wasmFactory);
    R = core;
    return nav;
  } catch (e) {
    console.warn('web navigation: the module did not load: ' + e);
    return null;
  }
}
