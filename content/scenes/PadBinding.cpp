/*
 * Three small components that tie objects together without code of their own: one turns a gamepad
 * press into a named operation, one hides its object after a delay, one makes other objects follow
 * its own.
 */
#include "content/scenes/PadBinding.h"

#include "engine/core/GameObject.h"
#include "packages/gamepad/VirtualGamepad.h"

namespace content {

IRON_CLASS(PadBinding) {
  c.Field("button", &PadBinding::button);
  c.Field("operation", &PadBinding::operation);
  c.Field("argument", &PadBinding::argument);
}

void PadBinding::Update() {
  const packages::gamepad::VirtualGamepad* pad = packages::gamepad::VirtualGamepad::Find();
  if (!pad || !pad->GetButtonDown(button)) return;
  // A binding with no control set still fires.
  if (const engine::Selectable* c = control.Get(); c && !c->interactable()) return;
  if (engine::Component* t = target.Get()) t->CallOperation(operation, argument);
}

IRON_CLASS(AutoHide) {
  c.Op("Hide", &AutoHide::Hide);
  c.Field("seconds", &AutoHide::seconds);
}

void AutoHide::OnEnable() {
  // An earlier countdown may still be running; it would cut the new showing short.
  CancelInvoke("Hide");
  Invoke("Hide", seconds);
}

void AutoHide::Hide() { gameObject().SetActive(false); }

IRON_CLASS(ShowsWith) {}

void ShowsWith::OnEnable() {
  for (const engine::Ref<engine::GameObject>& o : objects)
    if (engine::GameObject* g = o.Get()) g->SetActive(true);
}

void ShowsWith::OnDisable() {
  for (const engine::Ref<engine::GameObject>& o : objects)
    if (engine::GameObject* g = o.Get()) g->SetActive(false);
}

}  // namespace content
