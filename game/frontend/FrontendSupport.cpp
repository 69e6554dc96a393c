/*
 * Small helpers that let the screens skip their own null checks: references are resolved at the
 * time of the call, and missing ones are passed over. They keep no state of their own.
 */
#include "game/frontend/FrontendSupport.h"

#include "engine/audio/AudioListener.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/progress/Progress.h"

namespace frontend {

void Click(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip) {
  if (engine::AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip);
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (engine::GameObject* g = object.Get()) g->SetActive(active);
}

void ShowCoins(const engine::Ref<engine::Text>& text) {
  // The text does not follow later changes of the balance, so a screen must call this again after
  // coins change.
  if (engine::Text* t = text.Get()) t->SetText(std::to_string(engine::PlayerPrefs::GetInt(progress::kCoins)));
}

engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& list, size_t index) {
  return index < list.size() ? list[index].Get() : nullptr;
}

void ResumeTimeAndSound() {
  engine::Time::SetTimeScale(1);
  engine::AudioListener::SetPause(false);
}

}  // namespace frontend
