// The HUD's two message places, free of every control and panel of the HUD on every screen it is
// laid out for (down to the 800 x 533 units of the smallest phones):
//   Top     under the clock, from the score panel's right to the minimap's left
//   Corner  above the buttons of the bottom-right corner (and the tallest pulse on them), below
//           the minimap
// Canvases laid over the HUD scale as it does, so what they place lines up with its controls.
//
// MessageSlot keeps a place to one message at a time:
//   replaces  messages it takes down when it comes up
//   yieldsTo  while one of these is up, it does not come up (a message never covers the results)
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace content {

enum class HudPlace { Top, Corner };

// The HUD canvas's scaling: inside the safe area, a unit never below a thumb's share.
void ScaleLikeHud(engine::GameObject& canvas);

// A dark box in `place` with a wrapped bold line in it (fontSize 0: the place's own size).
engine::GameObject& HudMessage(const std::string& name, engine::GameObject& parent, HudPlace place,
                               const std::string& text, engine::Color color, bool active, int fontSize = 0);

class MessageSlot : public engine::Component {
  IRON_COMPONENT(MessageSlot, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> replaces;
  std::vector<engine::Ref<engine::GameObject>> yieldsTo;

  void OnEnable() override;
};

// Each of `messages` replaces the others when it comes up; they and `alongside` (which come and
// go by their own rules) yield to `results`, each of which takes them all down.
void OneMessageAtATime(const std::vector<engine::GameObject*>& messages,
                       const std::vector<engine::GameObject*>& results,
                       const std::vector<engine::GameObject*>& alongside = {});

}  // namespace content
