#include "content/scenes/TutorialStep.h"

#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "game/level/GamePlayController.h"
#include "packages/gamepad/VirtualGamepad.h"
#include "packages/tween/TweenScale.h"

namespace content {

IRON_CLASS(TutorialStep) {
  c.Op("Clicked", &TutorialStep::Clicked);
  c.Field("button", &TutorialStep::button);
  c.Field("control", &TutorialStep::control);
  c.Field("operation", &TutorialStep::operation);
  c.Field("form", &TutorialStep::form);
  c.Field("done", &TutorialStep::done_);
}

void TutorialStep::Update() {
  if (button.empty() || done_) return;
  const packages::gamepad::VirtualGamepad* pad = packages::gamepad::VirtualGamepad::Find();
  if (pad && pad->GetButtonDown(button)) Clicked();
}

void TutorialStep::Clicked() {
  if (done_ || !isActiveAndEnabled()) return;
  engine::GameObject* c = control.Get();
  // The press came from the control itself, so it was on screen then; the form change bound to
  // the same button may already have hidden it by the time this binding runs.
  if (!c) return;
  // A key reaches its gamepad button whether the control shows or not: RUN is pulsing, waiting
  // hidden for its turn, while SPECIAL is the one on screen.
  if (!button.empty() && !c->activeInHierarchy()) return;
  const auto* pulse = c->GetComponent<packages::tween::TweenScale>();
  // Only the highlighted control moves the tutorial on. (Its step unlocked it; an attack may lock
  // it again in the very frame of the press, so that is not asked here.)
  if (!pulse || !pulse->enabled()) return;
  if (!form.empty()) {
    pressed_ = true;
    return;
  }
  MoveOn();
}

void TutorialStep::LateUpdate() {
  if (!pressed_) return;
  pressed_ = false;
  // The press has run its course: the change it asked for began, or it was refused and the step
  // stays as it was for the next press.
  const GamePlayController* level = GamePlayController::instance.Get();
  if (!done_ && level && level->formName() == form) MoveOn();
}

void TutorialStep::MoveOn() {
  done_ = true;
  if (engine::Component* t = target.Get())
    t->CallOperation(operation);
  else
    engine::log::Warning("TutorialStep on '", gameObject().name(), "': no target for ", operation);
}

IRON_CLASS(TutorialStart) {}

void TutorialStart::OnEnable() {
  for (const auto& g : pulsing)
    if (engine::GameObject* o = g.Get())
      if (auto* pulse = o->GetComponent<packages::tween::TweenScale>()) pulse->SetEnabled(true);
  for (const auto& g : shown)
    if (engine::GameObject* o = g.Get()) o->SetActive(true);
  for (const auto& g : hidden)
    if (engine::GameObject* o = g.Get()) o->SetActive(false);
  for (const auto& g : locked)
    if (engine::GameObject* o = g.Get())
      if (auto* s = o->GetComponent<engine::Selectable>()) s->SetInteractable(false);
}

}  // namespace content
