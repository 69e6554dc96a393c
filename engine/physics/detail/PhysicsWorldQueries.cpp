/*
 * Answers ray, sphere sweep and sphere overlap questions against the Bullet world, filtered by
 * layer mask and trigger setting. Filtering happens twice: NeedsQuery drops whole objects in the
 * broadphase, and the callbacks then ask Queryable about the particular collider that was hit. The
 * second check is needed because one body can hold several colliders with different answers. Apart
 * from RayTestBare, the queries call Flush before they look at the world.
 */
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// An "infinite" ray is this long: float hit fractions stay within millimetres.
constexpr float kLongestRay = 100000.f;

// A body is let through unless it is shapeless, since its parts can only be judged once the one
// that was hit is known. Objects marked as neither collider nor body are ignored.
bool NeedsQuery(const PhysicsWorld& w, btBroadphaseProxy* proxy, int mask, QueryTriggers triggers) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex() == kColliderObject)
    return w.Queryable(static_cast<const ColliderProxy*>(o->getUserPointer()), mask, triggers);
  if (o->getUserIndex() == kBodyObject)
    return !static_cast<const BodyProxy*>(o->getUserPointer())->shapeless();
  return false;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const PhysicsWorld& w, const btVector3& from, const btVector3& to, int mask, QueryTriggers t)
      : ClosestRayResultCallback(from, to), world(w), layerMask(mask), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return NeedsQuery(world, proxy, layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Bullet reports the child of a compound in the triangle index field; without shape info there
    // is no child to name and -1 is passed.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* p = world.ColliderOf(r.m_collisionObject, child);
    // Returning the unchanged fraction tells Bullet to carry on as if nothing was hit, so a
    // collider behind an ignored one can still be found.
    if (!world.Queryable(p, layerMask, triggers)) return m_closestHitFraction;
    hit = p;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  const PhysicsWorld& world;
  int layerMask;
  QueryTriggers triggers;
  ColliderProxy* hit = nullptr;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const PhysicsWorld& w, const btVector3& from, const btVector3& to, int mask, QueryTriggers t)
      : ClosestConvexResultCallback(from, to), world(w), layerMask(mask), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return NeedsQuery(world, proxy, layerMask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* p = world.ColliderOf(r.m_hitCollisionObject, child);
    // As with rays, an ignored collider must not shorten the sweep.
    if (!world.Queryable(p, layerMask, triggers)) return m_closestHitFraction;
    hit = p;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  const PhysicsWorld& world;
  int layerMask;
  QueryTriggers triggers;
  ColliderProxy* hit = nullptr;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsWorld& w, const btCollisionObject* q, int mask, QueryTriggers t)
      : world(w), query(q), layerMask(mask), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return NeedsQuery(world, proxy, layerMask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points where the shapes are close but apart; only touching or
    // overlapping ones count.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the two objects in either order, so the query sphere has to be
    // identified before the other side's index is read.
    bool queryFirst = w0->getCollisionObject() == query;
    const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderProxy* p = world.ColliderOf(other, queryFirst ? index1 : index0);
    // One pair can yield several points, so a collider already found is not added again.
    if (world.Queryable(p, layerMask, triggers) && std::find(found.begin(), found.end(), p) == found.end())
      found.push_back(p);
    return 0;
  }
  const PhysicsWorld& world;
  const btCollisionObject* query;
  int layerMask;
  QueryTriggers triggers;
  std::vector<ColliderProxy*> found;
};

void FillHit(RaycastHit* hit, const ColliderProxy& p, const btVector3& point, const btVector3& normal,
             float distance) {
  // Callers that only want a yes or no may pass null.
  if (!hit) return;
  hit->point = FromBt(point);
  hit->normal = math::Normalized(FromBt(normal));
  hit->distance = distance;
  hit->collider = p.collider;
  hit->rigidbody = p.body ? p.body->rb : nullptr;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggers triggers) {
  Flush();
  Vector3 dir = math::Normalized(direction);
  // A zero direction cannot be followed, and the negated test also turns away a NaN distance.
  if (dir == Vector3(0) || !(maxDistance > 0)) return false;
  float length = std::min(maxDistance, kLongestRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCallback cb(*this, from, to, layerMask, triggers);
  dynamics_->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.hit) return false;
  // The fraction runs from 0 to 1 along the shortened ray, so it is scaled by length and not by
  // maxDistance: 0.25 of a 40 long ray is 10.
  FillHit(hit, *cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
  return true;
}

// Asks Bullet directly, with no call to Flush and no layer or trigger filter, so a hit may also be
// a trigger.
bool PhysicsWorld::RayTestBare(Vector3 from, Vector3 to) {
  btCollisionWorld::ClosestRayResultCallback cb(ToBt(from), ToBt(to));
  dynamics_->rayTest(ToBt(from), ToBt(to), cb);
  return cb.hasHit();
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggers triggers) {
  Flush();
  Vector3 dir = math::Normalized(direction);
  if (dir == Vector3(0) || !(maxDistance > 0) || !(radius > 0)) return false;
  float length = std::min(maxDistance, kLongestRay);
  btSphereShape sphere(radius);
  // Equal rotations at both ends make this a pure slide without turning.
  btTransform from = Pose(origin, math::Identity()), to = Pose(origin + dir * length, math::Identity());
  SweepCallback cb(*this, from.getOrigin(), to.getOrigin(), layerMask, triggers);
  dynamics_->convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit() || !cb.hit) return false;
  // The distance is how far the centre travels, not how far away the contact point is: a sphere of
  // radius 1 starting 10 from a wall reports about 9.
  FillHit(hit, *cb.hit, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * length);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
  Flush();
  std::vector<Collider*> out;
  // Negative and NaN radii find nothing. Zero is allowed and raised to kMinExtent, so it works as
  // a point test.
  if (!(radius >= 0)) return out;
  btSphereShape sphere(std::max(radius, kMinExtent));
  // The query object lives on the stack and is never added to the world; contactTest only compares
  // it with what is there.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(Pose(center, math::Identity()));
  OverlapCallback cb(*this, &query, layerMask, triggers);
  dynamics_->contactTest(&query, cb);
  // Ordering by id makes the result independent of the order in which Bullet visits its pairs.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
  for (ColliderProxy* p : cb.found) out.push_back(p->collider);
  return out;
}

}  // namespace engine::detail
