#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "packages/weapons/Bullet.h"
#include "packages/weapons/DamageReceiver.h"
#include "packages/weapons/Explosion.h"
#include "packages/weapons/ObjectPool.h"
#include "packages/weapons/PoolManager.h"
#include "packages/weapons/Rocket.h"
#include "packages/weapons/WeaponLauncher.h"

using engine::GameObject;
using engine::Vector3;
using namespace packages::weapons;

namespace {

// Writes down every hit it takes.
class Target : public DamageReceiver {
  IRON_COMPONENT(Target, DamageReceiver)
 public:
  std::vector<DamageRecord> records;
  // Hits that arrive as a bare amount are kept apart from full records, so a test can tell which
  // overload was called; total() adds both.
  int plain = 0;
  int total() const {
    int t = plain;
    for (const auto& r : records) t += r.amount;
    return t;
  }
  void ApplyDamage(const DamageRecord& record) override { records.push_back(record); }
  void ApplyDamage(int32_t amount) override { plain += amount; }
};

}  // namespace

IRON_CLASS(Target) {}

namespace {

class Weapons : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterTemplate("Shot", []() -> GameObject& {
      GameObject& g = GameObject::Create("Shot");
      g.AddComponent<ObjectPool>();
      Bullet& b = g.AddComponent<Bullet>();
      b.damage = 25;
      b.speed = 100;
      return g;
    });
    engine::RegisterTemplate("Blast", []() -> GameObject& {
      GameObject& g = GameObject::Create("Blast");
      Explosion& e = g.AddComponent<Explosion>();
      e.radius = 6;
      e.explodeOnSpawn = false;  // set off by the rocket
      // The blast clears itself away a second after it is built.
      engine::Destroy(g, 1);
      return g;
    });
    engine::RegisterTemplate("Missile", []() -> GameObject& {
      GameObject& g = GameObject::Create("Missile");
      g.AddComponent<engine::SphereCollider>().radius = 0.2f;
      // Without gravity the rocket flies level and meets walls placed at its own height.
      g.AddComponent<engine::Rigidbody>().useGravity = false;
      Rocket& r = g.AddComponent<Rocket>();
      r.damage = 80;
      r.speed = 30;
      r.explosion = "Blast";
      return g;
    });
  }

  // A shooter at the origin facing +z with a launcher on a child "Gun".
  WeaponLauncher& Shooter(const char* projectile = "Shot", float fireRate = 0.5f) {
    GameObject& tank = GameObject::Create("Tank");
    tank.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    // The shooter can be hurt too, which lets tests prove that its own shots and blasts leave it
    // alone.
    tank.AddComponent<Target>();
    GameObject& gun = GameObject::Create("Gun", &tank.transform());
    gun.transform().SetLocalPosition({0, 0, 0});  // inside its own box: the shot must pass it
    WeaponLauncher& wl = gun.AddComponent<WeaponLauncher>();
    wl.projectile = projectile;
    wl.fireRate = fireRate;
    return wl;
  }
  // The position is the centre of the box, so a wall at z = 10 with the default size has its near
  // face at 9.5.
  Target& Wall(const char* name, Vector3 at, const char* tag = "Enemy", Vector3 size = {4, 4, 1}) {
    GameObject& g = GameObject::Create(name);
    g.SetTag(tag);
    g.transform().SetPosition(at);
    g.AddComponent<engine::BoxCollider>().size = size;
    return g.AddComponent<Target>();
  }

  engine::test::Harness h;
};

TEST_F(Weapons, ShootFiresOnlyWhenMoreThanTheIntervalHasPassed) {
  engine::Ref<WeaponLauncher> wl;
  h.Fixture([&] {
    GameObject::Create("Pools").AddComponent<PoolManager>();
    wl = &Shooter("Shot", 0.5f);
  });
  h.dt = 0.125f;  // exact in binary, so "exactly the interval" really is exact
  h.Frames(1);
  const float start = engine::Time::time();
  EXPECT_TRUE(wl->Shoot());   // the first shot needs no wait
  EXPECT_FALSE(wl->Shoot());  // same instant
  // At exactly 0.5 s it still waits; one frame later it fires, and the wait starts again.
  struct Case {
    int frames;
    bool fires;
  };
  int fired = 1;
  // Times since the last shot run 0.375 and 0.5 (both refused), then 0.625 (fires), then 0.5
  // (refused) and 0.625 (fires), three shots in all. The refused calls must not restart the wait,
  // or the third case would fail.
  for (Case c : {Case{3, false}, Case{1, false}, Case{1, true}, Case{4, false}, Case{1, true}}) {
    h.Frames(c.frames);
    const double since = static_cast<double>(engine::Time::time()) - start;
    EXPECT_EQ(wl->Shoot(), c.fires) << "after " << since << " s";
    fired += c.fires;
  }
  EXPECT_EQ(wl->shotsFired(), fired);
}

TEST_F(Weapons, AmmunitionRunsOutAndTheReloadRefillsIt) {
  engine::Ref<WeaponLauncher> wl;
  h.Fixture([&] {
    // The interval is tiny so that one frame clears it and only the ammunition can refuse a shot.
    wl = &Shooter("Shot", 0.01f);
    wl->ammo = 2;
    // The maximum differs from the starting 2, so finding 3 afterwards shows a refill to the
    // maximum and not a return to the starting load.
    wl->ammoMax = 3;
    wl->reloadTime = 1;
  });
  h.Frames(1);
  EXPECT_TRUE(wl->Shoot());
  h.Frames(1);
  EXPECT_TRUE(wl->Shoot());
  h.Frames(1);
  EXPECT_EQ(wl->ammo, 0);
  EXPECT_FALSE(wl->Shoot());
  h.Seconds(1.05);
  EXPECT_EQ(wl->ammo, 3);
  EXPECT_TRUE(wl->Shoot());
}

TEST_F(Weapons, ADisabledOrHiddenLauncherDoesNotFireAndAutoFireFollowsTheEnabledFlag) {
  engine::Ref<WeaponLauncher> wl;
  h.Fixture([&] {
    wl = &Shooter("Shot", 0.1f);
    wl->autoFire = true;
    wl->SetEnabled(false);
  });
  h.Seconds(1);
  EXPECT_EQ(wl->shotsFired(), 0);
  // The disabled flag stops a direct call as well as automatic fire.
  EXPECT_FALSE(wl->Shoot());
  wl->SetEnabled(true);
  h.Seconds(1);
  // 1 s at an interval of 0.1 s, strictly more between shots: 9 or 10 shots, never 11.
  EXPECT_GE(wl->shotsFired(), 9);
  EXPECT_LE(wl->shotsFired(), 10);
  const int before = wl->shotsFired();
  wl->gameObject().SetActive(false);
  // Five intervals pass here, so a launcher still firing would show up in the count.
  h.Seconds(0.5);
  EXPECT_EQ(wl->shotsFired(), before);
}

TEST_F(Weapons, ABulletHitsTheFirstTargetPastItsShooterAndComesBackToThePool) {
  engine::Ref<WeaponLauncher> wl;
  engine::Ref<Target> near, far, self;
  h.Fixture([&] {
    GameObject::Create("Pools").AddComponent<PoolManager>();
    wl = &Shooter();
    // The launcher sits on a child, while the Target and the owner named in damage records belong
    // to the root object.
    self = wl->transform().root().gameObject().GetComponent<Target>();
    near = &Wall("Near", {0, 0, 10});
    far = &Wall("Far", {0, 0, 20});
  });
  h.Frames(1);
  ASSERT_TRUE(wl->Shoot());
  // At speed 100 this is time for 50 units, well past both walls, so a bullet that went through
  // Near would also have marked Far.
  h.Seconds(0.5);
  ASSERT_EQ(near->records.size(), 1u);
  EXPECT_EQ(near->records[0].amount, 25);
  EXPECT_EQ(near->records[0].owner.Get(), &wl->transform().root().gameObject());
  EXPECT_TRUE(far->records.empty());
  EXPECT_TRUE(self->records.empty());
  EXPECT_EQ(PoolManager::instance->parkedCount("Shot"), 1u);
}

// The damage record names who fired: the nearest object up from the launcher that can itself be
// hit (the tank, the soldier), however deep the level's groups hold it; a launcher on something
// that cannot be hit (a hazard) names the object it is mounted on below its group. Its shots
// pass through that shooter and nothing else.
TEST_F(Weapons, TheRecordNamesTheObjectThatFiredNotItsGroup) {
  struct Mount {
    const char* what;
    std::vector<const char*> chain;  // scene root first, the launcher's object last
    int hittable;                    // index in chain of the one that carries hit points; -1: none
    const char* shooter;
  };
  const Mount kMounts[] = {
      {"a tank on its own", {"Tank", "Gun"}, 0, "Tank"},
      {"a tank in a level group", {"Level1", "Tank", "Gun"}, 1, "Tank"},
      {"a soldier deep in a squad", {"Level8", "Squad", "Soldier", "Arm", "Gun"}, 2, "Soldier"},
      {"a gun that is the tank itself", {"Level2", "Tank"}, 1, "Tank"},
      {"a hazard's tail gun", {"Enemies", "Jet", "TailGun"}, -1, "Jet"},
      {"a lone gun in a group", {"Enemies", "Turret"}, -1, "Turret"},
  };
  for (const Mount& m : kMounts) {
    SCOPED_TRACE(m.what);
    engine::Ref<WeaponLauncher> wl;
    engine::Ref<Target> target, sibling;
    h.Fixture([&] {
      GameObject::Create("Pools").AddComponent<PoolManager>();
      GameObject* at = nullptr;
      for (size_t i = 0; i < m.chain.size(); ++i) {
        at = &GameObject::Create(m.chain[i], at ? &at->transform() : nullptr);
        if (static_cast<int>(i) == m.hittable) {
          at->AddComponent<engine::BoxCollider>().size = {2, 2, 2};
          at->AddComponent<Target>();
        }
      }
      wl = &at->AddComponent<WeaponLauncher>();
      wl->projectile = "Shot";
      // Something else of the same group stands in the line of fire: it is hit, not passed.
      engine::Transform& top = at->transform().root();
      GameObject& other = GameObject::Create("Other", top.gameObject().name() == m.shooter ? nullptr : &top);
      other.transform().SetPosition({0, 0, 10});
      other.AddComponent<engine::BoxCollider>().size = {4, 4, 1};
      sibling = &other.AddComponent<Target>();
      target = &Wall("Player", {0, 0, 20}, "Player");
    });
    h.Frames(1);
    ASSERT_TRUE(wl->Shoot());
    h.Seconds(0.5);
    ASSERT_EQ(sibling->records.size(), 1u);
    ASSERT_NE(sibling->records[0].owner.Get(), nullptr);
    EXPECT_EQ(sibling->records[0].owner->name(), m.shooter);
    EXPECT_TRUE(target->records.empty());
  }
}

TEST_F(Weapons, TargetTagsDecideWhatAShotMayHurt) {
  struct Case {
    std::vector<std::string> launcherTags;
    const char* wallTag;
    int expected;
  };
  // An empty tag list lets a shot hurt anything; otherwise the wall's tag must be somewhere in the
  // list, not necessarily first. Each case builds its own fixture, so no damage carries over.
  for (const Case& c : {Case{{}, "Enemy", 25}, Case{{"Enemy"}, "Enemy", 25}, Case{{"Player"}, "Enemy", 0},
                        Case{{"Player", "Enemy"}, "Enemy", 25}}) {
    engine::Ref<WeaponLauncher> wl;
    engine::Ref<Target> wall;
    h.Fixture([&] {
      wl = &Shooter();
      wl->targetTags = c.launcherTags;
      wall = &Wall("Wall", {0, 0, 8}, c.wallTag);
    });
    h.Frames(1);
    ASSERT_TRUE(wl->Shoot());
    h.Seconds(0.3);
    EXPECT_EQ(wall->total(), c.expected) << c.wallTag << " with " << c.launcherTags.size() << " tags";
  }
}

TEST_F(Weapons, ExplosionDamageFallsOffLinearlyToTheEdge) {
  Explosion e;
  e.damage = 100;
  e.radius = 10;
  struct Case {
    float distance;
    int32_t damage;
  };
  // Damage is 100 * (1 - distance / 10), so 2.5 gives 75. A negative distance counts as the
  // centre, 9.99 leaves 0.1, which becomes 0 as a whole number, and anything past the edge stays
  // at 0 instead of going negative.
  for (Case c : {Case{0, 100}, Case{-1, 100}, Case{2.5f, 75}, Case{5, 50}, Case{9.99f, 0}, Case{10, 0},
                 Case{25, 0}}) {
    EXPECT_EQ(e.DamageAt(c.distance), c.damage) << c.distance;
  }
  e.radius = 0;
  // A zero radius must give no damage even at the centre, where the falloff would otherwise divide
  // 0 by 0.
  EXPECT_EQ(e.DamageAt(0), 0);
}

TEST_F(Weapons, ARocketBlowsUpAtTheFirstWallAndItsBlastHurtsEveryoneNearOnce) {
  engine::Ref<WeaponLauncher> wl;
  engine::Ref<Target> wall, bystander, distant;
  h.Fixture([&] {
    wl = &Shooter("Missile", 1);
    // The shooter's box ends at z = 1 and the rocket's sphere has a radius of 0.2, so its back
    // starts at 1.3, clear of the box.
    wl->transform().SetLocalPosition({0, 0, 1.5f});  // in front of its own box
    wall = &Wall("Wall", {0, 0, 12});
    // A second collider on the wall's child must not make it count twice.
    GameObject& part = GameObject::Create("WallPart", &wall->transform());
    part.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    // The rocket bursts near z = 11.5, the wall's front face. This box is about 3 to the side,
    // inside the radius of 6, while the next one is 30 away.
    bystander = &Wall("Bystander", {3, 0, 11}, "Enemy", {1, 1, 1});
    distant = &Wall("Distant", {30, 0, 11}, "Enemy", {1, 1, 1});
  });
  h.Frames(1);
  ASSERT_TRUE(wl->Shoot());
  h.Seconds(1);
  // One record means that being struck by the rocket and standing in its blast do not count as two
  // hits.
  ASSERT_EQ(wall->records.size(), 1u);
  EXPECT_GE(wall->records[0].amount, 70);  // struck almost at the centre
  ASSERT_EQ(bystander->records.size(), 1u);
  EXPECT_GT(bystander->records[0].amount, 0);
  EXPECT_LT(bystander->records[0].amount, wall->records[0].amount);
  EXPECT_TRUE(distant->records.empty());
  // The shooter's box ends more than 10 units from the burst, so the blast does not reach it.
  EXPECT_TRUE(wl->transform().root().gameObject().GetComponent<Target>()->records.empty());
  EXPECT_EQ(h.Find("Missile"), nullptr);  // not pooled: destroyed
}

TEST_F(Weapons, AMissingProjectileTemplateLogsAndDoesNotCrash) {
  engine::Ref<WeaponLauncher> wl;
  h.Fixture([&] { wl = &Shooter("NoSuchShot"); });
  h.Frames(1);
  EXPECT_FALSE(wl->Shoot());
  wl->projectile = engine::TemplateRef();
  // Waiting longer than the 0.5 s interval leaves the empty template as the reason for the second
  // refusal.
  h.Seconds(1);
  EXPECT_FALSE(wl->Shoot());
  // A shot that produced no projectile must not be counted.
  EXPECT_EQ(wl->shotsFired(), 0);
}

}  // namespace
