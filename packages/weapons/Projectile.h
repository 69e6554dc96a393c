// Base of everything a launcher fires. It carries its own damage, the tags it may hurt and who
// fired it; the launcher fills those in when it spawns the copy. Hits reach the target through the
// DamageReceiver on the hit object or one of its parents.
//   damage      damage record amount of a hit
//   targetTags  tags of the objects it may hurt; empty: anything but its owner
//   lifeTime    seconds before it ends on its own (0: never)
//   hitEffect   template spawned where it hits; optional
//   owner       who fired it (set by the launcher); never hurt by its own shots
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace packages::weapons {

class DamageReceiver;

class Projectile : public engine::Component {
  IRON_COMPONENT(Projectile, engine::Component)

 public:
  int32_t damage = 10;
  float damageScale = 1;  // set by the launcher each shot (harder modes hit harder)
  std::vector<std::string> targetTags;
  float lifeTime = 3;
  engine::TemplateRef hitEffect;
  engine::Ref<engine::GameObject> owner;

  // Whether `object` is something this projectile may hurt (tag and owner checks).
  bool CanHurt(const engine::GameObject& object) const;
  // The receiver that a hit on `object` reaches, or null: the object's own or a parent's, if
  // CanHurt allows the object carrying it.
  DamageReceiver* ReceiverOf(const engine::GameObject& object) const;
  // Hands the hit to the receiver (if any) with a damage record naming the owner. True if it hurt.
  bool HitObject(engine::GameObject& object, int32_t amount);

  // Ends the shot: back to its pool when it is pooled, destroyed otherwise.
  void Finish();
  // Called by the launcher right after spawning (or re-spawning from the pool).
  virtual void Launch(engine::Vector3 position, engine::Quaternion rotation, float speedOverride);
  bool finished() const { return finished_; }

  void OnEnable() override;
  void Update() override;

 protected:
  void SpawnAt(const engine::TemplateRef& effect, engine::Vector3 position, engine::Quaternion rotation);
  float age_ = 0;
  bool finished_ = false;
};

// Tags as the launcher hands them on; a projectile's own list wins unless it is empty.
bool TagListed(const std::vector<std::string>& tags, const std::string& tag);

}  // namespace packages::weapons
