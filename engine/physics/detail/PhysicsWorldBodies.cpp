/*
 * Gives colliders their Bullet shapes, decides whether each one moves as part of a rigid body or
 * stands alone as its own collision object, and keeps the bodies in the world matched to the
 * result. BuildShape produces a shape with its offset and volume, Attach files the collider under
 * an owner or adds it on its own, and RebuildBody later merges an owner's parts into one shape.
 * Bullet keeps raw pointers to these shapes, so an object leaves the world before a shape it uses
 * is freed. Detach and Attach mark a body's shape dirty rather than rebuild it at once.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshData.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// Hulls and triangle meshes grow by their margin; keep it small so things rest on the surface.
constexpr float kThinMargin = 0.01f;

float MaxAbs(Vector3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// The quaternions q and -q are the same rotation, so the size of w is compared and its sign
// ignored. The origin test uses squared length: 1e-12 allows an offset of about 1e-6.
bool IsIdentity(const btTransform& t) {
  return t.getOrigin().length2() < 1e-12f && std::abs(t.getRotation().w()) > 1 - 1e-7f;
}

}  // namespace

// Shapes, and which body (if any) each collider moves with.

void PhysicsWorld::BuildShape(ColliderProxy& p) {
  // Freed from the outside in: a triangle shape points at the index array, which in turn points
  // into the two vectors. If no case below succeeds, the shape stays null, and the other methods
  // take that as nothing to collide with.
  p.shape.reset();
  p.triangles.reset();
  p.meshVertices.clear();
  p.meshIndices.clear();
  const ColliderShape& d = p.desc;
  // Sizes use the absolute scale because extents cannot be negative, while the centre keeps the
  // sign so that mirroring moves it. With scale x = -2, a centre at x = 1 goes to -2 and a width
  // of 3 becomes 6.
  Vector3 s = glm::abs(p.scale);
  p.shapeOrigin = d.center * p.scale;
  p.volume = 0;
  // A non-convex mesh cannot move; as a part of a body it becomes its hull.
  ColliderShape::Kind kind = d.kind;
  if (kind == ColliderShape::Kind::TriangleMesh && p.part >= 0) kind = ColliderShape::Kind::ConvexMesh;

  switch (kind) {
    case ColliderShape::Kind::None:
      break;
    case ColliderShape::Kind::Box: {
      // The floor keeps a flat box, or one scaled to zero on an axis, from having no thickness.
      Vector3 half = glm::max(d.size * 0.5f * s, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin shrinks with the thinnest side so that it never swallows a small box: a
      // smallest half extent of 0.1 gives 0.02, and from 0.2 upwards it stays at 0.04.
      box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
      p.volume = 8 * half.x * half.y * half.z;
      p.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot become an ellipsoid, so the largest scale axis wins: radius 0.5 under
      // scale (1, 2, 3) gives 1.5.
      float r = std::max(d.size.x * MaxAbs(s), kMinExtent);
      p.shape = std::make_unique<btSphereShape>(r);
      p.volume = 4.f / 3.f * math::kPi * r * r * r;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      // For a capsule, size holds the radius in x, the full height in y and the axis index in z;
      // the clamp keeps a bad index from reading outside the scale vector.
      int axis = std::clamp(static_cast<int>(d.size.z), 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
      float r = std::max(d.size.x * across, kMinExtent);
      // The height includes both round caps, but Bullet wants only the straight part between them.
      // Height 2 with radius 0.5 leaves 1; height 0.8 with the same radius leaves 0, and a plain
      // sphere is built instead.
      float cylinder = std::max(0.f, d.size.y * s[axis] - 2 * r);
      if (cylinder < kMinExtent)
        p.shape = std::make_unique<btSphereShape>(r);
      else if (axis == 0)
        p.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        p.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        p.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      p.volume = math::kPi * r * r * cylinder + 4.f / 3.f * math::kPi * r * r * r;
      break;
    }
    case ColliderShape::Kind::ConvexMesh: {
      if (!d.mesh || d.mesh->positions.empty()) break;
      Vector3 lo(INFINITY), hi(-INFINITY);
      for (const Vector3& v : d.mesh->positions) {
        Vector3 q = v * p.scale;
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
      }
      // The hull is built around its own middle, so a fragment turns about its centre.
      Vector3 mid = (lo + hi) * 0.5f;
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false puts off the bounds update for each point; the single recalcLocalAabb after
      // the loop does it once for the whole hull.
      for (const Vector3& v : d.mesh->positions) hull->addPoint(ToBt(v * p.scale - mid), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      hull->setMargin(kThinMargin);
      Vector3 size = glm::max(hi - lo, Vector3(kMinExtent));
      // This is the volume of the bounding box, not of the hull. RebuildBody uses it as a weight
      // between parts, so a slim diagonal hull counts for more than its real volume.
      p.volume = size.x * size.y * size.z;
      // The points were shifted by -mid, so the origin takes mid back and the hull ends up where
      // the mesh is.
      p.shapeOrigin += mid;
      p.shape = std::move(hull);
      break;
    }
    case ColliderShape::Kind::TriangleMesh: {
      const MeshData& m = *d.mesh;
      const size_t n = m.positions.size();
      p.meshVertices.reserve(n * 3);
      for (const Vector3& v : m.positions) {
        Vector3 q = v * p.scale;
        p.meshVertices.insert(p.meshVertices.end(), {q.x, q.y, q.z});
      }
      // The bound i + 2 drops an incomplete triangle at the end of the list, and triangles that
      // name a vertex past the end are skipped, as Bullet would read those indices unchecked.
      for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        if (m.indices[i] >= n || m.indices[i + 1] >= n || m.indices[i + 2] >= n) continue;
        p.meshIndices.insert(p.meshIndices.end(),
                             {static_cast<int>(m.indices[i]), static_cast<int>(m.indices[i + 1]),
                              static_cast<int>(m.indices[i + 2])});
      }
      if (p.meshIndices.empty()) {
        log::Warning("MeshCollider on '", p.collider->gameObject().name(), "' has no valid triangle");
        break;
      }
      // Bullet stores the two data pointers and copies nothing. The vectors must not grow, shrink
      // or be reassigned while this shape exists.
      p.triangles = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(), 3 * sizeof(int),
          static_cast<int>(n), p.meshVertices.data(), 3 * sizeof(btScalar));
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(p.triangles.get(), true);
      mesh->setMargin(kThinMargin);
      p.shape = std::move(mesh);
      break;
    }
  }
}

// The scale is already inside shapeOrigin, so only the rotation and position of the object are
// applied here.
btTransform PhysicsWorld::ShapeWorldPose(const ColliderProxy& p) const {
  const Transform& t = p.collider->transform();
  Quaternion r = t.rotation();
  return Pose(t.position() + r * p.shapeOrigin, r);
}

// Bullet places a body by its centre of mass, not by the object's origin, hence the offset.
// BodyObjectPosition is the inverse: with no rotation and an offset of 1 in x, an object at 5 has
// its body at 6, and 6 leads back to 5.
btTransform PhysicsWorld::BodyPoseFromTransform(const BodyProxy& b) const {
  const Transform& t = b.rb->transform();
  Quaternion r = t.rotation();
  return Pose(t.position() + r * b.comOffset, r);
}

Vector3 PhysicsWorld::BodyObjectPosition(const BodyProxy& b) const {
  const btTransform& t = b.body->getWorldTransform();
  return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * b.comOffset;
}

// Starts at the collider's own object and climbs, so the nearest body wins. A Rigidbody without a
// live proxy is passed over and the search goes on above it.
BodyProxy* PhysicsWorld::OwnerOf(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->proxy_ && !rb->proxy_->dead) return rb->proxy_;
  }
  return nullptr;
}

// Reads p.body to choose the flags and the activation state, so Attach sets the owner before
// calling this.
void PhysicsWorld::AddOwnObject(ColliderProxy& p) {
  if (!p.shape) return;
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(p.shape.get());
  o->setWorldTransform(ShapeWorldPose(p));
  int flags = p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds contacts for such an object, which the trigger events rely on, but does not
  // push anything apart.
  if (p.desc.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  o->setFriction(p.desc.friction);
  o->setRestitution(p.desc.bounciness);
  // The index tells what kind of proxy the pointer leads to, and queries check it before casting.
  // The proxy must stay at this address while the object is in the world.
  o->setUserIndex(kColliderObject);
  o->setUserPointer(&p);
  // A trigger that rides on a body stays awake so it notices static geometry; static colliders
  // sleep so that two of them are never tested against each other.
  o->forceActivationState(p.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // The filters are spelled out because the dynamics world's defaults put such objects in a static
  // group that is not tested against itself, which would hide static geometry from a trigger
  // riding on a body.
  dynamics_->addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  p.object = std::move(o);
}

void PhysicsWorld::WakeTouching(const btCollisionObject* o) {
  // Bullet leaves a sleeping body resting on something that goes away floating in the air.
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getBody0() == o)
      const_cast<btCollisionObject*>(m->getBody1())->activate(true);
    else if (m->getBody1() == o)
      const_cast<btCollisionObject*>(m->getBody0())->activate(true);
  }
}

void PhysicsWorld::RemoveOwnObject(ColliderProxy& p) {
  if (!p.object) return;
  // Waking has to come first: removing the object also discards the manifolds that tell who was
  // touching it.
  WakeTouching(p.object.get());
  dynamics_->removeCollisionObject(p.object.get());
  p.object.reset();
}

void PhysicsWorld::Detach(ColliderProxy& p) {
  RemoveOwnObject(p);
  if (p.part >= 0 && p.body) {
    auto& parts = p.body->parts;
    parts.erase(std::remove(parts.begin(), parts.end(), &p), parts.end());
    // Keeps each part's number equal to its place in the list: when part 1 of 0, 1, 2 leaves, the
    // old part 2 becomes 1.
    for (size_t i = 0; i < parts.size(); ++i) parts[i]->part = static_cast<int>(i);
    // The body's shape still holds this part's shape: keep Bullet away until it is rebuilt.
    RemoveBodyFromWorld(*p.body);
    MarkShapeDirty(*p.body);
  }
  p.body = nullptr;
  p.part = -1;
}

// A solid collider under a live body becomes one of its parts; a trigger, or a collider without an
// owner, gets its own collision object. Calling it again when nothing has changed returns early,
// without disturbing the body.
void PhysicsWorld::Attach(ColliderProxy& p) {
  p.attachDirty = false;
  BodyProxy* owner = OwnerOf(*p.collider);
  bool asPart = owner && !p.desc.trigger;
  // A collider that stands alone but has no shape counts as attached, since there is no object to
  // create for it.
  bool attached = asPart ? p.part >= 0 : (p.object != nullptr || !p.shape);
  if (owner == p.body && attached) return;
  // Has to be read before Detach, which resets part to -1.
  bool wasPart = p.part >= 0;
  Detach(p);
  p.body = owner;
  if (asPart) {
    p.part = static_cast<int>(owner->parts.size());
    owner->parts.push_back(&p);
    MarkShapeDirty(*owner);
  }
  // A triangle mesh is built as its hull while it is a part of a body, and as triangles otherwise.
  if (p.desc.kind == ColliderShape::Kind::TriangleMesh && wasPart != asPart) {
    if (asPart)
      log::Warning("MeshCollider on '", p.collider->gameObject().name(),
                   "' moves with a body but is not convex; it collides as its convex hull");
    // Must come after Detach, so that nothing in the world still uses the old shape, and after
    // part is set, because BuildShape reads it to choose between hull and triangles.
    BuildShape(p);
  }
  if (!asPart) AddOwnObject(p);
}

void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& b) {
  if (!b.inWorld) return;
  WakeTouching(b.body.get());
  dynamics_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::AddBodyToWorld(BodyProxy& b) {
  if (b.inWorld) return;
  dynamics_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // A kinematic body is moved from outside, so it must not fall asleep; a dynamic one starts awake
  // and may sleep later.
  if (b.params.isKinematic)
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  else
    b.body->activate(true);
  b.inWorld = true;
}

// Copies the Rigidbody's settings into Bullet and keeps a snapshot in b.params, which
// AddBodyToWorld, ApplyDamping and ApplyHeld read. The body must already have its final shape,
// because the inertia is worked out from it.
void PhysicsWorld::ApplyParams(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  b.params = {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.constraints};
  btRigidBody& body = *b.body;
  if (rb.isKinematic) {
    // Setting a mass of zero makes Bullet raise the static flag, so the flags are corrected after
    // this call and not before.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    float mass = rb.mass;
    // Written as a negation so that NaN is caught along with zero and negative masses.
    if (!(mass > 0)) {
      log::Warning("Rigidbody on '", rb.gameObject().name(), "' has mass ", mass, "; using 0.0001");
      mass = 1e-4f;
    }
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(mass, inertia);
    // A body that was kinematic until now would otherwise stay barred from sleeping.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  body.updateInertiaTensor();
  if (rb.useGravity && !rb.isKinematic) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // Bullet multiplies the acceleration by the current mass and stores a force, so the mass has
    // to be in place by now.
    body.setGravity(ToBt(gravity_));
  } else {
    // Clearing the gravity alone would not last: addRigidBody gives a dynamic body the world's
    // gravity unless this flag is set.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  uint32_t k = rb.constraints;
  // A factor of 0 cancels impulses along that world axis: with only kFreezePositionY set, the
  // linear factor is (1, 0, 1).
  body.setLinearFactor(
      btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
  body.setAngularFactor(
      btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
  // Bullet holds one friction and one restitution per body, so the first part speaks for all of
  // them.
  if (!b.parts.empty()) {
    body.setFriction(b.parts[0]->desc.friction);
    body.setRestitution(b.parts[0]->desc.bounciness);
  }
  b.stepDt = 0;  // damping is worked out again at the next step
}

void PhysicsWorld::ApplyDamping(BodyProxy& b, float dt) {
  // The powers below are worked out again only when the step length or a drag value has changed.
  if (b.stepDt == dt && b.stepDrag == b.params.drag && b.stepAngularDrag == b.params.angularDrag) return;
  b.stepDt = dt;
  b.stepDrag = b.params.drag;
  b.stepAngularDrag = b.params.angularDrag;
  // Bullet scales the velocity by (1 - d)^dt; we want 1 / (1 + drag * dt) per step.
  auto damping = [dt](float drag) {
    if (!(drag > 0) || !(dt > 0)) return 0.f;
    // With drag 1 and dt 0.02 the wanted factor is 1 / 1.02, about 0.980. Raised to the power 50
    // it is about 0.372, so d is about 0.628, and Bullet's (1 - d)^0.02 gives 0.980 again.
    return std::clamp(1.f - std::pow(1.f / (1.f + drag * dt), 1.f / dt), 0.f, 1.f);
  };
  b.body->setDamping(damping(b.params.drag), damping(b.params.angularDrag));
}

// Order matters throughout: the body leaves the world before its compound is freed, gets its new
// shape before ApplyParams computes inertia, and has a new comOffset before its pose is derived
// from the transform.
void PhysicsWorld::RebuildBody(BodyProxy& b) {
  RemoveBodyFromWorld(b);
  b.children.clear();
  b.compound.reset();
  const Transform& t = b.rb->transform();
  Quaternion objRot = t.rotation();
  Quaternion inv = glm::inverse(objRot);
  Vector3 objPos = t.position();

  // Centre of mass: the volume-weighted middle of the parts, unless the game set one.
  Vector3 com(0);
  if (b.rb->customCenter_) {
    com = b.rb->customCenterOfMass_ * t.lossyScale();
  } else {
    float total = 0;
    for (ColliderProxy* p : b.parts) {
      if (!p->shape) continue;
      // Undoing only rotation and position leaves the offset in world units with the scale still
      // in it, which is why a custom centre is multiplied by lossyScale above.
      Vector3 rel = inv * (FromBt(ShapeWorldPose(*p).getOrigin()) - objPos);
      // The floor gives a part without volume a tiny weight, so total stays above zero once there
      // is a shape. Volume 1 at x = 0 and volume 3 at x = 4 put the centre at 12 / 4 = 3.
      float w = std::max(p->volume, 1e-6f);
      com += rel * w;
      total += w;
    }
    if (total > 0) com /= total;
  }
  b.comOffset = com;
  for (ColliderProxy* p : b.parts) {
    if (!p->shape) continue;
    btTransform world = ShapeWorldPose(*p);
    Vector3 rel = inv * (FromBt(world.getOrigin()) - objPos);
    // Parts are placed relative to the centre of mass: with the centre at 3, parts at 0 and 4 go
    // to -3 and 1.
    p->local = Pose(rel - com, inv * FromBt(world.getRotation()));
    b.children.push_back(p);
  }
  btCollisionShape* shape;
  if (b.children.empty()) {
    shape = b.placeholder.get();
  } else if (b.children.size() == 1 && IsIdentity(b.children[0]->local)) {
    // A lone part that sits exactly on the centre of mass needs no compound around it.
    shape = b.children[0]->shape.get();
  } else {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    // Children are added in list order, so a compound child index is also an index into
    // b.children. It can differ from the part number, because parts without a shape are left out.
    for (ColliderProxy* p : b.children) b.compound->addChildShape(p->local, p->shape.get());
    shape = b.compound.get();
  }
  b.body->setCollisionShape(shape);
  ApplyParams(b);
  btTransform pose = BodyPoseFromTransform(b);
  b.body->setWorldTransform(pose);
  // Without this, Bullet would still interpolate from the pose the body had before the rebuild.
  b.body->setInterpolationWorldTransform(pose);
  b.stamp = t.changeStamp();
  AddBodyToWorld(b);
  b.shapeDirty = false;
  if (!b.heldApplied) ApplyHeld(b);
}

// Replays the motion stored on the Rigidbody, once, at the body's first rebuild. Mass and axis
// factors must be set by then, since impulses are divided by the mass. A kinematic body takes none
// of it, yet the stored pushes are cleared all the same.
void PhysicsWorld::ApplyHeld(BodyProxy& b) {
  b.heldApplied = true;
  Rigidbody::Held& h = b.rb->held_;
  btRigidBody& body = *b.body;
  if (!b.params.isKinematic) {
    btVector3 lf = body.getLinearFactor(), af = body.getAngularFactor();
    // Setting a velocity bypasses the axis factors in Bullet, so frozen axes are zeroed by hand
    // here; the impulse and force calls below apply the factors themselves.
    body.setLinearVelocity((ToBt(h.velocity) + ToBt(h.deltaV)) * lf);
    body.setAngularVelocity((ToBt(h.angularVelocity) + ToBt(h.deltaW)) * af);
    body.applyCentralImpulse(ToBt(h.impulse));
    body.applyTorqueImpulse(ToBt(h.angularImpulse));
    body.applyCentralForce(ToBt(h.force));
    body.applyTorque(ToBt(h.torque));
    body.activate(true);
  }
  // Pushes and velocity changes count once and are wiped, while the two stored velocities are put
  // back.
  Vector3 v = h.velocity, w = h.angularVelocity;
  h = {};
  h.velocity = v;
  h.angularVelocity = w;
}

}  // namespace engine::detail
