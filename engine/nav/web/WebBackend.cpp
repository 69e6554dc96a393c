// The browser build's navigation backend: Recast and Detour behind the page's navigation module
// (web/nav.js, over their WebAssembly build from npm). Every call crosses into JavaScript with
// plain numbers. The agent rules are NavWorld's, as natively.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/nav/detail/NavBackend.h"

// ---------------------------------------------------------------- the module's side

// A world handle (> 0), or 0 when the page has no navigation module.
EM_JS(int, ironshift_nav_create, (), { return Module.ironshiftNav ? Module.ironshiftNav.create() : 0; });
// Tests for the module again, while the calls below it rely on a nonzero handle.
EM_JS(void, ironshift_nav_destroy, (int w), { if (Module.ironshiftNav) Module.ironshiftNav.destroy(w); });
// Bakes into a mesh kept aside; returns its polygon count, or -1 with the reason in the log.
EM_JS(int, ironshift_nav_bake,
      (int w, const float* verts, int vertexCount, const int* tris, int triangleCount, const float* settings), {
        return Module.ironshiftNav.bake(w, HEAPF32.subarray(verts >> 2, (verts >> 2) + vertexCount * 3),
                                        HEAP32.subarray(tris >> 2, (tris >> 2) + triangleCount * 3),
                                        HEAPF32.subarray(settings >> 2, (settings >> 2) + 8));
      });
// Puts the mesh kept aside by the bake into use, with a crowd of the given capacity; 0 means that
// failed.
EM_JS(int, ironshift_nav_install, (int w, int capacity, float maxAgentRadius),
      { return Module.ironshiftNav.install(w, capacity, maxAgentRadius) ? 1 : 0; });
EM_JS(void, ironshift_nav_clear, (int w), { Module.ironshiftNav.clear(w); });
EM_JS(void, ironshift_nav_resize, (int w, int capacity, float maxAgentRadius),
      { Module.ironshiftNav.resize(w, capacity, maxAgentRadius); });
EM_JS(int, ironshift_nav_add, (int w, float x, float y, float z), { return Module.ironshiftNav.add(w, x, y, z); });
EM_JS(void, ironshift_nav_remove, (int w, int i), { Module.ironshiftNav.remove(w, i); });
// The seven values pass through memory in the order SetParams lays them out, so the two must
// change together.
EM_JS(void, ironshift_nav_params, (int w, int i, const float* p), {
  const q = HEAPF32.subarray(p >> 2, (p >> 2) + 7);
  Module.ironshiftNav.params(w, i, q[0], q[1], q[2], q[3], q[4], q[5], q[6]);
});
// WebAssembly hands 32-bit integers to JavaScript as signed. The shift by 0 makes them unsigned
// again, so a reference of 0x80000001 arrives as 2147483649 and not as a negative number.
EM_JS(void, ironshift_nav_move, (int w, int i, unsigned ref, float x, float y, float z),
      { Module.ironshiftNav.move(w, i, ref >>> 0, x, y, z); });
EM_JS(void, ironshift_nav_reset, (int w, int i), { Module.ironshiftNav.reset(w, i); });
EM_JS(void, ironshift_nav_update, (int w, float dt), { Module.ironshiftNav.update(w, dt); });
// See web/nav.js: position, velocity, states and up to four corners into out[23].
EM_JS(void, ironshift_nav_agent, (int w, int i, float* out),
      { Module.ironshiftNav.agent(w, i, HEAPF32.subarray(out >> 2, (out >> 2) + 23)); });
// A negative result means the corridor could not be read; CorridorLength then measures a path
// instead.
EM_JS(float, ironshift_nav_corridor, (int w, int i), { return Module.ironshiftNav.corridor(w, i); });
EM_JS(int, ironshift_nav_nearest,
      (int w, float x, float y, float z, float ex, float ey, float ez, float* out, unsigned* ref), {
        return Module.ironshiftNav.nearest(w, x, y, z, ex, ey, ez, HEAPF32.subarray(out >> 2, (out >> 2) + 3),
                                           HEAPU32.subarray(ref >> 2, (ref >> 2) + 1))
                   ? 1
                   : 0;
      });
// Corners into out (at most max); returns their count, -1 when there is no path; out[max * 3] is
// 1 when the path stops short.
EM_JS(int, ironshift_nav_path,
      (int w, unsigned startRef, float fx, float fy, float fz, unsigned endRef, float tx, float ty, float tz,
       float* out, int max),
      {
        return Module.ironshiftNav.path(w, startRef >>> 0, fx, fy, fz, endRef >>> 0, tx, ty, tz,
                                        HEAPF32.subarray(out >> 2, (out >> 2) + max * 3 + 1), max);
      });

namespace engine::detail {

namespace {

// The limit for one whole path in Path, not to be confused with NavAgentState::kMaxCorners, which
// limits the few corners in an agent's state.
constexpr int kMaxCorners = 256;

Vector3 V(const float* p) { return Vector3(p[0], p[1], p[2]); }

// Owns one world in the module and forwards the crowd's calls to it. A bake is made by StartBake
// and comes into use only through InstallFinished; after that, the index AddAgent returns names
// the agent in the other calls. It keeps no list of agents, so the caller must track the indices.
class WebBackend final : public NavBackend {
 public:
  WebBackend() : world_(ironshift_nav_create()) {
    if (!world_) log::Warning("navigation: the page has no navigation module; agents stand still");
  }
  ~WebBackend() override {
    if (world_) ironshift_nav_destroy(world_);
  }

  // The module bakes at once (the page has one thread); the result goes in use at the next
  // InstallFinished, as a background bake's would.
  void StartBake(NavGeometry geometry, const NavMeshBuildSettings& s) override {
    // Set ahead of the checks, so that a bake refused here still reaches InstallFinished and is
    // reported there.
    pending_ = true;
    pendingError_.clear();
    pendingPolygons_ = 0;
    if (!world_) {
      pendingError_ = "no navigation module in this page";
      return;
    }
    // Checked before the call, so the module never receives an empty array.
    if (geometry.triangles.empty() || geometry.vertices.empty()) {
      pendingError_ = "no level geometry to bake from";
      return;
    }
    // The order is the one the module reads, and the eighth value only fills the view of eight
    // floats.
    const float settings[8] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                               s.cellSize,    s.cellHeight,  static_cast<float>(s.tileSize), 0};
    const auto start = std::chrono::steady_clock::now();
    // Sizes are divided by 3 because both arrays are flat: 9 floats are 3 vertices, 3 indices are
    // 1 triangle.
    pendingPolygons_ =
        ironshift_nav_bake(world_, geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                           geometry.triangles.data(), static_cast<int>(geometry.triangles.size() / 3), settings);
    pendingSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Only stored here; InstallFinished logs it and drops the mesh.
    if (pendingPolygons_ < 0) pendingError_ = "the navigation module baked nothing walkable (see the page's log)";
  }

  bool baking() const override { return pending_; }

  // Nothing means no bake was waiting, NoMesh that it failed, and Mesh that the new one is in use
  // with a new crowd. The unnamed wait flag has no effect, as the bake is already complete.
  NavInstall InstallFinished(bool, int crowdCapacity, float maxAgentRadius) override {
    if (!pending_) return NavInstall::Nothing;
    pending_ = false;
    // Installing is tried only after a good bake, and its failure takes the same way out as a
    // failed bake.
    if (pendingError_.empty() && !ironshift_nav_install(world_, crowdCapacity, maxAgentRadius))
      pendingError_ = "the navigation module lost the bake";
    if (!pendingError_.empty()) {
      log::Warning("navigation mesh not built: ", pendingError_);
      // The earlier mesh goes too, so a failure never leaves old geometry in use.
      Clear();
      return NavInstall::NoMesh;
    }
    hasMesh_ = true;
    capacity_ = crowdCapacity;
    polygons_ = pendingPolygons_;
    bakeSeconds_ = pendingSeconds_;
    log::Info("navigation: ", polygons_, " polygons baked in ", bakeSeconds_, " s by the page's module");
    return NavInstall::Mesh;
  }

  void Clear() override {
    // Also reached from InstallFinished when there is no module, hence the check.
    if (world_) ironshift_nav_clear(world_);
    hasMesh_ = false;
    capacity_ = 0;
    polygons_ = 0;
  }

  bool hasMesh() const override { return hasMesh_; }
  int polygonCount() const override { return polygons_; }
  double lastBakeSeconds() const override { return bakeSeconds_; }

  int crowdCapacity() const override { return capacity_; }
  // Like the agent calls that follow, it crosses without checking the handle and so needs a world
  // that exists.
  void ResetCrowd(int capacity, float maxAgentRadius) override {
    capacity_ = capacity;
    ironshift_nav_resize(world_, capacity, maxAgentRadius);
  }
  int AddAgent(Vector3 on) override { return ironshift_nav_add(world_, on.x, on.y, on.z); }
  void RemoveAgent(int index) override { ironshift_nav_remove(world_, index); }
  void SetParams(int index, const NavAgentParams& p) override {
    // The module reads these by position, as q[0] to q[6].
    const float v[7] = {p.radius,      p.height, p.maxAcceleration, p.maxSpeed, p.collisionQueryRange,
                        p.pathOptimizationRange, p.separationWeight};
    ironshift_nav_params(world_, index, v);
  }
  void RequestMove(int index, NavPolyRef ref, Vector3 t) override {
    // The module's references are 32 bits wide, and those from NearestPoly began as such, so
    // narrowing them loses nothing.
    ironshift_nav_move(world_, index, static_cast<unsigned>(ref), t.x, t.y, t.z);
  }
  void ResetMove(int index) override { ironshift_nav_reset(world_, index); }
  void Step(float dt) override { ironshift_nav_update(world_, dt); }

  void Read(int index, NavAgentState& s) const override {
    // Layout: position 0 to 2, velocity 3 to 5, target state 6, walking 7, partial 8, corner count
    // 9, end in corners 10, then four corners of three floats, 11 + 12 = 23.
    float out[23] = {};
    ironshift_nav_agent(world_, index, out);
    s.position = V(out);
    s.velocity = V(out + 3);
    // The number is cast unchecked, so the values of NavTarget must agree with what the module
    // writes.
    s.target = static_cast<NavTarget>(static_cast<int>(out[6]));
    s.walking = out[7] != 0;
    s.partial = out[8] != 0;
    // Keeps the loop below within the corners array, whatever count the module reports.
    s.cornerCount = std::min(static_cast<int>(out[9]), NavAgentState::kMaxCorners);
    s.endInCorners = out[10] != 0;
    // Corner 2, for example, starts at 11 + 6 = 17.
    for (int i = 0; i < s.cornerCount; ++i) s.corners[i] = V(out + 11 + 3 * i);
  }

  float CorridorLength(int index, Vector3 target) const override {
    float d = ironshift_nav_corridor(world_, index);
    // Zero is a valid length; only a negative value leads to the slower way below.
    if (d >= 0) return d;
    // The module's corridor could not be read (logged once): along a fresh path instead.
    NavAgentState s;
    Read(index, s);
    Vector3 start, end;
    NavPolyRef from = 0, to = 0;
    std::vector<Vector3> corners;
    bool partial = false;
    // Both ends need a polygon within the box before a path can be asked for; if any step fails,
    // the length is 0.
    if (!NearestPoly(s.position, Vector3(2, 4, 2), start, from) || !NearestPoly(target, Vector3(2, 4, 2), end, to) ||
        !Path(start, from, end, to, corners, partial))
      return 0;
    d = 0;
    // Measured from the agent itself rather than from the point found on the mesh.
    Vector3 at = s.position;
    for (const Vector3& c : corners) {
      d += glm::length(c - at);
      at = c;
    }
    return d;
  }

  // Writes onMesh and ref only on success, so the caller's values survive a miss.
  bool NearestPoly(Vector3 p, Vector3 e, Vector3& onMesh, NavPolyRef& ref) const override {
    if (!hasMesh_) return false;
    float out[3];
    unsigned r = 0;
    // A reference of 0 stands for no polygon and counts as a miss even if the module reports a
    // hit.
    if (!ironshift_nav_nearest(world_, p.x, p.y, p.z, e.x, e.y, e.z, out, &r) || !r) return false;
    onMesh = V(out);
    ref = r;
    return true;
  }

  // Adds to corners without emptying it, so pass an empty vector to get this path alone. The
  // points should lie on the polygons given, as NearestPoly returns them.
  bool Path(Vector3 start, NavPolyRef startRef, Vector3 end, NavPolyRef endRef, std::vector<Vector3>& corners,
            bool& partial) const override {
    // One float more than the corners need, for the flag that the path stops short.
    std::vector<float> out(kMaxCorners * 3 + 1);
    int n = ironshift_nav_path(world_, static_cast<unsigned>(startRef), start.x, start.y, start.z,
                               static_cast<unsigned>(endRef), end.x, end.y, end.z, out.data(), kMaxCorners);
    // Covers both -1 for no path and a path without corners.
    if (n <= 0) return false;
    partial = out[kMaxCorners * 3] != 0;
    for (int i = 0; i < n; ++i) corners.push_back(V(&out[static_cast<size_t>(i) * 3]));
    return true;
  }

 private:
  int world_ = 0;  // the module's handle of this world
  bool hasMesh_ = false;
  bool pending_ = false;
  // The pending values describe the latest bake and are copied to polygons_ and bakeSeconds_ only
  // once it is installed, so the getters keep describing the mesh in use.
  int pendingPolygons_ = 0;
  double pendingSeconds_ = 0;
  std::string pendingError_;
  // 0 while no mesh is in use.
  int capacity_ = 0;
  int polygons_ = 0;
  double bakeSeconds_ = 0;
};

}  // namespace

// The caller owns the backend, and destroying it also destroys the module's world.
std::unique_ptr<NavBackend> MakeNavBackend() { return std::make_unique<WebBackend>(); }

}  // namespace engine::detail

#endif  // __EMSCRIPTEN__
