/*
 * Merges touch input with the engine's axes and keys under named axes and buttons. An axis is
 * stored when written and resolved when read: a block wins, then a touch value, then for a few
 * names the engine's own axis. A button is held while a live holder or a bound key holds it and
 * nothing blocks it; Refresh compares that with the last known state and stamps the frame of a
 * change, which GetButtonDown and GetButtonUp read. Whatever changes holders, keys or blocks must
 * therefore refresh the buttons it affects, or their edges come late.
 */
#include "packages/gamepad/VirtualGamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace packages::gamepad {

namespace {
uint64_t Now() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? e->clock().frameCount : 0;
}

// Only these names read the engine's axis when touch gives nothing; any other name reads 0.
bool FallsBack(std::string_view name) {
  return name == "Horizontal" || name == "Vertical" || name == "Mouse X" || name == "Mouse Y";
}
// A finger on the screen now; one lifted this frame no longer counts.
bool FingerDown() {
  const int n = engine::Input::touchCount();
  for (int i = 0; i < n; ++i) {
    const engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
    if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return true;
  }
  return false;
}
}  // namespace

VirtualGamepad::VirtualGamepad() {
  // Key edges are read in our input step: the engine's input must have taken this frame's keys
  // first, so it has to exist (and so run) before us.
  engine::Engine::Current().System<engine::InputSystem>();
}

VirtualGamepad& VirtualGamepad::Get() { return engine::Engine::Current().System<VirtualGamepad>(); }

VirtualGamepad* VirtualGamepad::Find() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? e->FindSystem<VirtualGamepad>() : nullptr;
}

// ---------------------------------------------------------------- axes

float VirtualGamepad::GetTouchAxis(std::string_view name) const {
  auto it = axes_.find(name);
  if (it == axes_.end()) return 0;
  const Axis& a = it->second;
  // A frame value hides the lasting one only in the frame it was written: with 0.5 lasting and 2
  // written in frame 100, the axis reads 2 in frame 100 and 0.5 in frame 101.
  if (a.frame == Now() && a.frameValue != 0) return a.frameValue;
  return a.value;
}

float VirtualGamepad::GetAxis(std::string_view name) const {
  if (IsBlocked(name)) return 0;
  // A touch value of 0 counts as no touch, so a centred stick leaves the engine's axis in charge.
  if (float touch = GetTouchAxis(name); touch != 0) return touch;
  if (!FallsBack(name)) return 0;
  // While a finger is down, looking around follows only the values written here, not the engine's
  // mouse axes.
  if ((name == "Mouse X" || name == "Mouse Y") && FingerDown()) return 0;
  return engine::Input::GetAxis(name);
}

void VirtualGamepad::SetAxis(std::string_view name, float value) {
  // NaN differs from 0, so GetAxis would take it for a touch value and hand it to the caller.
  if (std::isnan(value)) value = 0;
  auto it = axes_.find(name);
  if (it == axes_.end())
    axes_.emplace(std::string(name), Axis{value});
  else
    it->second.value = value;
}

void VirtualGamepad::SetAxisForFrame(std::string_view name, float value) {
  if (std::isnan(value)) value = 0;
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
  // A second write in the same frame replaces the first; the two are not added.
  it->second.frameValue = value;
  it->second.frame = Now();
}

// ---------------------------------------------------------------- buttons

VirtualGamepad::Button& VirtualGamepad::ButtonNamed(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
  return it->second;
}

// Works from the live state rather than the stored flag, so GetButton sees a change before the
// next Refresh does.
bool VirtualGamepad::HeldNow(const Button& b, std::string_view name) const {
  if (IsBlocked(name)) return false;
  for (const auto& holder : b.holders)
    if (holder) return true;
  for (const std::string& key : b.keys)
    if (engine::Input::GetKey(key)) return true;
  return false;
}

void VirtualGamepad::Refresh(std::string_view name, Button& b) {
  // A holder destroyed without releasing is dropped here, so it cannot keep the button down.
  std::erase_if(b.holders, [](const engine::Ref<engine::Component>& h) { return !h; });
  const bool held = HeldNow(b, name);
  // Edges belong to the button, not to a holder: with two holders the second press stamps nothing,
  // and the up edge comes only when the last one lets go and no bound key is down.
  if (held == b.held) return;
  b.held = held;
  (held ? b.downFrame : b.upFrame) = Now();
}

void VirtualGamepad::RefreshAll() {
  for (auto& [name, b] : buttons_) Refresh(name, b);
}

bool VirtualGamepad::GetButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && HeldNow(it->second, name);
}

bool VirtualGamepad::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  // Frame 0 stands for "never pressed"; without this test an untouched button would report an edge
  // whenever Now() is 0.
  return it != buttons_.end() && it->second.downFrame != 0 && it->second.downFrame == Now();
}

bool VirtualGamepad::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.upFrame != 0 && it->second.upFrame == Now();
}

void VirtualGamepad::PressButton(std::string_view name, const engine::Ref<engine::Component>& holder) {
  Button& b = ButtonNamed(name);
  // A component is listed once however often it presses, so one release ends its hold.
  if (std::find(b.holders.begin(), b.holders.end(), holder) == b.holders.end()) b.holders.push_back(holder);
  Refresh(name, b);
}

void VirtualGamepad::ReleaseButton(std::string_view name, const engine::Ref<engine::Component>& holder) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return;
  std::erase(it->second.holders, holder);
  Refresh(name, it->second);
}

void VirtualGamepad::BindKey(std::string_view button, std::string_view key) {
  Button& b = ButtonNamed(button);
  if (std::find(b.keys.begin(), b.keys.end(), key) == b.keys.end()) b.keys.emplace_back(key);
  // If the key is already down, the button goes down with this call.
  Refresh(button, b);
}

void VirtualGamepad::UnbindKeys(std::string_view button) {
  auto it = buttons_.find(button);
  if (it == buttons_.end()) return;
  it->second.keys.clear();
  Refresh(button, it->second);
}

// ---------------------------------------------------------------- blocking

void VirtualGamepad::Block(const engine::Ref<engine::Component>& owner, std::vector<std::string> names) {
  // The owner's earlier list is replaced, not extended, so passing an empty list lifts its block;
  // entries of vanished owners go too.
  std::erase_if(blockers_, [&](const Blocker& b) { return !b.owner || b.owner == owner; });
  if (owner && !names.empty()) blockers_.push_back({owner, std::move(names)});
  // Blocking a held button gives it an up edge now, and lifting the block while it is still held
  // gives a new down edge.
  RefreshAll();
}

void VirtualGamepad::SetHeld(bool held) {
  if (held == held_) return;
  // Holders and axis values stay stored while everything reads as blocked, so what is still held
  // comes back when this is switched off.
  held_ = held;
  RefreshAll();
}

bool VirtualGamepad::IsBlocked(std::string_view name) const {
  if (held_) return true;
  for (const Blocker& b : blockers_)
    if (b.owner && std::find(b.names.begin(), b.names.end(), name) != b.names.end()) return true;
  return false;
}

// ---------------------------------------------------------------- frame

void VirtualGamepad::ReleaseAll() {
  for (auto& [name, a] : axes_) a = Axis{};
  // Bound keys and blocks are kept, so a button whose key is still down stays held.
  for (auto& [name, b] : buttons_) b.holders.clear();
  RefreshAll();
}

void VirtualGamepad::BeforeUpdate() {
  // Keys changed in the engine's input step just before; touches report their own edges.
  RefreshAll();
}

}  // namespace packages::gamepad
