/*
 * Checks the life of pooled objects: a template is probed, a copy is parked asleep, spawned,
 * returned and handed out again. A template counts as pooled when the object it builds carries an
 * ObjectPool; other templates give plain copies that are destroyed on despawn. Lifecycle counters
 * on the bullet show whether a copy was woken or merely switched on again, and live() shows how
 * many copies exist.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "packages/weapons/ObjectPool.h"
#include "packages/weapons/PoolManager.h"

using engine::GameObject;
using packages::weapons::ObjectPool;
using packages::weapons::PoolManager;

namespace {

// Counts its wake-ups and enables, so tests can see what the pool does to a copy.
class Lifecycle : public engine::Component {
  IRON_COMPONENT(Lifecycle, engine::Component)
 public:
  int awakes = 0, enables = 0, disables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

}  // namespace

IRON_CLASS(Lifecycle) {}

namespace {

class Pools : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterTemplate("Bullet", []() -> GameObject& {
      GameObject& g = GameObject::Create("Bullet");
      g.AddComponent<ObjectPool>();
      g.AddComponent<Lifecycle>();
      return g;
    });
    engine::RegisterTemplate("Decal", []() -> GameObject& { return GameObject::Create("Decal"); });
    h.Fixture([this] { manager = &GameObject::Create("Pools").AddComponent<PoolManager>(); });
    h.Frames(1);
  }
  // Counts objects by name, inactive ones included, since parked copies are inactive and must show
  // up. Those already marked for destruction are left out. Returning true keeps the walk going
  // past the first match.
  int live(const std::string& name) {
    int n = 0;
    engine::ForEachObject(
        [&](GameObject& g) {
          n += g.name() == name && !g.destroyPending();
          return true;
        },
        true);
    return n;
  }

  engine::test::Harness h;
  engine::Ref<PoolManager> manager;
};

TEST_F(Pools, TheManagerPublishesItselfWhileItLives) {
  EXPECT_EQ(PoolManager::instance.Get(), manager.Get());
  engine::Destroy(manager->gameObject());
  h.Frames(1);
  EXPECT_FALSE(PoolManager::instance);
}

TEST_F(Pools, ProbingATemplateParksOneSleepingCopy) {
  EXPECT_TRUE(manager->IsPooled("Bullet"));
  EXPECT_EQ(manager->parkedCount("Bullet"), 1u);
  // The parked copy has to be built to learn whether it is pooled, but it stays inactive, so Awake
  // waits for the first spawn.
  GameObject* parked = h.Find("Bullet");
  ASSERT_TRUE(parked);
  EXPECT_FALSE(parked->activeInHierarchy());
  EXPECT_EQ(parked->GetComponent<Lifecycle>()->awakes, 0);  // nothing ran yet
  EXPECT_TRUE(manager->IsPooled("Bullet"));                 // asked once, remembered
  EXPECT_EQ(live("Bullet"), 1);
}

TEST_F(Pools, PlainTemplatesAreNotPooledAndSpawnAsCopies) {
  EXPECT_FALSE(manager->IsPooled("Decal"));
  h.Frames(1);
  EXPECT_EQ(live("Decal"), 0);  // the probe is thrown away
  GameObject* decal = manager->Spawn("Decal", {1, 2, 3}, engine::Quat(1, 0, 0, 0));
  ASSERT_TRUE(decal);
  EXPECT_TRUE(decal->activeInHierarchy());
  EXPECT_EQ(decal->transform().position(), engine::Vector3(1, 2, 3));
  // An unregistered name is answered with false and a null spawn, so callers must check the
  // pointer they get.
  EXPECT_FALSE(manager->IsPooled("Nothing"));
  EXPECT_EQ(manager->Spawn("Nothing", {}, engine::Quat(1, 0, 0, 0)), nullptr);
}

TEST_F(Pools, ASpawnedCopyGoesBackAndComesOutAgain) {
  const engine::Quat turned = glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0));
  GameObject* first = manager->Spawn("Bullet", {5, 0, 0}, turned);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->activeInHierarchy());
  // A spawned copy stands at the top level, so the position it was given is its world position.
  EXPECT_EQ(first->transform().parent(), nullptr);
  EXPECT_NEAR(first->transform().position().x, 5, 1e-5);
  auto* life = first->GetComponent<Lifecycle>();
  EXPECT_EQ(life->awakes, 1);
  EXPECT_EQ(life->enables, 1);

  first->GetComponent<ObjectPool>()->ReturnToPool();
  EXPECT_FALSE(first->activeInHierarchy());
  EXPECT_EQ(life->disables, 1);
  first->GetComponent<ObjectPool>()->ReturnToPool();  // twice is harmless
  // If the second return parked the object again, the count would be 2 and two later spawns would
  // be handed the same bullet.
  EXPECT_EQ(manager->parkedCount("Bullet"), 1u);

  GameObject* again = manager->Spawn("Bullet", {0, 0, 9}, engine::Quat(1, 0, 0, 0));
  EXPECT_EQ(again, first);
  // Reuse runs OnEnable a second time but not Awake, so anything a pooled component must reset for
  // each flight belongs in OnEnable.
  EXPECT_EQ(life->awakes, 1);
  EXPECT_EQ(life->enables, 2);
  EXPECT_NEAR(again->transform().position().z, 9, 1e-5);
  // Nothing parked: the next one is built fresh.
  GameObject* second = manager->Spawn("Bullet", {}, engine::Quat(1, 0, 0, 0));
  EXPECT_NE(second, first);
  EXPECT_EQ(live("Bullet"), 2);
}

TEST_F(Pools, DespawningAnUnpooledObjectDestroysIt) {
  GameObject& stray = GameObject::Create("Stray");
  // The Ref turns false once its object is destroyed, whereas a raw pointer would be left
  // dangling.
  engine::Ref<GameObject> ref = &stray;
  manager->Despawn(stray);
  h.Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(Pools, WithoutAManagerReturningJustHidesTheObject) {
  // The test counts on this second fixture replacing the scene from SetUp, manager included.
  h.Fixture([] {
    GameObject& g = GameObject::Create("Lonely");
    g.AddComponent<ObjectPool>();
  });
  h.Frames(1);
  GameObject* lonely = h.Find("Lonely");
  lonely->GetComponent<ObjectPool>()->ReturnToPool();
  h.Frames(1);
  ASSERT_TRUE(h.Find("Lonely"));
  EXPECT_FALSE(lonely->activeSelf());
}

}  // namespace
