#include "game/level/DistanceCheck.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/level/AuthoredRef.h"
#include "game/level/GamePlayController.h"
#include "game/enemies/LevelHold.h"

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
  // While play is held (the briefing over the start, a dialog, an advert) the gun stays cold and
  // an enemy's patrol waits: nobody is shot while the controls are away. Only an enemy's mover is
  // ours to stop, as in the fight below; a jet or a gunship flies its round on, unarmed for now.
  if (LevelHeld()) {
    if (auto* launcher = wl.Get()) launcher->SetEnabled(false);
    if (CompareTag("Enemy"))
      if (auto* mover = hm.Get()) {
        mover->Pause();
        heldMover_ = true;
      }
    return;
  }
  // What the hold stopped goes again; the fight below stops it anew if the player is in range.
  if (heldMover_) {
    heldMover_ = false;
    if (auto* mover = hm.Get()) mover->Resume();
  }

  dist = engine::math::Distance(transform().position(), player->transform().position());
  const bool engaged = dist < range;
  if (auto* launcher = authored::Need(wl, *this, "wl (a launcher among its children)", warnedWl_))
    launcher->SetEnabled(engaged);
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
