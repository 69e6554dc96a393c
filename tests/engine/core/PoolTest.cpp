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

// Once every object of a pool is gone (a scene torn down), the next ones are carved from the first
// slab again in address order, not handed the freed places in the order they happened to be freed.
TEST(ComponentPools, AnEmptiedPoolHandsOutItsPlacesInOrderAgain) {
  detail::SlabPool pool(48, alignof(std::max_align_t));
  std::vector<void*> first;
  for (int i = 0; i < 300; ++i) first.push_back(pool.Allocate());  // several slabs
  const size_t slabs = pool.slabs();
  ASSERT_GT(slabs, 2u);
  // Freed in a scattered order, as a teardown does.
  for (size_t i = 0; i < first.size(); i += 2) pool.Free(first[i]);
  for (size_t i = first.size() - 1; i < first.size(); i -= 2) pool.Free(first[i]);
  EXPECT_EQ(pool.liveObjects(), 0u);
  std::vector<void*> again;
  for (size_t i = 0; i < first.size(); ++i) again.push_back(pool.Allocate());
  EXPECT_EQ(again, first);  // the same places in the same order
  EXPECT_EQ(pool.slabs(), slabs);  // and no new slab
  // While objects are still live, a freed place is reused first, as before.
  pool.Free(again[7]);
  EXPECT_EQ(pool.Allocate(), again[7]);
  // Cache-line aligned slabs: a 64-byte object never straddles two lines.
  detail::SlabPool lines(64, alignof(std::max_align_t));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(reinterpret_cast<uintptr_t>(lines.Allocate()) % 64, 0u);
}
