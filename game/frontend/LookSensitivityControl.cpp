/*
 * A press of either button reads the stored percentage, moves it to the neighbouring entry of a
 * fixed table, stores that and rewrites the text from a fresh read of the store.
 */
#include "game/frontend/LookSensitivityControl.h"

#include <array>
#include <string>

#include "game/player/PointerCapture.h"

IRON_CLASS(LookSensitivityControl) {
  c.Op("Lower", &LookSensitivityControl::Lower);
  c.Op("Raise", &LookSensitivityControl::Raise);
  c.Field("valueText", &LookSensitivityControl::valueText);
}

namespace {
// Fine steps about the usual speeds, coarse ones towards the ends.
constexpr std::array<int, 10> kSteps{10, 25, 50, 75, 100, 125, 150, 200, 300, 400};
static_assert(kSteps.front() == PointerCapture::kMinSensitivity && kSteps.back() == PointerCapture::kMaxSensitivity);
}  // namespace

// Relies on the table ascending. A percentage between entries works too: 110 goes up to 125 or
// down to 100, while 400 going up stays 400.
int LookSensitivityControl::Step(int percent, int direction) {
  if (direction > 0) {
    for (int s : kSteps)
      if (s > percent) return s;
    return kSteps.back();
  }
  for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
    if (*it < percent) return *it;
  return kSteps.front();
}

void LookSensitivityControl::Lower() {
  PointerCapture::StoreSensitivity(Step(PointerCapture::Sensitivity(), -1));
  Show();
}

void LookSensitivityControl::Raise() {
  PointerCapture::StoreSensitivity(Step(PointerCapture::Sensitivity(), 1));
  Show();
}

void LookSensitivityControl::OnEnable() { Show(); }

void LookSensitivityControl::Show() {
  // Without a text the buttons still change the setting.
  if (engine::Text* t = valueText.Get()) t->SetText(std::to_string(PointerCapture::Sensitivity()) + "%");
}
