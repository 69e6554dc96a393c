// Scene glue: calls an operation when a button of the virtual gamepad goes down (a finger on its
// touch button, or a key bound to it), unless the control it stands for is not interactable.
//   button     the gamepad button
//   control    the on-screen control; a greyed-out one ignores its keys too; optional
//   target, operation, argument  what to call
//
// And a helper that switches its object off a while after it comes on (pickup texts, sparks).
//   seconds    how long it stays on
#pragma once

#include <vector>

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace content {

class PadBinding : public engine::Component {
  IRON_COMPONENT(PadBinding, engine::Component)

 public:
  std::string button;
  engine::Ref<engine::Selectable> control;
  engine::Ref<engine::Component> target;
  std::string operation;
  int32_t argument = 0;

  void Update() override;
};

class AutoHide : public engine::Component {
  IRON_COMPONENT(AutoHide, engine::Component)

 public:
  float seconds = 1;

  void OnEnable() override;
  void Hide();
};

// Shows and hides other objects with its own: they are active exactly while it is active in the
// hierarchy (a control elsewhere in the tree that belongs to this group).
//   objects  what follows it
class ShowsWith : public engine::Component {
  IRON_COMPONENT(ShowsWith, engine::Component)

 public:
  std::vector<engine::Ref<engine::GameObject>> objects;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace content
