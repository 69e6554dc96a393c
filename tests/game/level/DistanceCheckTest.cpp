#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/level/DistanceCheck.h"
#include "game/level/GamePlayController.h"
#include "game/level/PlayHold.h"
#include "game/level/TimeController.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/waypoint/WaypointMover.h"
#include "packages/weapons/WeaponLauncher.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class Engagement : public ::testing::Test {
 protected:
  // An armed object at the origin facing +x: a launcher on a child, and for a patrolling enemy a
  // path mover, a "Fire" parameter and a map marker.
  void Build(const char* tag, bool patrols) {
    h.Fixture([&] {
      // The level controller is only the holder of currentPlayer here; it never starts.
      GameObject& hub = GameObject::Create("GamePlay");
      controller = &hub.AddComponent<GamePlayController>();
      controller->SetEnabled(false);
      player = &GameObject::Create("Robot");
      player->transform().SetPosition({0, 0, 100});
      controller->currentPlayer = player;

      GameObject& armed = GameObject::Create("Armed");
      armed.SetTag(tag);
      armed.transform().SetEulerAngles({0, 90, 0});
      GameObject& turret = GameObject::Create("Turret", &armed.transform());
      launcher = &GameObject::Create("Gun", &turret.transform()).AddComponent<packages::weapons::WeaponLauncher>();
      launcher->SetEnabled(false);
      if (patrols) {
        mover = &armed.AddComponent<packages::waypoint::WaypointMover>();
        mover->speed = 7;
        GameObject& far = GameObject::Create("Far");
        far.transform().SetPosition({0, 0, -1000});
        mover->points = {&far.transform()};
        auto machine = std::make_shared<engine::AnimatorController>();
        machine->AddParameter("Fire", engine::AnimParamType::Bool);
        machine->AddState("Idle", 1, true);
        anim = &armed.AddComponent<engine::Animator>(machine);
        marker = &armed.AddComponent<packages::minimap::MinimapMarker>();
      }
      check = &armed.AddComponent<DistanceCheck>();
      check->range = 50;
    });
    h.Frames(1);
  }
  void TearDown() override {
    TimeController::isGamePaused = false;
    PlayHold::Reset();
  }
  // The briefing as it holds a level: the clock and play both.
  static void Briefing(bool on) {
    TimeController::isGamePaused = on;
    PlayHold::Set(PlayHold::By::Briefing, on);
  }
  void PlayerAt(Vector3 offset) {
    player->transform().SetPosition(check->transform().position() + offset);
    h.Frames(1);
  }

  engine::test::Harness h;
  engine::Ref<GamePlayController> controller;
  engine::Ref<GameObject> player;
  engine::Ref<packages::weapons::WeaponLauncher> launcher;
  engine::Ref<packages::waypoint::WaypointMover> mover;
  engine::Ref<engine::Animator> anim;
  engine::Ref<packages::minimap::MinimapMarker> marker;
  engine::Ref<DistanceCheck> check;
};

TEST_F(Engagement, APatrollingEnemyStopsFacesAndFiresJustInsideItsRange) {
  Build("Enemy", true);
  struct Case {
    float distance;
    bool engaged;
  };
  // The range of 50 is exclusive: 49.9 engages, 50 does not. The order switches the state at every
  // step, so stopping and resuming are both exercised on one object.
  for (Case c : {Case{49.9f, true}, Case{50, false}, Case{10, true}, Case{50.1f, false}}) {
    SCOPED_TRACE(c.distance);
    PlayerAt({c.distance, 0, 0});
    // One more frame for the mover to act on what the check decided.
    const Vector3 before = check->transform().position();
    PlayerAt({c.distance, 0, 0});
    EXPECT_EQ(launcher->enabled(), c.engaged);
    EXPECT_EQ(mover->paused(), c.engaged);
    // Engaging sets the speed to 0, so the 7 must be kept somewhere to come back on release.
    EXPECT_FLOAT_EQ(mover->speed, c.engaged ? 0 : 7);
    EXPECT_EQ(anim->GetBool("Fire"), c.engaged);
    EXPECT_EQ(marker->shootingIndicatorShown(), c.engaged);
    if (c.engaged) {
      EXPECT_EQ(check->transform().position(), before);
      EXPECT_NEAR(check->transform().forward().x, 1, 1e-3f);  // looking at the player
    }
  }
}

TEST_F(Engagement, AnArmedObjectThatIsNoEnemyOnlySwitchesItsLauncher) {
  Build("Untagged", false);
  // The object faces +x and the player comes in along +z, so a turn towards the player would
  // change this rotation.
  const engine::Quaternion facing = check->transform().rotation();
  PlayerAt({0, 0, 20});
  EXPECT_TRUE(launcher->enabled());
  EXPECT_TRUE(engine::math::SameRotation(check->transform().rotation(), facing));
  PlayerAt({0, 0, 60});
  EXPECT_FALSE(launcher->enabled());
}

TEST_F(Engagement, WhileTheLevelIsHeldItNeitherFiresNorPatrolsAndEngagesOnceItRuns) {
  Build("Enemy", true);
  Briefing(true);
  PlayerAt({20, 0, 0});
  const Vector3 at = check->transform().position();
  PlayerAt({20, 0, 0});
  EXPECT_FALSE(launcher->enabled());
  EXPECT_TRUE(mover->paused());
  EXPECT_EQ(check->transform().position(), at);
  Briefing(false);
  PlayerAt({20, 0, 0});
  EXPECT_TRUE(launcher->enabled());
  // Out of range once play runs: the patrol walks on.
  PlayerAt({0, 0, 80});
  PlayerAt({0, 0, 80});
  EXPECT_FALSE(mover->paused());
  EXPECT_NE(check->transform().position(), at);
}

// Out of range, through a hold and after it. Only an enemy's patrol waits for the briefing; a jet
// (no "Enemy" tag) flies on unarmed, and whatever the hold stopped goes again once it ends. The
// tutorial holds only the clock: the player fights then, and the patrol goes on.
struct HoldCase {
  const char* what;
  const char* tag;
  bool briefing;  // else only the clock is held, as by the tutorial
  bool movesWhileHeld;
};
std::ostream& operator<<(std::ostream& o, const HoldCase& c) { return o << c.what; }
class HeldMover : public Engagement, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldMover, GoesOnItsPathOnceTheHoldEnds) {
  const HoldCase& c = GetParam();
  Build(c.tag, true);
  if (c.briefing)
    Briefing(true);
  else
    TimeController::isGamePaused = true;
  PlayerAt({0, 0, 80});
  Vector3 at = check->transform().position();
  PlayerAt({0, 0, 80});
  EXPECT_FALSE(launcher->enabled());
  EXPECT_EQ(check->transform().position() != at, c.movesWhileHeld);
  Briefing(false);
  PlayerAt({0, 0, 80});
  at = check->transform().position();
  PlayerAt({0, 0, 80});
  EXPECT_FALSE(mover->paused());
  EXPECT_NE(check->transform().position(), at);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldMover,
                         ::testing::Values(HoldCase{"enemy patrol behind the briefing", "Enemy", true, false},
                                           HoldCase{"jet behind the briefing", "Untagged", true, true},
                                           HoldCase{"enemy patrol in the tutorial", "Enemy", false, true},
                                           HoldCase{"jet in the tutorial", "Untagged", false, true}));

TEST_F(Engagement, WithoutAPlayerFormTheLastStateStays) {
  Build("Enemy", true);
  PlayerAt({20, 0, 0});
  ASSERT_TRUE(launcher->enabled());
  // PlayerAt needs the player, so from here frames are run directly; an engaged enemy stays
  // engaged.
  engine::Destroy(*player);
  h.Frames(5);
  EXPECT_TRUE(launcher->enabled());
  EXPECT_TRUE(mover->paused());
}

}  // namespace
