// The game's view of the current engine context's input (see InputSystem for when changes land).
#pragma once

#include <string_view>

#include "engine/input/InputSystem.h"

namespace engine {

// Holds no state: each function after State() asks it for the system and passes the arguments
// straight on, so ranges, unknown names and timing follow InputSystem's rules.
struct Input {
  static InputSystem& State();

  // True for as long as the key is held, while GetKeyDown and GetKeyUp are true only in the frame
  // of the change.
  static bool GetKey(std::string_view key) { return State().GetKey(key); }
  static bool GetKeyDown(std::string_view key) { return State().GetKeyDown(key); }
  static bool GetKeyUp(std::string_view key) { return State().GetKeyUp(key); }
  static bool anyKey() { return State().anyKey(); }
  static bool anyKeyDown() { return State().anyKeyDown(); }
  static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
  static Vector3 mousePosition() { return State().mousePosition(); }
  static float GetAxis(std::string_view axis) { return State().GetAxis(axis); }
  static float GetAxisRaw(std::string_view axis) { return State().GetAxisRaw(axis); }
  static int touchCount() { return State().touchCount(); }
  // `index` is a place in the current list, not a finger number, and places shift when ended
  // touches leave; follow a finger by its fingerId.
  static Touch GetTouch(int index) { return State().GetTouch(index); }

  // Takes effect at once, unlike InjectKey, InjectMouseButton and the touch calls, which wait in a
  // queue for the next BeforeUpdate.
  static void SetAxis(std::string_view axis, float value) { State().SetAxis(axis, value); }
  static void InjectKey(std::string_view key, bool down) { State().InjectKey(key, down); }
  static void InjectMouseButton(int button, bool down) { State().InjectMouseButton(button, down); }
  static void SetMousePosition(Vector2 pixels) { State().SetMousePosition(pixels); }
  static void AddPointerMotion(Vector2 pixels) { State().AddPointerMotion(pixels); }
  static bool pointerCaptured() { return State().pointerCaptured(); }
  static void SetPointerCaptured(bool captured) { State().SetPointerCaptured(captured); }
  static void ForgetMousePosition() { State().ForgetMousePosition(); }
  static void BeginTouch(int fingerId, Vector2 position) { State().BeginTouch(fingerId, position); }
  static void MoveTouch(int fingerId, Vector2 position) { State().MoveTouch(fingerId, position); }
  static void EndTouch(int fingerId) { State().EndTouch(fingerId); }
  static void CancelTouch(int fingerId) { State().CancelTouch(fingerId); }
  // Also drops queued events, held keys, pointer buttons and touches, and none of them reports a
  // release.
  static void ResetInputAxes() { State().Reset(); }
};

}  // namespace engine
