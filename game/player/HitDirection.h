// Shows a player under fire where the shots come from: when the current form loses hit points to
// something that can be placed (the damage record's owner), the screen edge on that side (ahead,
// behind, left or right of where the camera looks) glows red for a moment. A shooter out of
// sight is otherwise found only by its ring on the minimap. (Damage without a record names no
// new owner: after a shot it points where that shot came from.)
//   ahead, behind, left, right  the four edge glows, on a canvas over the 3D view
//   seconds                     how long a glow stays after the last hit from its side
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class DamageManager;

class HitDirection : public engine::Component {
  IRON_COMPONENT(HitDirection, engine::Component)

 public:
  engine::Ref<engine::GameObject> ahead, behind, left, right;
  float seconds = 0.8f;

  // The side a shooter at `from` is on, seen by a camera looking along `look` from `at`:
  // 0 ahead, 1 right, 2 behind, 3 left (quarters about the look on the ground plane).
  static int Side(engine::Vector3 at, engine::Vector3 look, engine::Vector3 from);

  void Update() override;
  void OnDisable() override;

 private:
  engine::GameObject* Glow(int side) const;

  engine::Ref<DamageManager> watched_;
  int32_t lastHp_ = 0;
  std::array<float, 4> left_{};  // seconds each glow has still to show
};
