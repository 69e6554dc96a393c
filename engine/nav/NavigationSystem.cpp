/*
 * Collects the scene's level geometry as world-space triangles and hands it to the navigation
 * world, which bakes, installs and queries the mesh. SceneLoaded and Bake start a bake;
 * BeforeUpdate installs a finished one and then moves the agents. WaitForBake takes the same
 * installation route but blocks until the bake is done.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/nav/NavBaseline.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/detail/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The level geometry, gathered on the main thread: the bake threads never touch an object.
detail::NavGeometry Gather() {
  detail::NavGeometry g;
  for (NavMeshSource* source : FindObjectsOfType<NavMeshSource>()) {
    std::vector<Collider*> colliders = source->includeChildren
                                           ? source->gameObject().GetComponentsInChildren<Collider>()
                                           : source->gameObject().GetComponents<Collider>();
    for (Collider* c : colliders) {
      if (!c->enabled() || c->isTrigger) continue;
      // Things that physics moves about are not level geometry.
      if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
      AppendWorldTriangles(*c, g.vertices, g.triangles);
    }
    if (source->mesh) {
      const MeshData& m = *source->mesh;
      const Transform& t = source->transform();
      // Vertices are stored as loose floats, three each, while the mesh's own indices start at 0.
      // With 12 floats already gathered, base is 4 and triangle 0, 1, 2 becomes 4, 5, 6.
      const int base = static_cast<int>(g.vertices.size() / 3);
      for (const Vector3& p : m.positions) {
        Vector3 w = t.TransformPoint(p);
        g.vertices.insert(g.vertices.end(), {w.x, w.y, w.z});
      }
      Vector3 s = t.lossyScale();
      // An odd number of negative scale axes turns triangles inside out; swapping two corners
      // restores the facing that decides what is walkable. Scale (-1, 1, 1) gives -1 and swaps,
      // (-1, -1, 1) gives 1 and does not.
      bool mirrored = s.x * s.y * s.z < 0;
      // Leftover indices that do not make a full triangle are ignored: 7 indices give two
      // triangles.
      for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        if (m.indices[i] >= m.positions.size() || m.indices[i + 1] >= m.positions.size() ||
            m.indices[i + 2] >= m.positions.size())
          continue;
        int a = base + static_cast<int>(m.indices[i]), b = base + static_cast<int>(m.indices[i + 1]),
            c = base + static_cast<int>(m.indices[i + 2]);
        if (mirrored) std::swap(b, c);
        g.triangles.insert(g.triangles.end(), {a, b, c});
      }
    }
  }
  return g;
}

}  // namespace

NavigationSystem::NavigationSystem() : world_(std::make_unique<detail::NavWorld>()) {}
// Defined here because unique_ptr needs the full NavWorld type to delete it, and the header only
// declares it.
NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::SceneLoaded(int) { Bake(); }

void NavigationSystem::Bake() {
  detail::NavGeometry g = Gather();
  if (g.triangles.empty()) {
    // A scene without level geometry has no mesh; whatever an earlier scene baked goes.
    if (!world_->baking()) world_->Clear();
    return;
  }
  world_->StartBake(std::move(g), settings_);
}

bool NavigationSystem::WaitForBake() {
  world_->InstallFinished(true);
  return world_->hasMesh();
}

bool NavigationSystem::baking() const { return world_->baking(); }
bool NavigationSystem::waitsForBakes() const {
  Engine* engine = Engine::TryCurrent();
  // Without a current engine only the flag decides.
  return waitForBakes_ || (engine && engine->options().headless);
}
bool NavigationSystem::hasNavMesh() const { return world_->hasMesh(); }
int NavigationSystem::polygonCount() const { return world_->polygonCount(); }
double NavigationSystem::lastBakeSeconds() const { return world_->lastBakeSeconds(); }

void NavigationSystem::BeforeUpdate() {
  // Installing comes first so that agents already move on the new mesh this frame.
  world_->InstallFinished(waitsForBakes());
  Update(Engine::Current().clock().deltaTime);
}

void NavigationSystem::Update(float dt) { world_->Update(dt); }

bool NavigationSystem::SamplePosition(Vector3 position, float maxDistance, Vector3& onMesh) const {
  return world_->Nearest(position, maxDistance, onMesh, nullptr);
}

bool NavigationSystem::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners,
                                     bool* partial) const {
  return world_->Path(from, to, corners, partial);
}

dtNavMesh* baseline::DetourNavMesh(NavigationSystem& navigation) { return navigation.world().mesh(); }

}  // namespace engine
