// The page's navigation module: Recast and Detour as their maintained WebAssembly build from npm
// (@recast-navigation), behind the few calls the engine's web navigation world makes
// (engine/nav/web/NavWorldWeb.cpp). Bakes use the same settings as the native baker; the crowd
// and the queries are Detour's own.
// The page hands in the modules (web/shell.html); the unit tests under Node do the same from
// node_modules (web/tests/node-nav.js).
let Crowd, NavMeshQuery, generateTiledNavMesh;

const worlds = new Map();
let nextWorld = 1;

const DT_CROWD_ANTICIPATE_TURNS = 1, DT_CROWD_OBSTACLE_AVOIDANCE = 2, DT_CROWD_SEPARATION = 4,
  DT_CROWD_OPTIMIZE_VIS = 8, DT_CROWD_OPTIMIZE_TOPO = 16;
const DT_STRAIGHTPATH_END = 2;
const kCapacity = 256;  // agents in one scene at most

function destroyMesh(w) {
  if (w.crowd) w.crowd.destroy();
  if (w.query) w.query.destroy();
  if (w.navMesh) w.navMesh.destroy();
  w.crowd = w.query = w.navMesh = null;
}

function makeCrowd(w, capacity) {
  if (w.crowd) w.crowd.destroy();
  w.capacity = capacity;
  w.crowd = new Crowd(w.navMesh, { maxAgents: capacity, maxAgentRadius: 2 });
  w.agents = new Map();
}

export const nav = {
  create() {
    const id = nextWorld++;
    worlds.set(id, { navMesh: null, query: null, crowd: null, capacity: 0, agents: new Map() });
    return id;
  },
  destroy(id) {
    const w = worlds.get(id);
    if (w) destroyMesh(w);
    worlds.delete(id);
  },
  bake(id, positions, indices, s) {
    const w = worlds.get(id);
    destroyMesh(w);
    const cs = s[4], ch = s[5];
    const result = generateTiledNavMesh(Array.from(positions), Array.from(indices), {
      cs, ch,
      walkableSlopeAngle: s[3],
      walkableHeight: Math.ceil(s[1] / ch),
      walkableClimb: Math.floor(s[2] / ch),
      walkableRadius: Math.ceil(s[0] / cs),
      maxEdgeLen: Math.floor(12 / cs),
      maxSimplificationError: 1.3,
      minRegionArea: 8 * 8,
      mergeRegionArea: 20 * 20,
      maxVertsPerPoly: 6,
      detailSampleDist: cs * 6,
      detailSampleMaxError: ch,
      tileSize: s[6],
      borderSize: Math.ceil(s[0] / cs) + 3,
    });
    if (!result.success) {
      console.warn('web navigation: bake failed: ' + result.error);
      return -1;
    }
    w.navMesh = result.navMesh;
    w.query = new NavMeshQuery(w.navMesh, { maxNodes: 4096 });
    makeCrowd(w, kCapacity);
    let polygons = 0;
    for (let i = 0; i < w.navMesh.getMaxTiles(); i++) {
      const tile = w.navMesh.getTile(i);
      const header = tile && tile.header();
      if (header) polygons += header.polyCount();
    }
    return polygons;
  },
  clear(id) {
    const w = worlds.get(id);
    if (w) destroyMesh(w);
  },
  add(id, x, y, z) {
    const w = worlds.get(id);
    if (!w.crowd) return -1;
    if (w.crowd.getActiveAgentCount() >= w.capacity) {
      console.warn('web navigation: the crowd is full (' + w.capacity + ' agents)');
      return -1;
    }
    const agent = w.crowd.addAgent({ x, y, z }, { radius: 0.5, height: 2 });
    w.agents.set(agent.agentIndex, agent);
    return agent.agentIndex;
  },
  remove(id, i) {
    const w = worlds.get(id);
    if (!w || !w.crowd || !w.agents.has(i)) return;
    w.crowd.removeAgent(i);
    w.agents.delete(i);
  },
  params(id, i, radius, height, maxAcceleration, maxSpeed) {
    const a = worlds.get(id).agents.get(i);
    if (!a) return;
    a.updateParameters({
      radius, height, maxAcceleration, maxSpeed,
      collisionQueryRange: radius * 12,
      pathOptimizationRange: radius * 30,
      separationWeight: 2,
      updateFlags: DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO,
      obstacleAvoidanceType: 0,
      queryFilterType: 0,
    });
  },
  move(id, i, x, y, z) {
    const a = worlds.get(id).agents.get(i);
    return a ? a.requestMoveTarget({ x, y, z }) : false;
  },
  reset(id, i) {
    const a = worlds.get(id).agents.get(i);
    if (a) a.resetMoveTarget();
  },
  update(id, dt) {
    const w = worlds.get(id);
    if (w && w.crowd) w.crowd.update(dt);
  },
  // npos[3], vel[3], targetState, state, partial, distance along the corners to the end.
  agent(id, i, out) {
    const a = worlds.get(id).agents.get(i);
    if (!a) { out.fill(0); return; }
    const p = a.position(), v = a.velocity();
    out[0] = p.x; out[1] = p.y; out[2] = p.z;
    out[3] = v.x; out[4] = v.y; out[5] = v.z;
    out[6] = a.raw.targetState;
    out[7] = a.state();
    // This build does not show Detour's "partial" flag: a path whose end corner stops short of
    // the target counts as partial.
    out[8] = 0;
    const n = a.raw.ncorners;
    let toEnd = 0;
    if (n > 0) {
      if (!(a.raw.get_cornerFlags(n - 1) & DT_STRAIGHTPATH_END)) toEnd = Infinity;
      else {
        const t = a.target();
        const ex = a.raw.get_cornerVerts((n - 1) * 3), ez = a.raw.get_cornerVerts((n - 1) * 3 + 2);
        out[8] = Math.hypot(ex - t.x, ez - t.z) > 0.5 ? 1 : 0;
        let px = p.x, py = p.y, pz = p.z;
        for (let k = 0; k < n; k++) {
          const cx = a.raw.get_cornerVerts(k * 3), cy = a.raw.get_cornerVerts(k * 3 + 1), cz = a.raw.get_cornerVerts(k * 3 + 2);
          toEnd += Math.hypot(cx - px, cy - py, cz - pz);
          px = cx; py = cy; pz = cz;
        }
      }
    }
    out[9] = toEnd;
  },
  nearest(id, x, y, z, ex, ey, ez, out) {
    const w = worlds.get(id);
    if (!w || !w.query) return false;
    const r = w.query.findNearestPoly({ x, y, z }, { halfExtents: { x: ex, y: ey, z: ez } });
    if (!r.success || !r.nearestRef) return false;
    out[0] = r.nearestPoint.x; out[1] = r.nearestPoint.y; out[2] = r.nearestPoint.z;
    return true;
  },
  path(id, fx, fy, fz, tx, ty, tz, out, max) {
    const w = worlds.get(id);
    if (!w || !w.query) return -1;
    const r = w.query.computePath({ x: fx, y: fy, z: fz }, { x: tx, y: ty, z: tz },
      { maxPathPolys: 1024, maxStraightPathPoints: max });
    if (!r.success || r.path.length === 0) return -1;
    const n = Math.min(max, r.path.length);
    for (let k = 0; k < n; k++) {
      out[k * 3] = r.path[k].x; out[k * 3 + 1] = r.path[k].y; out[k * 3 + 2] = r.path[k].z;
    }
    const last = r.path[r.path.length - 1];
    out[max * 3] = Math.hypot(last.x - tx, last.y - ty, last.z - tz) > 0.5 ? 1 : 0;
    return n;
  },
};

// Loads the WebAssembly build; the game starts either way (without it, agents stand still).
export async function loadNavigation(core, generators, wasmFactory) {
  try {
    await core.init(wasmFactory);
    ({ Crowd, NavMeshQuery } = core);
    ({ generateTiledNavMesh } = generators);
    return nav;
  } catch (e) {
    console.warn('web navigation: the module did not load: ' + e);
    return null;
  }
}
