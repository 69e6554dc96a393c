// The laboratory's crate line: every `interval` seconds of game time a crate drops from each
// hopper under this object. A hopper is an object marked with ObjectSpawner; the crate leaves
// from the hopper's GetNozzle nozzle when it has one, else from the hopper itself. Each crate
// carries a DestroyDelay of `crateLife` seconds, so the floor never fills up.
//   interval    seconds between drops
//   crateLife   seconds a crate lies about
//   crateSize   edge of a crate, metres
//   look        the crates' material
//   dropped     crates dropped so far, for the console (stops at the 32-bit limit)
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace content {

class CrateDrop : public engine::Component {
  IRON_COMPONENT(CrateDrop, engine::Component)

 public:
  float interval = 2;
  float crateLife = 6;
  float crateSize = 0.5f;
  engine::MaterialPtr look;
  int32_t dropped = 0;

  void Update() override;

 private:
  void Drop();
  float wait_ = 0;
};

}  // namespace content
