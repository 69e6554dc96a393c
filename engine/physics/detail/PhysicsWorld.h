// Engine-internal: the Bullet world behind PhysicsSystem and the records that tie our components
// to Bullet objects. Only engine/physics sources include this header (it pulls in Bullet).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

namespace engine {
class Collider;
class Component;
class ClassInfo;
class Joint;
class RaycastVehicle;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// Smallest size a shape is given, so a zero-sized collider does not break Bullet.
inline constexpr float kMinExtent = 1e-4f;

struct BodyProxy;
struct JointProxy;

// Bullet objects carry one of these in their user index, and the record in their user pointer.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

class PhysicsWorld;

// A wheeled body's Bullet vehicle; built once its chassis body is in the world, dropped when the
// body leaves it for good (PhysicsWorldVehicles.cpp).
struct VehicleProxy {
  PhysicsWorld* world = nullptr;
  RaycastVehicle* vehicle = nullptr;
  bool dead = false;
  BodyProxy* body = nullptr;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btVehicleRaycaster> caster;
  std::unique_ptr<btRaycastVehicle> bt;
};

// Each record knows its world, so a component leaves the world it joined whichever engine
// context is current then.
struct ColliderProxy {
  PhysicsWorld* world = nullptr;
  Collider* collider = nullptr;
  uint32_t id = 0;
  bool dead = false;
  ColliderShape desc;
  Vector3 scale{1};
  std::unique_ptr<btCollisionShape> shape;  // null: the collider has nothing to collide with
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  Vector3 shapeOrigin{0};  // where the Bullet shape's origin sits, in the collider's scaled space
  float volume = 0;
  BodyProxy* body = nullptr;  // the body it moves with, as a solid part or a trigger that follows
  int part = -1;              // index among the body's solid parts, -1 when it has its own object
  std::unique_ptr<btCollisionObject> object;       // static colliders and triggers
  btTransform local = btTransform::getIdentity();  // solid part: pose in the body's frame
  uint64_t stamp = ~0ull;
  bool attachDirty = true;
};

struct BodyParams {
  float mass = 1, drag = 0, angularDrag = 0;
  bool useGravity = true, isKinematic = false;
  uint32_t constraints = 0;
  bool operator==(const BodyParams&) const = default;
};

struct BodyProxy {
  PhysicsWorld* world = nullptr;
  Rigidbody* rb = nullptr;
  uint32_t id = 0;
  bool dead = false;
  int depth = 0;  // hierarchy depth of its object: parents write back before children
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // for a body without a solid collider
  std::vector<ColliderProxy*> parts;              // solid colliders that move with it
  std::vector<ColliderProxy*> children;           // the parts with a shape, in compound child order
  bool shapeDirty = true;
  bool inWorld = false;
  bool heldApplied = false;  // the Bullet body now holds the velocities (Rigidbody::held_ does before)
  Vector3 comOffset{0};      // centre of mass in the object's rotated, scaled frame
  BodyParams params;
  float stepDrag = -1;  // the drag and step length the damping was worked out for
  float stepAngularDrag = -1;
  float stepDt = 0;
  uint64_t stamp = ~0ull;
  Vector3 preVelocity{0};
  std::vector<JointProxy*> joints;
  bool shapeless() const { return children.empty(); }
};

struct JointProxy {
  PhysicsWorld* world = nullptr;
  Joint* joint = nullptr;
  bool dead = false;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyProxy* a = nullptr;
  BodyProxy* b = nullptr;
  bool dirty = true;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void Register(Joint& j);
  void Unregister(Joint& j);
  void Register(RaycastVehicle& v);
  void Unregister(RaycastVehicle& v);

  // One physics step: follow the transforms, step Bullet, write back, deliver contacts.
  void Step(float dt);
  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
  // Bullet's own step alone, without any of our bookkeeping (the benchmarks' baseline).
  void StepBare(float dt) { dynamics_->stepSimulation(dt, 0); }
  bool RayTestBare(Vector3 from, Vector3 to);
  // Applies pending registrations and edits so queries see them.
  void Flush();

  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggers triggers);
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                  int layerMask, QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggers triggers);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersIgnored(int a, int b) const;

  int bodyCount() const;
  int colliderCount() const;

  // Used by the broadphase filter and the query callbacks.
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
  // The collider behind a Bullet object (and compound child index), or null.
  ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex) const;
  bool Queryable(const ColliderProxy* p, int layerMask, QueryTriggers triggers) const;

  // Rigidbody's side.
  Vector3 BodyObjectPosition(const BodyProxy& b) const;
  void MarkShapeDirty(BodyProxy& b) {
    b.shapeDirty = true;
    dirty_ = true;
  }

 private:
  // One touching collider pair found in this step, as seen from `a` (the lower id).
  struct Touch {
    uint64_t key = 0;
    Ref<Collider> a, b;
    uint32_t idA = 0, idB = 0;
    bool trigger = false;
    std::vector<ContactPoint> points;  // normals point towards a
    Vector3 impulse{0};                // on a
    Vector3 velocityA{0}, velocityB{0};
  };
  struct PairState {
    uint64_t key = 0;
    Ref<Collider> a, b;
    uint32_t idA = 0, idB = 0;
    bool trigger = false;
    size_t touch = 0;  // index into touches_ for this step's pairs
  };
  enum class Event { Enter, Stay, Exit };

  void BuildShape(ColliderProxy& p);
  void Attach(ColliderProxy& p);
  void Detach(ColliderProxy& p);
  void AddOwnObject(ColliderProxy& p);
  void RemoveOwnObject(ColliderProxy& p);
  void WakeTouching(const btCollisionObject* o);
  void RebuildBody(BodyProxy& b);
  void ApplyHeld(BodyProxy& b);
  void RemoveBodyFromWorld(BodyProxy& b);
  void AddBodyToWorld(BodyProxy& b);
  void ApplyParams(BodyProxy& b);
  void ApplyDamping(BodyProxy& b, float dt);
  void CreateJoint(JointProxy& j);
  void DropJoint(JointProxy& j);
  BodyProxy* OwnerOf(const Collider& c) const;
  btTransform ShapeWorldPose(const ColliderProxy& p) const;
  btTransform BodyPoseFromTransform(const BodyProxy& b) const;
  void PreStep(float dt);
  void WriteBack();
  void BreakJoints();
  void GatherContacts();
  void Dispatch();
  void Deliver(const PairState& pair, const Touch* touch, Event event);
  bool PairAlive(const PairState& pair) const;
  bool Silent(const Component& c) const;
  void Compact();
  // Vehicles: built and fed their controls before the step, read back after it.
  void PreStepVehicles();
  void PostStepVehicles();
  void DropVehicle(VehicleProxy& v);
  void DropVehiclesOf(const BodyProxy& b);
  void RemoveVehicles();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<std::unique_ptr<JointProxy>> joints_;
  std::vector<std::unique_ptr<VehicleProxy>> vehicles_;
  std::vector<BodyProxy*> writeOrder_;
  bool writeOrderDirty_ = true;
  uint32_t nextId_ = 1;
  bool dirty_ = false;
  bool hasDead_ = false;
  int liveColliders_ = 0;
  int liveBodies_ = 0;
  Vector3 gravity_{0, -9.81f, 0};
  uint32_t ignoreLayers_[32] = {};
  std::vector<const ClassInfo*> silentClasses_;

  std::vector<Touch> touches_;
  std::unordered_map<uint64_t, size_t> touchIndex_;
  std::vector<PairState> pairs_;  // the touching pairs of the last step, sorted by key
  std::vector<Ref<Component>> scratch_;
};

}  // namespace engine::detail
