/*
 * Builds the small scene that the enemy tests run in and gives them access to it. Content is
 * registered when the fixture is constructed; Build then lays the floor, the player and the droid
 * group before the test's own objects and runs one frame. Droid looks up that group, so it can be
 * called only once Build has created it.
 */
#include "game/enemies/EnemyFixture.h"

#include "content/scenes/GameplayEnemies.h"
#include "content/templates/Templates.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace enemytest {

using engine::GameObject;

EnemyTest::EnemyTest() { content::RegisterGameContent(); }

void EnemyTest::Build(engine::Vector3 playerAt, const std::function<void()>& more) {
  h.Fixture([&] {
    GameObject& ground = GameObject::Create("Ground");
    auto& floor = ground.AddComponent<engine::BoxCollider>();
    floor.size = {400, 1, 400};
    // Half the 1 m thickness down, which puts the top surface at y = 0.
    floor.center = {0, -0.5f, 0};
    GameObject& p = GameObject::Create("Player");
    p.SetTag("Player");
    p.transform().SetPosition(playerAt);
    auto& box = p.AddComponent<engine::BoxCollider>();
    box.size = {1.6f, 2.7f, 1};
    box.center = {0, 1.35f, 0};
    auto& body = p.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    p.AddComponent<DamageManager>().HP = 500;
    player_ = &p;
    GameObject::Create("Droids");
    if (more) more();
  });
  h.Frames(1);
}

DamageManager& EnemyTest::Droid(const std::string& name, content::DroidKind kind, engine::Vector3 at, float yaw,
                                bool asleep) {
  static const content::Palette palette(0);
  GameObject* group = engine::Find("Droids");
  return content::BuildEnemyDroid(name, group->transform(), palette, kind, at, yaw, 1, 0, asleep);
}

packages::droidai::DroidBrain& EnemyTest::BrainOf(DamageManager& droid) {
  return *droid.gameObject().GetComponentInChildren<packages::droidai::DroidBrain>(true);
}

void EnemyTest::WaitReady(DamageManager& droid) {
  // The droid may be destroyed during the wait of up to 600 frames, ten seconds; the Ref is tested
  // first so that BrainOf isn't called on a dead one.
  engine::Ref<DamageManager> ref(&droid);
  ASSERT_TRUE(h.FramesUntil([&] { return ref && BrainOf(*ref).IsReady(); }, 600));
}

int EnemyTest::CountNamed(const std::string& name) {
  int n = 0;
  engine::ForEachObject(
      [&](GameObject& g) {
        if (g.name() == name && !g.destroyPending()) ++n;
        return true;
      },
      true);
  return n;
}

}  // namespace enemytest
