// Mouse look in play: the mouse turns the camera only while the pointer is captured. A click
// into the play view (not on a control) captures it; the pause dialog (Esc), the results, the
// briefing and leaving play let it go (a change of form only while the fold plays), and in the
// menus it is always free. The look sensitivity is the player's setting, kept as a percentage in
// the progress key "LookSensitivity".
//   captured  the pointer is held by the game now
#pragma once

#include "engine/core/Component.h"

inline constexpr const char* kLookSensitivityKey = "LookSensitivity";

class PointerCapture : public engine::Component {
  IRON_COMPONENT(PointerCapture, engine::Component)

 public:
  static constexpr int kDefaultSensitivity = 100;  // percent
  static constexpr int kMinSensitivity = 10, kMaxSensitivity = 400;

  bool captured() const;
  // The stored sensitivity, in percent, held inside its range.
  static int Sensitivity();
  // Stores a new sensitivity (clamped) and uses it at once.
  static void StoreSensitivity(int percent);
  void SetSensitivity(int percent) { StoreSensitivity(percent); }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool InPlay() const;
  bool ClickIntoView() const;
  bool Folding() const;  // a change of form is playing, unpaused

  bool captured_ = false;   // as last seen, for the console
  bool recapture_ = false;  // let go for a change of form, taken again when it ends
};
