// The on-screen gamepad's shared state for one engine context: named axes ("Vertical",
// "Horizontal", "run", "Mouse X", "Mouse Y") and named buttons that the touch controls feed and
// the movers read.
//
// Desktop fallback, so the game plays without a touch screen:
//   - An axis reads what a touch control wrote while that value is not 0 (a per-frame value, such
//     as the touch pad's swipe, only in the frame it was written). Otherwise "Horizontal",
//     "Vertical", "Mouse X" and "Mouse Y" read engine::Input's axis of the same name (keys A/D,
//     W/S, arrows, the pad's sticks, the mouse); other axes read 0. While a finger touches the
//     screen "Mouse X"/"Mouse Y" do not fall back: the window moves the mouse with the finger.
//   - A button is held while a touch control holds it or any key bound to it is held
//     (BindKey("Fire", "space"), BindKey("Fire", "joystick button 0")). Down and up are edges of
//     that combined state, each reported for the one frame it happened in.
//   - A control whose binding is switched off blocks the names it feeds: they read 0 / not held,
//     keys included, so switching the joystick off stops the keyboard walking too.
//   - While the whole pad is held (play stands behind a dialog or an advert) every name is
//     blocked so; letting go lets keys and fingers that are still down read again at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
}

namespace packages::gamepad {

class VirtualGamepad : public engine::EngineSystem {
 public:
  VirtualGamepad();
  // The gamepad of the current engine context; Find does not create it.
  static VirtualGamepad& Get();
  static VirtualGamepad* Find();

  // Axes. 0 for an axis nothing has written and that has no fallback.
  float GetAxis(std::string_view name) const;
  // What the touch controls wrote, without fallback or blocking.
  float GetTouchAxis(std::string_view name) const;
  // A value that holds until changed (a joystick, a held button).
  void SetAxis(std::string_view name, float value);
  // A value that counts only in the current frame (a swipe's movement this frame).
  void SetAxisForFrame(std::string_view name, float value);

  // Buttons.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // A touch control holds or lets go of a button; a button is held while any holder is.
  void PressButton(std::string_view name, const engine::Ref<engine::Component>& holder);
  void ReleaseButton(std::string_view name, const engine::Ref<engine::Component>& holder);
  // Key names as engine::Input spells them; binding a key twice binds it once.
  void BindKey(std::string_view button, std::string_view key);
  void UnbindKeys(std::string_view button);

  // A control with its binding off blocks the axes and buttons it feeds; a destroyed owner stops
  // blocking. Calling again replaces the owner's list; an empty list unblocks.
  void Block(const engine::Ref<engine::Component>& owner, std::vector<std::string> names);
  bool IsBlocked(std::string_view name) const;
  void SetHeld(bool held);
  bool held() const { return held_; }

  // Every axis back to 0 and every touch hold let go: a hidden joystick must not keep steering.
  void ReleaseAll();

  void BeforeUpdate() override;
  // A hold belongs to the scene that asked for it.
  void SceneUnloading() override {
    held_ = false;
    ReleaseAll();
  }

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

  struct Axis {
    float value = 0;
    float frameValue = 0;
    uint64_t frame = 0;  // when frameValue was written
  };
  struct Button {
    std::vector<engine::Ref<engine::Component>> holders;
    std::vector<std::string> keys;
    bool held = false;  // the combined state at the last refresh
    uint64_t downFrame = 0;
    uint64_t upFrame = 0;
  };
  struct Blocker {
    engine::Ref<engine::Component> owner;
    std::vector<std::string> names;
  };

  Button& ButtonNamed(std::string_view name);
  bool HeldNow(const Button& b, std::string_view name) const;
  // Notes a down or up edge if the combined state changed.
  void Refresh(std::string_view name, Button& b);
  void RefreshAll();

  NameMap<Axis> axes_;
  NameMap<Button> buttons_;
  std::vector<Blocker> blockers_;
  bool held_ = false;
};

}  // namespace packages::gamepad
