/*
 * Builds the small gamepad scene that the touch tests share and turns a control's place on screen
 * into a pointer position. Controls are laid out from the top-left corner while pointers count
 * from the bottom-left, so y is flipped in both helpers. BuildRig creates the objects parent first
 * and hands back refs to the parts that tests drive or read.
 */
#include "GamepadRig.h"

#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "packages/gamepad/GamepadPanel.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using namespace packages::gamepad;

namespace gamepadtest {

namespace {
// A centred rectangle whose centre is `center` pixels from the screen's top-left.
GameObject& Rect(const std::string& name, GameObject& parent, Vector2 center, Vector2 size) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  auto& r = g.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = {0, 1};
  // Offsets from the top-left anchor grow upward, hence the minus: {200, 520} becomes {200, -520}.
  r.anchoredPosition = {center.x, -center.y};
  r.sizeDelta = size;
  g.AddComponent<engine::Image>();
  return g;
}
}  // namespace

Rig BuildRig() {
  Rig rig;
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  GameObject& panel = GameObject::Create("CF2Panel", &canvas.transform());
  auto& fill = panel.AddComponent<RectTransform>();
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.sizeDelta = {0, 0};
  panel.AddComponent<GamepadPanel>();
  rig.panel = &panel;

  GameObject& stick = Rect("playerjoystick", panel, {200, 520}, {200, 200});
  rig.joystick = &stick.AddComponent<TouchJoystick>();
  GameObject& knob = Rect("Knob", stick, {0, 0}, {80, 80});
  auto* knobRect = knob.GetComponent<RectTransform>();
  // Anchored to the stick's middle instead of its corner, the knob's anchoredPosition is its
  // offset from rest.
  knobRect->anchorMin = knobRect->anchorMax = {0.5f, 0.5f};
  knobRect->anchoredPosition = {0, 0};
  knob.GetComponent<engine::Image>()->raycastTarget = false;
  rig.knob = knobRect;

  rig.fire = &Rect("Fire", panel, {1100, 560}, {120, 120}).AddComponent<TouchButton>();
  TouchButton& run = Rect("RunButton", panel, {1100, 400}, {120, 120}).AddComponent<TouchButton>();
  run.buttonName = "Run";
  run.axisName = "run";
  rig.run = &run;
  rig.look = &Rect("Look", panel, {700, 200}, {400, 300}).AddComponent<TouchPad>();
  return rig;
}

Vector2 PointerOn(const engine::Component& control, Vector2 offset) {
  const auto* r = control.GetComponent<RectTransform>();
  const Vector2 c = engine::UiSystem::Current().ScreenQuad(*r)->Center();
  // The offset is added after the flip, so a positive y moves up: the joystick's centre, 520 from
  // the top of a 720 px screen, gives y = 200.
  return {c.x + offset.x, static_cast<float>(engine::Screen::Current().height) - c.y + offset.y};
}

}  // namespace gamepadtest
