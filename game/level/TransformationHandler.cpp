/*
 * Enabling the object starts a coroutine that shows one model, swaps it for a second one together
 * with the effect, waits, and then calls the level controller; disabling it hides everything
 * again. Model turns an index into an object for each of these steps. AnimIndex sits on a model
 * and passes its number to the animator as the model is shown, so the number has to be in place
 * before that.
 */
#include "game/level/TransformationHandler.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/level/GamePlayController.h"

IRON_CLASS(TransformationHandler) {
  c.Field("anims", &TransformationHandler::anims);
  c.Field("playerIndex", &TransformationHandler::playerIndex);
  c.Field("animIndex", &TransformationHandler::animIndex);
  c.Field("NextPlayer", &TransformationHandler::NextPlayer);
  c.Field("particleEffect", &TransformationHandler::particleEffect);
}

IRON_CLASS(AnimIndex) {
  c.Field("anim", &AnimIndex::anim);
  c.Field("index", &AnimIndex::index);
}

namespace {
constexpr float kFirstHalf = 1.2f;  // the first model plays this long
constexpr float kBikeLead = 0.1f;   // the robot-to-bike model goes straight on
constexpr float kSecondHalf = 1.2f;
constexpr float kBikeSecondHalf = 3.2f;  // the bike's change is the long one
constexpr float kSettle = 0.8f;
}  // namespace

// An index outside anims and an empty entry both give null and a warning, with what naming the
// field concerned. Callers skip their step on null, so the sequence still runs to its end and
// hands over.
engine::GameObject* TransformationHandler::Model(int32_t index, const char* what) {
  if (index >= 0 && static_cast<size_t>(index) < anims.size())
    if (engine::GameObject* g = anims[static_cast<size_t>(index)].Get()) return g;
  engine::log::Warning("TransformationHandler on '", gameObject().name(), "': ", what, " ", index,
                       " names no model in anims");
  return nullptr;
}

void TransformationHandler::OnEnable() {
  startedAt_ = engine::Time::time();
  // Has to come before the model is activated: AnimIndex reads index in its own OnEnable, so a
  // later write would miss this showing.
  if (engine::GameObject* first = anims.empty() ? nullptr : anims[0].Get())
    if (AnimIndex* selector = first->GetComponent<AnimIndex>()) selector->index = animIndex;
  if (engine::GameObject* model = Model(playerIndex, "playerIndex")) model->SetActive(true);
  StartCoroutine(Play());
}

engine::Sequence TransformationHandler::Play() {
  // The two indexes set the length. From 1 to 2 it takes 1.2 + 1.2 + 0.8 = 3.2 seconds; from 2 to
  // 0 it takes 1.2 + 3.2 + 0.8 = 5.2; from 0 to 3 it takes 0.1 + 1.2 + 0.8 = 2.1.
  if (playerIndex != 0) {
    if (engine::GameObject* model = Model(playerIndex, "playerIndex"))
      if (engine::Animator* animator = model->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    co_await engine::WaitSeconds(kFirstHalf);
  } else {
    co_await engine::WaitSeconds(kBikeLead);
  }
  if (engine::GameObject* effect = particleEffect.Get()) effect->SetActive(true);
  // Hiding comes before showing, so if both indexes name the same model it ends up visible.
  if (engine::GameObject* model = Model(playerIndex, "playerIndex")) model->SetActive(false);
  if (engine::GameObject* model = Model(NextPlayer, "NextPlayer")) model->SetActive(true);
  co_await engine::WaitSeconds(NextPlayer != 0 ? kSecondHalf : kBikeSecondHalf);
  co_await engine::WaitSeconds(kSettle);
  if (GamePlayController* gc = GamePlayController::instance.Get())
    gc->OnSpecificPlayer();
  else
    engine::log::Warning("TransformationHandler on '", gameObject().name(),
                         "': no level controller to hand over to");
}

// Hides the whole list and not just the two models used, so the next run begins with all of them
// inactive and showing one triggers its OnEnable again.
void TransformationHandler::OnDisable() {
  for (const auto& model : anims)
    if (engine::GameObject* g = model.Get()) g->SetActive(false);
  if (engine::GameObject* effect = particleEffect.Get()) effect->SetActive(false);
}

void AnimIndex::OnEnable() {
  if (engine::Animator* a = anim.Get()) a->SetInteger("Index", index);
}
