// What the front-end screens share: the click of a button press, showing and hiding lists of
// authored objects, and the coin balance as text.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace frontend {

// Plays `clip` once on `source`; a screen without either just stays quiet.
void Click(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipPtr& clip);
// Activates or deactivates every object of the list, in order; missing entries are skipped.
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);
// Shows the stored "Coins" in `text`, if there is one.
void ShowCoins(const engine::Ref<engine::Text>& text);
// Entry `index` of an authored list, or null when the list is short or the object is gone.
engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& list, size_t index);

// Menus run the game at normal speed and with sound (the results dialogs stop both).
void ResumeTimeAndSound();

}  // namespace frontend
