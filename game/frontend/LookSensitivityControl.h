// The pause dialog's look-sensitivity row: its two buttons lower and raise how far the mouse
// turns the camera, in steps, and its text shows the setting as a percentage. The setting is the
// progress key "LookSensitivity", used at once by the mouse look.
//   valueText  shows the setting ("100%")
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class LookSensitivityControl : public engine::Component {
  IRON_COMPONENT(LookSensitivityControl, engine::Component)

 public:
  engine::Ref<engine::Text> valueText;

  // The step after `percent` going up (direction 1) or down (-1), inside the setting's range.
  static int Step(int percent, int direction);

  void Lower();
  void Raise();
  void OnEnable() override;

 private:
  void Show();
};
