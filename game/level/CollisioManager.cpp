/*
 * Moves one shared sparks object to the first contact of a lasting collision and switches it on;
 * further contacts of the same collision get none.
 */
#include "game/level/CollisioManager.h"

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"

IRON_CLASS(CollisioManager) { c.Field("sparks", &CollisioManager::sparks); }

void CollisioManager::Awake() {
  if (!sparks) engine::log::Warning("CollisioManager on '", gameObject().name(), "': the sparks object is missing");
}

void CollisioManager::OnCollisionStay(const engine::Collision& collision) {
  if (!collision.gameObject || collision.contacts.empty()) return;
  engine::GameObject* s = sparks.Get();
  // Silent on purpose: Awake has already warned, and this runs again and again while contact
  // lasts.
  if (!s) return;
  const engine::ContactPoint& contact = collision.contacts.front();
  // The -90 degree tilt applies first, then the turn from up to the normal. On flat ground, normal
  // (0, 1, 0), the second turn changes nothing and only the tilt remains.
  const engine::Quaternion rotation =
      engine::math::FromToRotation({0, 1, 0}, contact.normal) * engine::math::Euler(-90, 0, 0);
  s->transform().SetPositionAndRotation(contact.point, rotation);
  s->SetActive(true);
}
