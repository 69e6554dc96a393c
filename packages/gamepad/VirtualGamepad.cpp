#include "packages/gamepad/VirtualGamepad.h"

#include "engine/core/Engine.h"

namespace packages::gamepad {

VirtualGamepad& VirtualGamepad::Get() { return engine::Engine::Current().System<VirtualGamepad>(); }

float VirtualGamepad::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void VirtualGamepad::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end())
    axes_.emplace(std::string(name), value);
  else
    it->second = value;
}

void VirtualGamepad::ReleaseAll() {
  for (auto& [name, value] : axes_) value = 0;
}

}  // namespace packages::gamepad
