// The player's input for one engine context, as a stable picture per frame: keys and pointer
// buttons (held, pressed this frame, released this frame), the pointer position, touches and
// named axes. Presses, releases and touches are injected (by tests now, by the window later) and
// take effect at the start of the next frame, one change per key or finger per frame, so every
// component of a frame sees the same picture and a press exactly once. Axis values set with
// SetAxis take effect at once and hold until changed.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // pixels from the bottom left corner
  Vector2 deltaPosition{0, 0};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class InputSystem : public EngineSystem {
 public:
  static constexpr int kMouseButtons = 3;
  // Keyboard axes move toward the keys' value at this many units per second.
  static constexpr float kAxisSensitivity = 3;
  // Pointer movement in pixels times this gives "Mouse X" and "Mouse Y".
  static constexpr float kMouseAxisScale = 0.1f;

  // Key names are lower case ("a", "left", "space", "escape"); any case is accepted.
  void InjectKey(std::string_view key, bool down);
  void InjectMouseButton(int button, bool down);
  void SetMousePosition(Vector2 pixels);
  // The pointer's place is unknown until it is next seen (it left the window, or the screen
  // changed size under it): that next position moves the pointer there without a movement.
  void ForgetMousePosition() { mouseKnown_ = false; }
  // Pointer movement while the pointer is captured (the platform holds it and hides it): pixels,
  // y up, added to this frame's movement.
  void AddPointerMotion(Vector2 pixels) { relative_ += pixels; }
  // A captured pointer is hidden and held by the platform; its movement looks around.
  void SetPointerCaptured(bool captured) { captured_ = captured; }
  bool pointerCaptured() const { return captured_; }
  // With this set, only a captured pointer's movement reaches "Mouse X"/"Mouse Y" (a game whose
  // view turns with the mouse, so moving to a button does not swing it).
  void SetLookNeedsCapture(bool needs) { lookNeedsCapture_ = needs; }
  bool lookNeedsCapture() const { return lookNeedsCapture_; }
  // Scales the pointer's share of "Mouse X"/"Mouse Y" (not the sticks'); finite and above 0.
  void SetMouseSensitivity(float scale);
  float mouseSensitivity() const { return sensitivity_; }
  void SetAxis(std::string_view axis, float value);
  void BeginTouch(int fingerId, Vector2 position);
  void MoveTouch(int fingerId, Vector2 position);
  void EndTouch(int fingerId);
  void CancelTouch(int fingerId);
  // Releases everything and zeroes every axis, at once.
  void Reset();

  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
  // "Horizontal" and "Vertical" add the keys A/D, left/right and W/S, up/down to the set value
  // (smoothed in GetAxis, as they are in GetAxisRaw), clamped to -1..1; "Mouse X"/"Mouse Y" add
  // the pointer's movement this frame (see SetLookNeedsCapture); any other axis reads what was set, or 0.
  float GetAxis(std::string_view axis) const;
  float GetAxisRaw(std::string_view axis) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // A default touch with a warning if `index` is out of range.
  Touch GetTouch(int index) const;

  void BeforeUpdate() override;

 private:
  struct Button {
    bool held = false;
    bool down = false;  // this frame
    bool up = false;    // this frame
  };
  enum class Kind { Key, Mouse, TouchBegin, TouchMove, TouchEnd, TouchCancel };
  struct Event {
    Kind kind;
    std::string key;  // key name, or "#<button>" / "@<finger>" so one change per frame applies to all
    bool down = false;
    int index = 0;
    Vector2 position{0, 0};
  };

  const Button* FindKey(std::string_view key) const;
  float KeyAxisRaw(std::string_view axis) const;
  float Injected(std::string_view axis) const;
  void Apply(const Event& e);
  Touch* FindTouch(int fingerId);

  std::vector<Event> pending_;
  std::map<std::string, Button, std::less<>> keys_;
  Button mouseButtons_[kMouseButtons];
  Vector2 mouse_{0, 0};
  Vector2 mouseSampled_{0, 0};
  bool mouseKnown_ = false;
  Vector2 mouseDelta_{0, 0};
  Vector2 relative_{0, 0};
  bool captured_ = false;
  bool lookNeedsCapture_ = false;
  float sensitivity_ = 1;
  std::map<std::string, float, std::less<>> axes_;
  float smoothHorizontal_ = 0;
  float smoothVertical_ = 0;
  std::vector<Touch> touches_;
};

}  // namespace engine
