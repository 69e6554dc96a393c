/*
 * Ties components to Bullet objects through records that both sides point to. Registering and
 * unregistering mostly set flags; Flush later attaches colliders, rebuilds bodies and creates
 * joints, in that order, and frees dead records. Step flushes, carries edits and moved transforms
 * into Bullet, simulates, writes poses back and then handles contacts. Change stamps tell moves
 * made by game code from the world's own writes, so each write here must be followed by storing
 * the new stamp. A Bullet body's origin is its centre of mass, so poses are shifted by comOffset
 * in both directions.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::detail {

namespace {

// Takes the place of Bullet's default group and mask test when two bounding boxes begin to
// overlap, so refused pairs cost no contact work.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world_.ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                             static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

// Layers outside 0 to 31 count as layer 0, which keeps table indices and bit shifts in range.
int LayerIndex(int layer) { return layer < 0 || layer > 31 ? 0 : layer; }

// The squared distance limit 1e-10 means 1e-5 units. The dot product is taken without its sign
// because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
  return std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() {
  // Bullet's pools are made whole up front (4096 of each by default, 4 MB touched at once); a
  // level keeps a few hundred contacts at most, and past the pool Bullet takes from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  filter_ = std::make_unique<PairFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get());
  dynamics_->setGravity(ToBt(gravity_));
  // Static level geometry does not need its boxes refreshed every step; moved colliders are
  // refreshed one by one.
  dynamics_->setForceUpdateAllAabbs(false);
  silentClasses_ = {&Transform::StaticClass(),       &Rigidbody::StaticClass(),
                    &BoxCollider::StaticClass(),     &SphereCollider::StaticClass(),
                    &CapsuleCollider::StaticClass(), &MeshCollider::StaticClass(),
                    &FixedJoint::StaticClass(),      &HingeJoint::StaticClass()};
}

PhysicsWorld::~PhysicsWorld() {
  // Bullet's world walks its objects when it goes, so take everything out first.
  RemoveVehicles();
  // Constraints refer to bodies, so they leave first.
  for (auto& j : joints_)
    if (j->constraint) dynamics_->removeConstraint(j->constraint.get());
  for (auto& b : bodies_)
    if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
  for (auto& c : colliders_) {
    if (c->object) dynamics_->removeCollisionObject(c->object.get());
    // Components can outlive the world; a null proxy keeps them from reaching a freed record.
    if (c->collider) c->collider->proxy_ = nullptr;
  }
  for (auto& b : bodies_)
    if (b->rb) b->rb->proxy_ = nullptr;
  for (auto& j : joints_)
    if (j->joint) j->joint->proxy_ = nullptr;
  // Joint records point to bodies and body records to colliders, so they are freed in that order.
  joints_.clear();
  bodies_.clear();
  colliders_.clear();
}

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = g;
  dynamics_->setGravity(ToBt(g));
  // Bullet only updates the bodies that are awake.
  for (auto& b : bodies_)
    if (!b->dead && b->params.useGravity && !b->params.isKinematic) {
      b->body->setGravity(ToBt(g));
      // A sleeping body would otherwise stay at rest under the new gravity.
      b->body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  a = LayerIndex(a);
  b = LayerIndex(b);
  if (ignore) {
    // Both rows are written, because LayersIgnored reads just one. For layers 3 and 5, row 3 gets
    // bit 5 and row 5 gets bit 3.
    ignoreLayers_[a] |= 1u << b;
    ignoreLayers_[b] |= 1u << a;
  } else {
    ignoreLayers_[a] &= ~(1u << b);
    ignoreLayers_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::LayersIgnored(int a, int b) const {
  return (ignoreLayers_[LayerIndex(a)] >> LayerIndex(b)) & 1u;
}

int PhysicsWorld::bodyCount() const { return liveBodies_; }
int PhysicsWorld::colliderCount() const { return liveColliders_; }

// ---------------------------------------------------------------- pairing rules

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  // An object of neither known kind keeps none = true and so pairs with nothing.
  struct Info {
    const BodyProxy* owner = nullptr;
    bool dynamic = false, trigger = false, none = true;
    int layer = 0;
  };
  auto info = [](const btCollisionObject* o) {
    Info i;
    if (o->getUserIndex() == kBodyObject) {
      auto* body = static_cast<const BodyProxy*>(o->getUserPointer());
      i.owner = body;
      i.dynamic = !body->params.isKinematic;
      i.none = body->shapeless();
      // Solid parts share one Bullet object, so here the layer is that of the body's own object,
      // not of each collider.
      i.layer = body->rb ? body->rb->gameObject().layer() : 0;
    } else if (o->getUserIndex() == kColliderObject) {
      auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
      i.owner = p->body;
      i.dynamic = p->body && !p->body->params.isKinematic;
      i.trigger = p->desc.trigger;
      i.none = p->collider == nullptr;
      i.layer = p->collider ? p->collider->gameObject().layer() : 0;
    }
    return i;
  };
  Info ia = info(a), ib = info(b);
  if (ia.none || ib.none) return false;
  if (ia.owner && ia.owner == ib.owner) return false;  // a body never touches itself
  if (!ia.owner && !ib.owner) return false;            // static geometry against static geometry
  if (LayersIgnored(ia.layer, ib.layer)) return false;
  // A trigger also pairs with a kinematic body. Without a trigger one side must be dynamic, so a
  // kinematic platform and a static floor make no pair.
  if (ia.trigger || ib.trigger) return true;
  return ia.dynamic || ib.dynamic;
}

// The child index matters only for a compound; a body with a single shape gives its first child
// whatever the index. Dead records and indices out of range give null.
ColliderProxy* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObject) {
    auto* p = static_cast<ColliderProxy*>(o->getUserPointer());
    return p->dead ? nullptr : p;
  }
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyProxy*>(o->getUserPointer());
  ColliderProxy* p = nullptr;
  if (b->compound) {
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) p = b->children[childIndex];
  } else if (!b->children.empty()) {
    p = b->children[0];
  }
  return p && !p->dead ? p : nullptr;
}

bool PhysicsWorld::Queryable(const ColliderProxy* p, int layerMask, QueryTriggers triggers) const {
  if (!p || p->dead || !p->collider) return false;
  if (p->desc.trigger && triggers == QueryTriggers::Ignore) return false;
  int layer = LayerIndex(p->collider->gameObject().layer());
  // Bit n of the mask admits layer n, so a mask of -1 admits every layer.
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
  // Registering twice does nothing. A new record has attachDirty set, so the next Flush decides
  // whether it joins a body or gets its own object.
  if (c.proxy_) return;
  auto p = std::make_unique<ColliderProxy>();
  p->world = this;
  p->collider = &c;
  p->id = nextId_++;
  p->desc = c.shape();
  p->scale = c.transform().lossyScale();
  p->stamp = c.transform().changeStamp();
  BuildShape(*p);
  c.proxy_ = p.get();
  colliders_.push_back(std::move(p));
  ++liveColliders_;
  dirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  Detach(*p);
  // The record is only marked here and stays in the list until Compact, so plain pointers to it
  // remain valid until then.
  p->dead = true;
  p->collider = nullptr;
  c.proxy_ = nullptr;
  --liveColliders_;
  hasDead_ = true;
  dirty_ = true;
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.proxy_) return;
  auto b = std::make_unique<BodyProxy>();
  b->world = this;
  b->rb = &rb;
  b->id = nextId_++;
  // Bullet needs a shape even for a body without colliders. ShouldPair refuses shapeless bodies,
  // so this sphere touches nothing.
  b->placeholder = std::make_unique<btSphereShape>(0.5f);
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->placeholder.get(),
                                                btVector3(0.1f, 0.1f, 0.1f));
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserIndex(kBodyObject);
  b->body->setUserPointer(b.get());
  rb.proxy_ = b.get();
  // Colliders below may move into this body.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
    if (c->proxy_) c->proxy_->attachDirty = true;
  bodies_.push_back(std::move(b));
  ++liveBodies_;
  dirty_ = true;
  writeOrderDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  // Saves the motion in the component, so it is not lost with the Bullet body.
  if (b->inWorld) {
    rb.held_.velocity = FromBt(b->body->getLinearVelocity());
    rb.held_.angularVelocity = FromBt(b->body->getAngularVelocity());
  }
  // Works on a copy, so DropJoint is free to change the body's own list during the loop.
  std::vector<JointProxy*> joints = b->joints;
  for (JointProxy* j : joints) DropJoint(*j);
  DropVehiclesOf(*b);
  // The colliders outlive the body. They lose their place in it and are flagged, so the next Flush
  // attaches them anew.
  for (auto& up : colliders_) {
    ColliderProxy& p = *up;
    if (p.dead || p.body != b) continue;
    if (p.object) RemoveOwnObject(p);  // a trigger that followed the body
    p.body = nullptr;
    p.part = -1;
    p.attachDirty = true;
  }
  b->parts.clear();
  b->children.clear();
  RemoveBodyFromWorld(*b);
  b->dead = true;
  b->rb = nullptr;
  rb.proxy_ = nullptr;
  --liveBodies_;
  hasDead_ = true;
  dirty_ = true;
  writeOrderDirty_ = true;
}

void PhysicsWorld::Register(Joint& j) {
  if (j.proxy_) return;
  auto p = std::make_unique<JointProxy>();
  p->world = this;
  p->joint = &j;
  j.proxy_ = p.get();
  joints_.push_back(std::move(p));
  dirty_ = true;
}

void PhysicsWorld::Unregister(Joint& j) {
  JointProxy* p = j.proxy_;
  if (!p) return;
  DropJoint(*p);
  p->dirty = false;
  p->dead = true;
  p->joint = nullptr;
  j.proxy_ = nullptr;
  hasDead_ = true;
}

// ---------------------------------------------------------------- flushing

void PhysicsWorld::Flush() {
  if (!dirty_) return;
  // Cleared before the work, so a flag raised during the passes survives and leads to another
  // flush.
  dirty_ = false;
  // Attaching settles which parts a body has, rebuilding needs those parts, and joints need
  // finished bodies, hence the order of the three loops.
  for (auto& p : colliders_)
    if (!p->dead && p->attachDirty) Attach(*p);
  for (auto& b : bodies_)
    if (!b->dead && b->shapeDirty) RebuildBody(*b);
  for (auto& j : joints_) {
    if (j->dead || !j->dirty) continue;
    CreateJoint(*j);
    if (j->dirty) dirty_ = true;  // still waiting for a body: try again at the next flush
  }
  // Freeing comes last, when no loop above still walks the lists.
  if (hasDead_) Compact();
}

void PhysicsWorld::Compact() {
  hasDead_ = false;
  auto dead = [](const auto& p) { return p->dead; };
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), dead), colliders_.end());
  bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), dead), bodies_.end());
  joints_.erase(std::remove_if(joints_.begin(), joints_.end(), dead), joints_.end());
  vehicles_.erase(std::remove_if(vehicles_.begin(), vehicles_.end(), dead), vehicles_.end());
  // writeOrder_ holds plain pointers, some of which may now point to freed bodies.
  writeOrderDirty_ = true;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
  // Written this way round, the test turns away NaN as well as zero and negative steps.
  if (!(dt > 0)) return;
  Flush();
  PreStep(dt);
  PreStepVehicles();
  // Zero substeps makes Bullet take dt whole, so the caller's step length is the one simulated.
  dynamics_->stepSimulation(dt, 0);
  // Transforms are written before contacts are delivered, so receivers find the new poses.
  WriteBack();
  PostStepVehicles();
  BreakJoints();
  GatherContacts();
  Dispatch();
}

// Colliders are handled before bodies, because a changed shape can take its body out of the world,
// and the body loop skips bodies that are out. The Flush between the two loops does the pending
// rebuilds.
void PhysicsWorld::PreStep(float dt) {
  // Colliders: edited fields, moved transforms, new parents.
  for (auto& up : colliders_) {
    ColliderProxy& p = *up;
    if (p.dead) continue;
    Collider& c = *p.collider;
    bool rebuild = false;
    ColliderShape d = c.shape();
    if (!(d == p.desc)) {
      // Solid colliders are parts of a body while triggers have objects of their own, so switching
      // needs a new attachment, not just a new shape.
      if (d.trigger != p.desc.trigger) p.attachDirty = true;
      p.desc = d;
      rebuild = true;
    }
    uint64_t stamp = c.transform().changeStamp();
    if (stamp != p.stamp) {
      p.stamp = stamp;
      Vector3 scale = c.transform().lossyScale();
      if (scale != p.scale) {
        p.scale = scale;
        rebuild = true;
      }
      // A new parent can put the collider under another body, or under none.
      if (OwnerOf(c) != p.body) {
        p.attachDirty = true;
      } else if (p.object) {
        p.object->setWorldTransform(ShapeWorldPose(p));
        dynamics_->updateSingleAabb(p.object.get());
      } else if (p.part >= 0 && p.body && p.shape && !p.body->shapeDirty) {
        // Moved inside its body (the body's own moves leave the part's local pose alone).
        const Transform& bt = p.body->rb->transform();
        Quaternion inv = glm::inverse(bt.rotation());
        btTransform world = ShapeWorldPose(p);
        // Takes the world pose into the body's frame, measured from the centre of mass. Unrotated,
        // with the body at x = 10, the shape at 11 and comOffset 0.25, the local x is 11 - 10 -
        // 0.25 = 0.75.
        btTransform local = Pose(inv * (FromBt(world.getOrigin()) - bt.position()) - p.body->comOffset,
                                 inv * FromBt(world.getRotation()));
        // When the body itself moves, its parts get new stamps but, apart from rounding, the same
        // local pose, so nothing needs updating.
        if (!SamePose(local, p.local)) {
          p.local = local;
          auto& kids = p.body->children;
          auto it = std::find(kids.begin(), kids.end(), &p);
          if (p.body->compound && it != kids.end())
            p.body->compound->updateChildTransform(static_cast<int>(it - kids.begin()), local, true);
          else
            MarkShapeDirty(*p.body);
        }
      }
    }
    if (rebuild) {
      // Take the old shape out of Bullet before it goes.
      RemoveOwnObject(p);
      // The body still uses the old shape, so it leaves the world before BuildShape replaces it,
      // and the Flush below rebuilds it.
      if (p.part >= 0 && p.body) {
        RemoveBodyFromWorld(*p.body);
        MarkShapeDirty(*p.body);
      }
      BuildShape(p);
      // A collider waiting to be attached is left to Flush.
      if (p.part < 0 && !p.attachDirty) AddOwnObject(p);
    }
    if (p.attachDirty) dirty_ = true;
  }
  Flush();

  // Bodies: edited fields, transforms moved by game code, MovePosition / MoveRotation.
  for (auto& up : bodies_) {
    BodyProxy& b = *up;
    if (b.dead || !b.inWorld) continue;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    BodyParams now{rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.constraints};
    if (!(now == b.params)) {
      // Bullet sorts a body as static, kinematic or dynamic when it is added, so changed settings
      // are applied while it is out.
      RemoveBodyFromWorld(b);
      ApplyParams(b);
      AddBodyToWorld(b);
    }
    ApplyDamping(b, dt);
    Transform& t = rb.transform();
    uint64_t stamp = t.changeStamp();
    // WriteBack stores the stamp after its own writes, so a different one means that game code
    // moved the transform.
    if (stamp != b.stamp) {
      b.stamp = stamp;
      btTransform pose = BodyPoseFromTransform(b);
      body.setWorldTransform(pose);
      // Bullet finds a kinematic body's velocity from the gap between its interpolation pose and
      // its new pose, so that gap is left open. For a dynamic body it is closed, making the move a
      // plain teleport.
      if (!b.params.isKinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
      }
    }
    if (rb.hasMove_ || rb.hasTurn_) {
      const btTransform& cur = body.getWorldTransform();
      Quaternion rot = rb.hasTurn_ ? glm::normalize(rb.moveRotation_) : FromBt(cur.getRotation());
      Vector3 pos = rb.hasMove_ ? rb.movePosition_ : BodyObjectPosition(b);
      rb.hasMove_ = rb.hasTurn_ = false;
      // The requested position is that of the object, and the centre of mass swings around it.
      // With comOffset (0, 0.5, 0), a turn of 90 degrees about z puts the centre at pos + (-0.5,
      // 0, 0).
      btTransform pose = Pose(pos + rot * b.comOffset, rot);
      body.setWorldTransform(pose);
      if (b.params.isKinematic) {
        // Kinematic: Bullet works the velocity out from the move; the transform follows now.
        t.SetPositionAndRotation(pos, rot);
        // Keeps this write from being taken for a move by game code.
        b.stamp = t.changeStamp();
      } else {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
      }
    }
    // Read before the simulation, since collisions will change it.
    b.preVelocity = FromBt(body.getLinearVelocity());
  }
  for (auto& j : joints_) {
    if (j->dead || !j->constraint) continue;
    float limit = j->joint->breakForce;
    // Bullet compares impulses, so the force is multiplied by the step: 500 N over 0.02 s gives
    // 10. A limit that is not finite never breaks the joint.
    j->constraint->setBreakingImpulseThreshold(std::isfinite(limit) ? limit * dt : SIMD_INFINITY);
  }
  Flush();
}

void PhysicsWorld::WriteBack() {
  if (writeOrderDirty_) {
    writeOrder_.clear();
    for (auto& b : bodies_)
      if (!b->dead) {
        b->depth = Depth(b->rb->transform());
        writeOrder_.push_back(b.get());
      }
    // Parents come first because moving one drags its children along; a child body written later
    // then gets its own simulated pose.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyProxy* x, const BodyProxy* y) { return x->depth < y->depth; });
    writeOrderDirty_ = false;
  }
  for (BodyProxy* b : writeOrder_) {
    // Kinematic bodies follow their transforms, and sleeping ones have not moved, so neither is
    // written.
    if (b->dead || !b->inWorld || b->params.isKinematic || !b->body->isActive()) continue;
    const btTransform& pose = b->body->getWorldTransform();
    Quaternion r = FromBt(pose.getRotation());
    // Undoes the centre of mass shift to get back to the object's own position.
    b->rb->transform().SetPositionAndRotation(FromBt(pose.getOrigin()) - r * b->comOffset, r);
  }
  // Stamps are read in a second pass, because writing one body can change the stamps of those
  // below it.
  for (BodyProxy* b : writeOrder_)
    if (!b->dead) b->stamp = b->rb->transform().changeStamp();
  // Triggers riding on bodies follow them now, so queries after the step see them in place.
  for (auto& up : colliders_) {
    ColliderProxy& p = *up;
    if (p.dead || !p.body) continue;
    uint64_t stamp = p.collider->transform().changeStamp();
    if (p.object && stamp != p.stamp) {
      p.object->setWorldTransform(ShapeWorldPose(p));
      dynamics_->updateSingleAabb(p.object.get());
    }
    // Solid parts take the new stamp too, so the next PreStep does not see the body's motion as an
    // edit.
    p.stamp = stamp;
  }
}

}  // namespace engine::detail
