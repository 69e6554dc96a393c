// Hands the main camera over to play in a level's first frame: sets the mission statement line
// for the loaded scene, switches the level clock on, points the main camera's SmoothFollow at the
// play target and switches its own object off.
//   dialogmission    the mission statement dialog
//   animationstopbt  the intro's control, hidden once the intro is over
//   maincam          what the main camera follows during play
//   statementtxt     the mission statement line
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class Start_game : public engine::Component {
  IRON_COMPONENT(Start_game, engine::Component)

 public:
  // The play view behind the target once the intro is over.
  static constexpr float kPlayDistance = 27.5f;
  static constexpr float kPlayHeight = 10;

  engine::Ref<engine::GameObject> dialogmission;
  engine::Ref<engine::GameObject> animationstopbt;
  engine::Ref<engine::GameObject> maincam;
  engine::Ref<engine::Text> statementtxt;

  // The statement line of a build index, or null where the line keeps its authored text.
  static const char* StatementFor(int buildIndex);

  void Start() override;
  void stopstartanim();

 private:
  void SetShown(const engine::Ref<engine::GameObject>& object, bool shown, const char* name);
};
