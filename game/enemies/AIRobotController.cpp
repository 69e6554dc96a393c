/*
 * Steers a soldier on foot from Update: the distance to the level's current player decides each
 * frame whether it shoots, runs at the player, walks its way points or stands. The choice is
 * passed to the NavMeshAgent as destination and stop flag and to the Animator as a state. Start
 * fetches both, and the launcher, once.
 */
#include "game/enemies/AIRobotController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/level/GamePlayController.h"
#include "game/enemies/LevelHold.h"

namespace m = engine::math;

namespace {
// Counted in frames, so the rate of fire follows the frame rate: 60 frames a second give 20 shots.
constexpr int32_t kFramesPerShot = 3;
constexpr float kMarkerReached = 2;
}  // namespace

IRON_CLASS(AIRobotController) {
  c.Op("OnDead", &AIRobotController::OnDead);
  c.Field("range", &AIRobotController::range);
  c.Field("stoppingDist", &AIRobotController::stoppingDist);
  c.Field("dead", &AIRobotController::dead);
  c.Field("dist", &AIRobotController::dist);
  c.Field("shootCount", &AIRobotController::shootCount);
  c.Field("wayPointCount", &AIRobotController::wayPointCount);
}

void AIRobotController::Start() {
  anim = GetComponent<engine::Animator>();
  nav = GetComponent<engine::NavMeshAgent>();
  wl = gameObject().GetComponentInChildren<packages::weapons::WeaponLauncher>(true);
}

bool AIRobotController::Missing(const char* what) {
  // Shared by all parts, so only the first missing one is reported.
  if (!warned_) {
    warned_ = true;
    engine::log::Warning("AIRobotController on '", gameObject().Path(), "': no ", what, "; the soldier stands still");
  }
  return false;
}

void AIRobotController::PlayIfNot(const char* state) {
  engine::Animator* a = anim.Get();
  if (!a) {
    Missing("Animator");
    return;
  }
  // Playing a state again every frame would restart it. The test compares the clip's name with the
  // state's, so the two must match.
  if (a->GetCurrentClipName(0) != state) a->Play(state);
}

void AIRobotController::Update() {
  if (dead) return;
  GamePlayController* level = GamePlayController::instance.Get();
  engine::GameObject* target = level ? level->currentPlayer.Get() : nullptr;
  // Leaves before the agent is touched, which keeps its last destination and stop flag.
  if (!target) return;
  engine::NavMeshAgent* agent = nav.Get();
  if (!agent) {
    Missing("NavMeshAgent");
    return;
  }
  if (LevelHeld()) {
    // Checked every frame; once the hold ends, the chase and patrol branches clear the flag again.
    agent->isStopped = true;
    PlayIfNot("Idle");
    return;
  }
  const engine::Vector3 at = target->transform().position();
  dist = m::Distance(transform().position(), at);

  const char* state = "Idle";
  if (dist <= range) {
    agent->SetDestination(at);
    // With a range of 20 and a stopping distance of 8, a player at 15 is chased and one at 6 is
    // shot at.
    if (dist <= stoppingDist) {
      agent->isStopped = true;
      transform().LookAt(at);
      ++shootCount;
      // The count runs 1, 2, 3, fires and returns to 0. It is not reset when the player steps
      // away, so a started count carries over.
      if (shootCount % kFramesPerShot == 0) {
        shootCount = 0;
        // Restarts the clip from its beginning for each shot; PlayIfNot would leave a running one
        // alone.
        if (engine::Animator* a = anim.Get()) a->Play("Shoot", 0, 0);
        if (packages::weapons::WeaponLauncher* gun = wl.Get())
          gun->Shoot();
        else
          Missing("WeaponLauncher");
      }
      // Skips the PlayIfNot at the end, which would replace the shooting clip with "Idle".
      return;
    }
    agent->isStopped = false;
    state = "Run";
  } else if (!wayPoints.empty()) {
    // The remainder keeps the index inside the list whatever the stored count.
    const size_t index = static_cast<size_t>(wayPointCount) % wayPoints.size();
    if (engine::GameObject* marker = wayPoints[index].Get()) agent->SetDestination(marker->transform().position());
    // A soldier that stopped to shoot walks on when the player is gone.
    agent->isStopped = false;
    // Moves on to the next marker and wraps: with three markers, index 2 is followed by 0.
    if (agent->remainingDistance() < kMarkerReached)
      wayPointCount = static_cast<int32_t>((index + 1) % wayPoints.size());
    state = "Walk";
  } else {
    // Player out of range and no way points: the soldier halts and idles.
    agent->isStopped = true;
  }
  PlayIfNot(state);
}

// Plays the clip only; `dead`, which ends the steering in Update, is not set here.
void AIRobotController::OnDead() {
  if (engine::Animator* a = anim.Get()) a->Play("Dead");
}
