/*
 * Swaps an object for a grid of box-shaped rigid bodies and back again. A demolition is either
 * called directly or requested through a flag that the next Update consumes; it disables the
 * object's renderers and colliders, then builds the pieces under a separate root object. That root
 * is the only link to the pieces, and the reset destroys it before enabling the intact object
 * again. The demolished state guards both directions, so repeating either call does no further
 * harm to the object's state.
 */
#include "packages/destruction/RigidDestructible.h"

#include <algorithm>
#include <string>

#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace packages::destruction {

IRON_CLASS(RigidDestructible) {
  c.Op("Demolish", &RigidDestructible::Demolish);
  c.Op("ResetRigid", &RigidDestructible::ResetRigid);
  c.Field("impactSpeed", &RigidDestructible::impactSpeed);
  c.Field("pieces", &RigidDestructible::pieces);
  c.Field("pieceMass", &RigidDestructible::pieceMass);
  c.Field("spread", &RigidDestructible::spread);
  c.Field("demolitionPending", &RigidDestructible::demolitionPending);
  c.Field("demolished", &RigidDestructible::demolished_);
}

bool RigidDestructible::CanBeDemolished() const {
  // A pending request also answers no, so a second contact before the next Update is turned away.
  return !demolished_ && !demolitionPending && isActiveAndEnabled() && !gameObject().destroyPending();
}

bool RigidDestructible::CollisionDemolition(const engine::Collision& collision) const {
  return glm::length(collision.relativeVelocity) >= impactSpeed;
}

void RigidDestructible::Update() {
  if (demolitionPending) Demolish();
}

void RigidDestructible::SetIntact(bool on) {
  for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(on);
  for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(on);
}

void RigidDestructible::Demolish() {
  // Cleared before the early returns: a request that fails for want of a box would otherwise warn
  // again every frame.
  demolitionPending = false;
  if (demolished_) return;
  auto* box = GetComponent<engine::BoxCollider>();
  if (!box) {
    engine::log::Warning("RigidDestructible on '", gameObject().name(), "': no BoxCollider to break up");
    return;
  }
  demolished_ = true;
  engine::MaterialPtr look;
  if (auto* r = gameObject().GetComponentInChildren<engine::Renderer>(true)) look = r->sharedMaterial();
  SetIntact(false);

  // Pieces of the intact box in a grid, each its own body, posed in the object's frame.
  engine::Transform& t = transform();
  // A mirrored object has negative scale; the absolute value keeps piece sizes positive.
  const engine::Vector3 scale = glm::abs(t.lossyScale());
  // Authored counts are kept to what a frame can build: 1 to kMaxPiecesPerAxis along each axis.
  const engine::Vector3 count =
      glm::clamp(glm::round(pieces), engine::Vector3(1), engine::Vector3(kMaxPiecesPerAxis));
  // Rounding alone stays silent: 2.6 becomes 3 without a warning, while 12 is reported as kept to
  // 8.
  if (count != glm::round(pieces))
    engine::log::Warning("RigidDestructible on '", gameObject().name(), "': pieces ", pieces, " kept to ",
                         count);
  const engine::Vector3 size = box->size * scale / count;
  // The box's lowest corner, scaled but not yet rotated. For a centred box 3 wide in 3 pieces it
  // is -1.5, and adding half a piece puts the first centre at -1.
  const engine::Vector3 corner = box->center * scale - box->size * scale * 0.5f;
  // Created without the object as parent, so SetIntact does not reach the pieces and the object's
  // scale is not applied to them twice.
  engine::GameObject& root = engine::GameObject::Create(gameObject().name() + " Pieces");
  fragments_ = &root;
  for (int x = 0; x < static_cast<int>(count.x); ++x)
    for (int y = 0; y < static_cast<int>(count.y); ++y)
      for (int z = 0; z < static_cast<int>(count.z); ++z) {
        engine::GameObject& p = engine::GameObject::Create("Piece", &root.transform());
        const engine::Vector3 local = corner + size * (engine::Vector3(x, y, z) + 0.5f);
        p.transform().SetPosition(t.position() + t.rotation() * local);
        p.transform().SetRotation(t.rotation());
        p.AddComponent<engine::MeshFilter>().SetSharedMesh(
            engine::Primitives::Shared(engine::PrimitiveType::Box));
        // Slightly undersized, which leaves a 2% gap between neighbours.
        p.transform().SetLocalScale(size * 0.98f);
        auto& r = p.AddComponent<engine::MeshRenderer>();
        if (look) r.SetSharedMaterial(look);
        p.AddComponent<engine::BoxCollider>();
        auto& body = p.AddComponent<engine::Rigidbody>();
        body.mass = pieceMass;
        // Direction only, away from the box's centre; distance does not change the burst speed.
        const engine::Vector3 out = engine::math::Normalized(local - box->center * scale);
        body.SetVelocity(t.rotation() * (out * spread));
      }
}

void RigidDestructible::ResetRigid() {
  demolitionPending = false;
  if (engine::GameObject* root = fragments_.Get()) engine::Destroy(*root);
  fragments_.Reset();
  // An object that was never demolished keeps its renderers and colliders as they are; only the
  // pending request is cancelled.
  if (!demolished_) return;
  demolished_ = false;
  SetIntact(true);
}

}  // namespace packages::destruction
