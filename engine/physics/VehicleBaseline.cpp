/*
 * Builds cars on Bullet's own ray-cast vehicle and steps them. The constructor makes the ground,
 * then a chassis, a ray caster and a vehicle for each car, and sets drive and steering once, so
 * stepping needs no further input. All chassis share one compound shape and its inertia. Bullet's
 * world keeps plain pointers to these objects, so they stay in the Impl and the destructor unhooks
 * them before they are freed.
 */
#include "engine/physics/VehicleBaseline.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::baseline {

namespace {
// The rays skip their own chassis, as ours do: the same work, none of our filters.
class OwnChassisSkipped final : public btVehicleRaycaster {
 public:
  OwnChassisSkipped(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& a, const btVector3& b, const btCollisionObject& skip)
          : ClosestRayResultCallback(a, b), skip(skip) {}
      // The wheel rays start inside the chassis box, so the chassis is dropped here before
      // Bullet's usual group and mask test.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != &skip && ClosestRayResultCallback::needsCollision(proxy);
      }
      const btCollisionObject& skip;
    } cb(from, to, chassis_);
    world_.rayTest(from, to, cb);
    // Null tells the vehicle that the wheel has no ground under it.
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};
}  // namespace

// Members are destroyed in reverse order, so vehicles go before their casters and bodies, and the
// world before the solver, broadphase and dispatcher it points to.
struct BareVehicleWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape{btVector3(400, 0.5f, 400)};
  btBoxShape chassisShape{btVector3(0.95f, 0.525f, 2.15f)};
  btCompoundShape compound;  // the box raised above the centre of mass, as our rig has it
  std::unique_ptr<btRigidBody> ground;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btVehicleRaycaster>> casters;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  btRaycastVehicle::btVehicleTuning tuning;
};

BareVehicleWorld::BareVehicleWorld(int cars) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.world.setGravity(btVector3(0, -9.81f, 0));
  btTransform g;
  g.setIdentity();
  // The slab is 0.5 m in half height, so its centre at -0.5 puts the top at y = 0.
  g.setOrigin(btVector3(0, -0.5f, 0));
  m.ground = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &m.groundShape));
  m.ground->setWorldTransform(g);
  m.world.addRigidBody(m.ground.get());
  // The box 1.05 m tall from 0.45 m up, over a centre of mass 0.35 m up, as our car rig has it.
  btTransform up;
  up.setIdentity();
  up.setOrigin(btVector3(0, 0.45f + 0.525f - 0.35f, 0));
  m.compound.addChildShape(up, &m.chassisShape);
  btVector3 inertia;
  m.compound.calculateLocalInertia(1200, inertia);
  for (int i = 0; i < cars; ++i) {
    btTransform pose;
    pose.setIdentity();
    // Five cars to a row, 40 m apart: car 7 stands at x = 80, z = 40. Wheel mounts start at 0.45 +
    // 0.29 = 0.74 m and reach down 0.3 + 0.4 = 0.7 m, so the cars first drop about 4 cm.
    pose.setOrigin(btVector3(static_cast<float>(i % 5) * 40, 0.45f, static_cast<float>(i / 5) * 40));  // circles apart
    auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1200, nullptr, &m.compound, inertia));
    body->setWorldTransform(pose);
    // A sleeping car would make later steps cheaper, so none may sleep.
    body->setActivationState(DISABLE_DEACTIVATION);
    m.world.addRigidBody(body.get());
    auto caster = std::make_unique<OwnChassisSkipped>(m.world, *body);
    auto vehicle = std::make_unique<btRaycastVehicle>(m.tuning, body.get(), caster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    // Front wheels are added first and become 0 and 1, the rear ones 2 and 3. The drive and
    // steering loops below rely on this order.
    for (float z : {1.35f, -1.35f})
      for (float x : {-0.85f, 0.85f}) {
        btWheelInfo& w = vehicle->addWheel(btVector3(x, 0.64f - 0.35f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                           0.4f, m.tuning, z > 0);
        w.m_suspensionStiffness = 40;
        w.m_frictionSlip = 2;
        w.m_rollInfluence = 0.05f;
      }
    for (int k = 2; k < 4; ++k) vehicle->applyEngineForce(1500, k);
    for (int k = 0; k < 2; ++k) vehicle->setSteeringValue(0.25f, k);
    m.world.addAction(vehicle.get());
    m.bodies.push_back(std::move(body));
    m.casters.push_back(std::move(caster));
    m.vehicles.push_back(std::move(vehicle));
  }
}

BareVehicleWorld::~BareVehicleWorld() {
  Impl& m = *impl_;
  // The bodies are destroyed before the world, whose own destructor walks the objects still in it,
  // so none may be left there.
  for (auto& v : m.vehicles) m.world.removeAction(v.get());
  for (auto& b : m.bodies) m.world.removeRigidBody(b.get());
  m.world.removeRigidBody(m.ground.get());
}

// With zero substeps Bullet advances by exactly dt in one step, without splitting it or carrying
// time over.
void BareVehicleWorld::Step(float dt) { impl_->world.stepSimulation(dt, 0); }

float BareVehicleWorld::MeanSpeed() const {
  float sum = 0;
  // The speed is signed, so a car rolling backwards lowers the mean.
  for (const auto& v : impl_->vehicles) sum += v->getCurrentSpeedKmHour();
  return impl_->vehicles.empty() ? 0 : sum / static_cast<float>(impl_->vehicles.size());
}

}  // namespace engine::baseline
