/*
 * Turns one finger's position into a clamped knob offset and two axis values. OnPointerDown claims
 * the finger, then it and OnDrag pass positions to Follow, which moves the knob and hands the
 * scaled result to Write. Update raises the move event from the stored value_, so a finger holding
 * still keeps raising it without new drag events.
 */
#include "packages/gamepad/TouchJoystick.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiSystem.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace packages::gamepad {

using engine::Vector2;

IRON_CLASS(TouchJoystick) {
  c.Field("horizontalAxis", &TouchJoystick::horizontalAxis);
  c.Field("verticalAxis", &TouchJoystick::verticalAxis);
  c.Field("knob", &TouchJoystick::knob);
  c.Field("radius", &TouchJoystick::radius);
  c.Field("deadZone", &TouchJoystick::deadZone);
}

JoystickEvent<Vector2>& TouchJoystick::onMove() {
  return engine::Engine::Current().System<JoystickEvents>().onMove;
}

JoystickEvent<>& TouchJoystick::onMoveEnd() {
  return engine::Engine::Current().System<JoystickEvents>().onMoveEnd;
}

engine::RectTransform* TouchJoystick::Knob() {
  if (!knob) {
    for (engine::Transform* child : transform().children())
      if (auto* r = child->gameObject().GetComponent<engine::RectTransform>()) {
        knob = r;
        break;
      }
  }
  engine::RectTransform* k = knob.Get();
  // Read once, when a knob is first found: later the position may already include a finger's
  // offset, and taking that as the rest would make the knob drift.
  if (k && !knobRestKnown_) {
    knobRest_ = k->anchoredPosition;
    knobRestKnown_ = true;
  }
  return k;
}

void TouchJoystick::Start() { Knob(); }

void TouchJoystick::Update() {
  TouchControl::Update();
  if (!held() || value_ == Vector2(0, 0)) return;
  const std::string joystick = name();
  const Vector2 v = value_;
  onMove().Invoke(joystick, v);
}

void TouchJoystick::OnPointerDown(const engine::UiPointer& pointer) {
  if (!bindingEnabled_ || finger_) return;  // one finger steers; a second one on it does nothing
  finger_ = pointer.id;
  Follow(pointer.position);
}

void TouchJoystick::OnDrag(const engine::UiPointer& pointer) {
  if (finger_ == pointer.id) Follow(pointer.position);
}

void TouchJoystick::OnPointerUp(const engine::UiPointer& pointer, bool) {
  if (finger_ == pointer.id) LetGo();
}

void TouchJoystick::Follow(Vector2 pointerPosition) {
  const auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const std::optional<engine::UiFrame> frame = engine::UiSystem::Current().FrameOf(*rect);
  if (!frame || !frame->toScreen.Invertible()) return;
  // Pointers count from the bottom-left, frames map to pixels from the top-left.
  const float screenHeight = static_cast<float>(engine::Screen::Current().height);
  // The inverse brings the pointer into the joystick's own units, the ones radius is given in. On
  // a screen 1080 high, a pointer at y 200 goes in as 880.
  const Vector2 local = frame->toScreen.Inverse({pointerPosition.x, screenHeight - pointerPosition.y});
  Vector2 offset = local - (frame->min + frame->max) * 0.5f;

  const Vector2 size = frame->Size();
  const float r = radius > 0 ? radius : 0.5f * std::min(size.x, size.y);
  // Written as a negation so that NaN is refused along with zero; r is a divisor below.
  if (!(r > 0)) return;
  const float length = glm::length(offset);
  // With r = 50, an offset of (60, 80) has length 100 and is halved to (30, 40), which gives axis
  // values (0.6, 0.8).
  if (length > r) offset *= r / length;
  if (engine::RectTransform* k = Knob()) k->anchoredPosition = knobRest_ + offset;

  Vector2 v = offset / r;
  // Only the axes snap to 0; the knob has already moved. Values past the dead zone are not
  // rescaled, so with 0.1 a push of 0.11 reads 0.11.
  if (glm::length(v) < deadZone) v = {0, 0};
  Write(v);
}

void TouchJoystick::Write(Vector2 value) {
  value_ = value;
  VirtualGamepad& pad = VirtualGamepad::Get();
  pad.SetAxis(horizontalAxis, value.x);
  pad.SetAxis(verticalAxis, value.y);
}

void TouchJoystick::LetGo() {
  if (!finger_) return;
  // Reset before the handlers run, so a handler that leads back here stops at the check above and
  // the end event is raised once per hold.
  finger_.reset();
  value_ = {0, 0};
  // Letting go also happens while the engine tears a scene down: look the gamepad and the events
  // up without making them (nobody has listened if they were never made).
  if (VirtualGamepad* pad = VirtualGamepad::Find()) {
    pad->SetAxis(horizontalAxis, 0);
    pad->SetAxis(verticalAxis, 0);
  }
  if (engine::RectTransform* k = Knob()) k->anchoredPosition = knobRest_;
  engine::Engine* e = engine::Engine::TryCurrent();
  if (JoystickEvents* events = e ? e->FindSystem<JoystickEvents>() : nullptr) {
    const std::string joystick = name();
    events->onMoveEnd.Invoke(joystick);
  }
}

}  // namespace packages::gamepad
