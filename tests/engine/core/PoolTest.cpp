// Components of one class come from that class's slabs: side by side in the order they were
// added, a destroyed one's place taken by the next, while subclasses that did not declare their
// own class table keep working from the ordinary heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SlabPool.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class Pooled : public Component {
  IRON_COMPONENT(Pooled, Component)
 public:
  int value = 0;
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

// No class table of its own: sized apart from Pooled, so it must not land in Pooled's slabs.
class Unlisted : public Pooled {
 public:
  double extra[5] = {};
};

}  // namespace

IRON_CLASS(Pooled) {}

TEST(ComponentPools, AClassesComponentsSitSideBySideAndPlacesAreReused) {
  if (!detail::kPooledComponents) GTEST_SKIP() << "sanitizer build: components use the ordinary heap";
  test::Harness h;
  std::vector<Pooled*> made;
  GameObject& g = GameObject::Create("G");
  for (int i = 0; i < 8; ++i) made.push_back(&GameObject::Create("o").AddComponent<Pooled>());
  const size_t stride = detail::SlabPool::Of<Pooled>().objectSize();
  EXPECT_GE(stride, sizeof(Pooled));
  int adjacent = 0;
  for (size_t i = 1; i < made.size(); ++i)
    adjacent += reinterpret_cast<uintptr_t>(made[i]) - reinterpret_cast<uintptr_t>(made[i - 1]) == stride;
  EXPECT_GE(adjacent, 6);  // at most one slab boundary among eight
  Pooled* gone = made[3];
  Destroy(gone->gameObject());
  h.Frames(1);
  EXPECT_EQ(&g.AddComponent<Pooled>(), gone);  // the freed place is the next one handed out
}

TEST(ComponentPools, SubclassesWithoutTheirOwnTableLiveAndDieNormally) {
  test::Harness h;
  Pooled::destroyed = 0;
  const size_t live = detail::SlabPool::Of<Pooled>().liveObjects();
  GameObject& g = GameObject::Create("G");
  Unlisted& u = g.AddComponent<Unlisted>();
  u.extra[4] = 2.5;
  u.value = 3;
  Pooled& p = g.AddComponent<Pooled>();
  EXPECT_EQ(detail::SlabPool::Of<Pooled>().liveObjects(), live + (detail::kPooledComponents ? 1 : 0));
  EXPECT_EQ(g.GetComponents<Pooled>().size(), 2u);
  DestroyImmediate(&u);
  Destroy(&p);
  h.Frames(1);
  EXPECT_EQ(Pooled::destroyed, 2);
  EXPECT_EQ(g.GetComponent<Pooled>(), nullptr);
  EXPECT_EQ(detail::SlabPool::Of<Pooled>().liveObjects(), live);
}
