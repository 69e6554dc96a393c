/*
 * Keeps one bit per holder, so releasing one leaves play held while another remains, and passes
 * the combined state to the virtual gamepad.
 */
#include "game/level/PlayHold.h"

#include "engine/core/Engine.h"
#include "packages/gamepad/VirtualGamepad.h"

void PlayHold::Set(By by, bool on) {
  const auto bit = static_cast<uint8_t>(by);
  by_ = on ? static_cast<uint8_t>(by_ | bit) : static_cast<uint8_t>(by_ & ~bit);
  if (engine::Engine::TryCurrent()) packages::gamepad::VirtualGamepad::Get().SetHeld(Held());
}

void PlayHold::Reset() {
  by_ = 0;
  if (packages::gamepad::VirtualGamepad* pad = packages::gamepad::VirtualGamepad::Find()) pad->SetHeld(false);
}
