/*
 * Ties a collider's lifetime in the physics world to its being enabled, and derives its shape,
 * world box and body. Subclasses supply Describe and LocalBounds, and shape() adds the settings
 * they share. proxy_ is the link to the world, and the code copes with its absence.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

IRON_CLASS(Collider) {
  c.Field("isTrigger", &Collider::isTrigger);
  c.Field("center", &Collider::center);
  c.Field("friction", &Collider::friction);
  c.Field("bounciness", &Collider::bounciness);
}

void Collider::OnEnable() { Engine::Current().System<PhysicsSystem>().world().Register(*this); }

void Collider::OnDisable() {
  if (proxy_) proxy_->world->Unregister(*this);
}

ColliderShape Collider::shape() const {
  ColliderShape s = Describe();
  s.center = center;
  s.trigger = isTrigger;
  s.friction = friction;
  s.bounciness = bounciness;
  return s;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  Bounds local = LocalBounds();
  ColliderShape s = Describe();
  if (s.kind == ColliderShape::Kind::Sphere) {
    Vector3 scale = glm::abs(t.lossyScale());
    // A sphere stays round under uneven scale by taking the largest: radius 0.5 with scale (1, 3,
    // 2) gives 1.5.
    float r = s.size.x * std::max({scale.x, scale.y, scale.z});
    return Bounds(t.TransformPoint(center), Vector3(2 * r));
  }
  Vector3 lo = local.min(), hi = local.max();
  Bounds out(t.TransformPoint(lo), Vector3(0));
  for (int i = 1; i < 8; ++i) {
    // The bits of i choose the corner: 5 is hi.x, lo.y, hi.z. All eight are needed because
    // rotation can make any of them outermost.
    Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    out.Encapsulate(t.TransformPoint(corner));
  }
  return out;
}

Rigidbody* Collider::attachedRigidbody() const {
  // The world's answer holds only while the attachment is not marked dirty.
  if (proxy_ && !proxy_->attachDirty) return proxy_->body ? proxy_->body->rb : nullptr;
  // Not (yet) in the world: the body it would join.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    // An inactive body is passed over and the search goes on upwards.
    if (rb && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

}  // namespace engine
