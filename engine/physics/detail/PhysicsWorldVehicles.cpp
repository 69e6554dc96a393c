// The ray-cast vehicles of the physics world: Bullet's btRaycastVehicle as an action on the
// chassis body, with a ray caster that follows our pairing rules (never the chassis itself, never
// a trigger, never a layer the chassis ignores).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::detail {

namespace {

// The user index says which proxy type the user pointer holds, so it must be checked before the
// cast. An object that is neither kind, or whose component is already gone, counts as layer 0.
int LayerOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    return b->rb ? b->rb->gameObject().layer() : 0;
  }
  if (o->getUserIndex() == kColliderObject) {
    auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
    return p->collider ? p->collider->gameObject().layer() : 0;
  }
  return 0;
}

class Raycaster final : public btVehicleRaycaster {
 public:
  Raycaster(PhysicsWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const Raycaster& caster)
          : ClosestRayResultCallback(a, b), caster(caster) {}
      // Replaces Bullet's own group and mask test and runs before the exact shape test, so an
      // object rejected here cannot hide the ground behind it from the wheel.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return caster.Hits(o);
      }
      const Raycaster& caster;
    } callback(from, to, *this);
    world_.dynamics().rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    // Bullet turns this fraction back into a suspension length. With a rest length of 0.3 and a
    // radius of 0.4 the ray is 0.7 long, so a hit at 0.8 is 0.56 away and leaves 0.16 of
    // suspension.
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
  }

  bool Hits(const btCollisionObject* o) const {
    if (o == &chassis_) return false;
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    if (o->getUserIndex() == kBodyObject && static_cast<const BodyProxy*>(o->getUserPointer())->shapeless())
      return false;
    return !world_.LayersIgnored(LayerOf(&chassis_), LayerOf(o));
  }

 private:
  PhysicsWorld& world_;
  const btRigidBody& chassis_;
};

}  // namespace

// Makes only the proxy, and a second call does nothing. The Bullet vehicle is built in
// PreStepVehicles, once the chassis body is in the world.
void PhysicsWorld::Register(RaycastVehicle& v) {
  if (v.proxy_) return;
  auto p = std::make_unique<VehicleProxy>();
  p->world = this;
  p->vehicle = &v;
  v.proxy_ = p.get();
  v.live_ = false;
  vehicles_.push_back(std::move(p));
}

// The proxy stays in vehicles_, marked dead with its component pointer cleared, so the step loops
// skip it.
void PhysicsWorld::Unregister(RaycastVehicle& v) {
  VehicleProxy* p = v.proxy_;
  if (!p) return;
  DropVehicle(*p);
  p->dead = true;
  p->vehicle = nullptr;
  v.proxy_ = nullptr;
  v.live_ = false;
  hasDead_ = true;
  dirty_ = true;
}

// Order matters: the world holds a raw pointer to the action, and the vehicle holds one to the
// caster, so each user goes before what it uses. The proxy survives, so a live component gets a
// new vehicle in a later PreStepVehicles.
void PhysicsWorld::DropVehicle(VehicleProxy& v) {
  if (v.bt) dynamics_->removeAction(v.bt.get());
  v.bt.reset();
  v.caster.reset();
  v.body = nullptr;
  if (v.vehicle) v.vehicle->live_ = false;
}

// The vehicle and its caster both refer to the chassis' Bullet body without owning it, so this has
// to run before that body is destroyed.
void PhysicsWorld::DropVehiclesOf(const BodyProxy& b) {
  for (auto& v : vehicles_)
    if (!v->dead && v->body == &b) DropVehicle(*v);
}

void PhysicsWorld::RemoveVehicles() {
  for (auto& v : vehicles_) {
    DropVehicle(*v);
    // With the pointer cleared, a later Unregister from the component returns at once instead of
    // reaching a freed proxy.
    if (v->vehicle) v->vehicle->proxy_ = nullptr;
  }
  vehicles_.clear();
}

void PhysicsWorld::PreStepVehicles() {
  for (auto& up : vehicles_) {
    VehicleProxy& v = *up;
    if (v.dead || !v.vehicle) continue;
    RaycastVehicle& car = *v.vehicle;
    // Built on the first step where everything needed is there; until then the proxy is skipped
    // and tried again on the next step.
    if (!v.bt) {
      Rigidbody* rb = car.GetComponent<Rigidbody>();
      BodyProxy* b = rb ? rb->proxy_ : nullptr;
      if (!b || b->dead || !b->inWorld) continue;  // waits for its body
      if (b->params.isKinematic) continue;         // a kinematic chassis has nothing to ride on
      if (car.wheels.empty()) {
        log::Warning("RaycastVehicle on '", car.gameObject().name(), "' has no wheels");
        continue;
      }
      v.body = b;
      v.caster = std::make_unique<Raycaster>(*this, *b->body);
      v.bt = std::make_unique<btRaycastVehicle>(v.tuning, b->body.get(), v.caster.get());
      // Right is x, up is y and forward is z, which is why the wheels below are cast along -y and
      // turn about -x.
      v.bt->setCoordinateSystem(0, 1, 2);
      // Wheels are added in list order, so Bullet's wheel i is car.wheels[i] and car.state_[i] in
      // the loops that follow.
      for (const WheelSettings& w : car.wheels) {
        btWheelInfo& info = v.bt->addWheel(ToBt(w.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                           w.restLength, w.radius, v.tuning, w.steered);
        info.m_suspensionStiffness = w.stiffness;
        info.m_wheelsDampingCompression = w.compressionDamping;
        info.m_wheelsDampingRelaxation = w.relaxationDamping;
        info.m_frictionSlip = w.grip;
        info.m_rollInfluence = w.rollInfluence;
        info.m_maxSuspensionTravelCm = w.maxTravel * 100;
        // Strong enough to hold four times the chassis' share of weight on this wheel.
        info.m_maxSuspensionForce =
            std::max(6000.0f, 4.0f * std::abs(gravity_.y) * b->params.mass / car.wheels.size());
      }
      dynamics_->addAction(v.bt.get());
      car.state_.assign(car.wheels.size(), WheelState{});
      car.live_ = true;
    }
    if (!v.bt || !v.body) continue;
    BodyProxy& b = *v.body;
    // The chassis frame of Bullet sits at the centre of mass.
    const Vector3 scale = b.rb->transform().lossyScale();
    // Bullet keeps the wheel count the vehicle was built with, so wheels added to the list later
    // have no effect until it is rebuilt.
    const int n = std::min<int>(v.bt->getNumWheels(), static_cast<int>(car.wheels.size()));
    const float steer = car.steering_ * math::kDeg2Rad;
    float minZ = car.wheels.front().mount.z;
    for (const WheelSettings& w : car.wheels) minZ = std::min(minZ, w.mount.z);
    for (int i = 0; i < n; ++i) {
      const WheelSettings& w = car.wheels[i];
      btWheelInfo& info = v.bt->getWheelInfo(i);
      // Written anew each step, so changes of scale or centre of mass take effect, and the
      // unscaled mount given to addWheel is replaced before the first step. A mount height of 0.5
      // at scale 2 with an offset of 0.3 gives 0.7.
      info.m_chassisConnectionPointCS = ToBt(w.mount * scale - b.comOffset);
      v.bt->applyEngineForce(w.driven ? car.engineForce_ : 0, i);
      float brake = w.braked ? car.brake_ : 0;
      // The rear brake adds to the normal one and also acts on wheels not marked as braked. With
      // the rearmost mount at z -1.2, a wheel at -1.195 still counts as the same axle.
      if (w.mount.z <= minZ + 0.01f) brake += car.rearBrake_;  // the back axle
      v.bt->setBrake(brake, i);
      v.bt->setSteeringValue(w.steered ? steer : 0, i);
    }
    // A sleeping body would not respond to the controls. With all of them at zero the chassis is
    // left free to fall asleep.
    if (car.engineForce_ != 0 || car.brake_ != 0 || car.rearBrake_ != 0 || car.steering_ != 0)
      b.body->activate(true);
  }
}

void PhysicsWorld::PostStepVehicles() {
  for (auto& up : vehicles_) {
    VehicleProxy& v = *up;
    if (v.dead || !v.vehicle || !v.bt) continue;
    RaycastVehicle& car = *v.vehicle;
    const int n = std::min<int>(v.bt->getNumWheels(), static_cast<int>(car.state_.size()));
    for (int i = 0; i < n; ++i) {
      // Read the contact first: updating the wheel's pose clears it.
      const btWheelInfo& info = v.bt->getWheelInfo(i);
      WheelState& s = car.state_[i];
      s.grounded = info.m_raycastInfo.m_isInContact;
      s.suspensionLength = info.m_raycastInfo.m_suspensionLength;
      // False takes the chassis pose of the last step rather than the interpolated one. Since info
      // is a reference, the lines below read the updated pose.
      v.bt->updateWheelTransform(i, false);
      s.position = FromBt(info.m_worldTransform.getOrigin());
      s.rotation = FromBt(info.m_worldTransform.getRotation());
      // Bullet's angle is in radians and keeps growing. The remainder keeps its sign, so -370
      // degrees becomes -10.
      s.spinDegrees = std::fmod(info.m_rotation * math::kRad2Deg, 360.0f);
    }
  }
}

}  // namespace engine::detail
