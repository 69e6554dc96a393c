// Found by the destroy-from-anywhere harness: an object an OnDestroy makes while the engine shuts
// down was never torn down (its hooks never ran, its memory leaked).
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

struct Counts {
  static inline int made = 0, destroyed = 0;
};

// Leaves an heir behind when it goes, up to a few generations.
class Heir : public Component {
  IRON_COMPONENT(Heir, Component)

 public:
  int generation = 0;
  void Awake() override { ++Counts::made; }
  void OnDestroy() override {
    ++Counts::destroyed;
    if (generation < 3) GameObject::Create("Heir").AddComponent<Heir>().generation = generation + 1;
  }
};

}  // namespace

IRON_CLASS(Heir) {}

TEST(Teardown, ObjectsMadeByOnDestroyWhileTheEngineEndsAreTornDownToo) {
  Counts::made = Counts::destroyed = 0;
  {
    test::Harness h;
    h.Fixture([] { GameObject::Create("First").AddComponent<Heir>(); });
    h.Frames(1);
  }
  EXPECT_EQ(Counts::made, 4);
  EXPECT_EQ(Counts::destroyed, 4);
}
