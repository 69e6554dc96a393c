#include "game/cinematics/RandomFinalAnim.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

IRON_CLASS(RandomFinalAnim) { c.Field("anim", &RandomFinalAnim::anim); }

void RandomFinalAnim::OnEnable() {
  if (engine::Animator* animator = anim.Get())
    animator->SetInteger("Index", animIndex);
  else
    engine::log::Warning("RandomFinalAnim on '", gameObject().name(), "': anim is not set");
  // The turn moves on even without an animator, so the other instances keep their order.
  if (++animIndex > kVariants - 1) animIndex = 0;
}
