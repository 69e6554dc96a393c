// Makes a hit that lands felt: when an enemy's hit points drop, time slows for a few frames
// (a hit-stop in scaled time, so timed calls keep their order), the enemy flashes and the view
// shakes a little. It also remembers which enemies have been hit, for their health bars. The
// enemies are gathered once, when the level starts.
//   stopScale    the time scale of a hit-stop
//   stopSeconds  its length in real time
//   flashSeconds how long a hit enemy shows the flash material
//   shake        metres the view shakes by at the hit, easing off over shakeSeconds
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class DamageManager;

class HitFeedback : public engine::Component {
  IRON_COMPONENT(HitFeedback, engine::Component)

 public:
  struct Watched {
    engine::Ref<DamageManager> enemy;
    int32_t lastHp = 0;
    int32_t maxHp = 0;
    bool hit = false;
  };

  float stopScale = 0.15f;
  float stopSeconds = 0.07f;
  float flashSeconds = 0.09f;
  float shake = 0.12f;
  float shakeSeconds = 0.2f;

  const std::vector<Watched>& watched() const { return watched_; }
  int hits() const { return hits_; }
  bool inHitStop() const { return stopLeft_ > 0; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void OnHit(DamageManager& enemy);
  void EndHitStop();
  void EndFlash();

  std::vector<Watched> watched_;
  int hits_ = 0;
  float stopLeft_ = 0;
  float shakeLeft_ = 0;
  float flashLeft_ = 0;
  struct Flashed {
    engine::Ref<engine::Renderer> renderer;
    std::vector<engine::MaterialPtr> materials;
  };
  std::vector<Flashed> flashed_;
  engine::MaterialPtr flash_;
};
