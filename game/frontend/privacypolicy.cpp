/*
 * Switches between two states: the text with its close button, or just the button that opens them.
 * Both handlers set all three objects, so the result does not depend on what was showing before.
 */
#include "game/frontend/privacypolicy.h"

IRON_CLASS(privacypolicy) {
  c.Op("OnPrivacyButtonClicked", &privacypolicy::OnPrivacyButtonClicked);
  c.Op("OnExitButtonClicked", &privacypolicy::OnExitButtonClicked);
  c.Field("scrollview", &privacypolicy::scrollview);
  c.Field("crossbt", &privacypolicy::crossbt);
  c.Field("privacyButton", &privacypolicy::privacyButton);
}

namespace {
// An unset reference is skipped, so the other objects still switch.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* g = object.Get()) g->SetActive(on);
}
}  // namespace

void privacypolicy::OnPrivacyButtonClicked() {
  Show(scrollview, true);
  Show(crossbt, true);
  Show(privacyButton, false);
}

void privacypolicy::OnExitButtonClicked() {
  Show(scrollview, false);
  Show(crossbt, false);
  Show(privacyButton, true);
}
