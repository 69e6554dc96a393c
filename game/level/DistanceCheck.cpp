/*
 * Each frame compares the distance to the player's current form with range and switches the
 * launcher to match. Objects tagged "Enemy" also have their path, animation and marker switched.
 * Start looks up the components that Update drives, and the player comes from GamePlayController,
 * since it changes with the form.
 */
#include "game/level/DistanceCheck.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/level/AuthoredRef.h"
#include "game/level/GamePlayController.h"
#include "game/level/TimeController.h"

IRON_CLASS(DistanceCheck) {
  c.Field("range", &DistanceCheck::range);
  c.Field("dist", &DistanceCheck::dist);
  c.Field("initialSpeed", &DistanceCheck::initialSpeed);
  c.Field("wl", &DistanceCheck::wl);
  c.Field("mm", &DistanceCheck::mm);
}

void DistanceCheck::Start() {
  wl = gameObject().GetComponentInChildren<packages::weapons::WeaponLauncher>(true);
  mm = GetComponent<packages::minimap::MinimapMarker>();
  anim = GetComponent<engine::Animator>();
  if (auto* mover = GetComponent<packages::waypoint::WaypointMover>()) {
    hm = mover;
    // Saved before Update sets the speed to 0, as it is the value restored when the player leaves
    // range.
    initialSpeed = mover->speed;
  }
}

void DistanceCheck::Update() {
  GamePlayController* gc = GamePlayController::instance.Get();
  engine::GameObject* player = gc ? gc->currentPlayer.Get() : nullptr;
  if (!player) return;  // no form yet: keep the last state
  // While the level is held (the briefing over the start, the tutorial, a dialog) the gun stays
  // cold and a patrol waits: nobody is shot while reading a card with the controls away.
  if (TimeController::isGamePaused) {
    if (auto* launcher = wl.Get()) launcher->SetEnabled(false);
    // Nothing is undone here when the hold ends: the next Update resumes the path or keeps it
    // paused, depending on range.
    if (auto* mover = hm.Get()) mover->Pause();
    return;
  }

  dist = engine::math::Distance(transform().position(), player->transform().position());
  // The comparison is strict: with range 50, a distance of 49.9 engages and 50 does not.
  const bool engaged = dist < range;
  if (auto* launcher = authored::Need(wl, *this, "wl (a launcher among its children)", warnedWl_))
    launcher->SetEnabled(engaged);
  // Armed objects without the tag stop here, with their launcher already switched.
  if (!CompareTag("Enemy")) return;

  if (engaged) {
    transform().LookAt(player->transform().position());
    if (auto* mover = hm.Get()) {
      mover->Pause();
      mover->ChangeSpeed(0);
    }
    if (engine::Animator* a = anim.Get()) a->SetBool("Fire", true);
    if (auto* marker = authored::Need(mm, *this, "mm (its minimap marker)", warnedMm_)) marker->ShowShootingIndicator();
  } else {
    if (auto* mover = hm.Get()) {
      mover->Resume();
      mover->ChangeSpeed(initialSpeed);
    }
    if (engine::Animator* a = anim.Get()) a->SetBool("Fire", false);
    if (auto* marker = authored::Need(mm, *this, "mm (its minimap marker)", warnedMm_)) marker->HideShootingIndicator();
  }
}
