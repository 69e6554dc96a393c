// The on-screen gamepad's shared state for one engine context: named axes ("Vertical",
// "Horizontal", "run", "Mouse X", "Mouse Y") that the touch controls write and the movers read.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/EngineSystem.h"

namespace packages::gamepad {

class VirtualGamepad : public engine::EngineSystem {
 public:
  // The gamepad of the current engine context.
  static VirtualGamepad& Get();

  // 0 for an axis nothing has written.
  float GetAxis(std::string_view name) const;
  void SetAxis(std::string_view name, float value);
  // Every axis back to 0: a hidden joystick must not keep steering.
  void ReleaseAll();

  void SceneUnloading() override { ReleaseAll(); }

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, float, NameHash, std::equal_to<>> axes_;
};

}  // namespace packages::gamepad
