// The wreck of a droid. SetTarget poses its parts like the dead droid's parts of the same names,
// hands it the droid's motion, hides the droid and shows the wreck; from its first run it tumbles
// for a second, burns ("_BurnLevel" up to 1), switches to the dissolve material, loses its physics,
// dissolves ("_Visibility" down to 0 over 4 s) and goes. The player leaving its trigger volume
// removes it at once.
//   _rigidbody        the wreck's body; looked up on this object when not set
//   effect            switched on as the burn begins
//   partsToDestroy    switched off as the burn ends
//   burnEffects       switched on as the burn ends
//   deactivateOnly    at the end, deactivate instead of destroying
//   destructionSpeed  burn level gained per second
//   addTorque         a random spin instead of the droid's own
//   torqueScale       strength of that spin
//   mode              how the spin is applied
//   burnMaterial      the dissolve material used after the burn
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/time/Sequence.h"

class DroidDestroyer : public engine::Component {
  IRON_COMPONENT(DroidDestroyer, engine::Component)

 public:
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::GameObject> effect;
  std::vector<engine::Ref<engine::GameObject>> partsToDestroy;
  std::vector<engine::Ref<engine::GameObject>> burnEffects;
  bool deactivateOnly = false;
  float destructionSpeed = 0;
  bool addTorque = false;
  float torqueScale = 1;
  engine::ForceMode mode = engine::ForceMode::Force;
  engine::MaterialPtr burnMaterial;

  void SetTarget(engine::GameObject& target);
  // Poses every part under ragdoll like the first part of the same name under target.
  static void AlignToTransform(engine::Transform& target, engine::Transform& ragdoll);

  void Start() override;
  void OnTriggerExit(engine::Collider& other) override;

  // The phase the wreck is in: 0 hidden or tumbling, 1 burning, 2 dissolving, 3 lingering, 4 gone.
  int phase() const { return phase_; }
  const engine::MaterialPtr& burningMaterial() const { return material; }
  const engine::MaterialPtr& dissolveMaterial() const { return dissolve_; }

 private:
  engine::Sequence Burn();
  bool Fail(const char* what);

  engine::MaterialPtr material;
  engine::MaterialPtr dissolve_;
  int phase_ = 0;
};
