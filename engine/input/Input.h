// The game's view of the current engine context's input (see InputSystem for when changes land).
#pragma once

#include <string_view>

#include "engine/input/InputSystem.h"

namespace engine {

struct Input {
  static InputSystem& system();

  static bool GetKey(std::string_view key) { return system().GetKey(key); }
  static bool GetKeyDown(std::string_view key) { return system().GetKeyDown(key); }
  static bool GetKeyUp(std::string_view key) { return system().GetKeyUp(key); }
  static bool anyKey() { return system().anyKey(); }
  static bool anyKeyDown() { return system().anyKeyDown(); }
  static bool GetMouseButton(int button) { return system().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return system().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return system().GetMouseButtonUp(button); }
  static Vector3 mousePosition() { return system().mousePosition(); }
  static float GetAxis(std::string_view axis) { return system().GetAxis(axis); }
  static float GetAxisRaw(std::string_view axis) { return system().GetAxisRaw(axis); }
  static int touchCount() { return system().touchCount(); }
  static Touch GetTouch(int index) { return system().GetTouch(index); }

  static void SetAxis(std::string_view axis, float value) { system().SetAxis(axis, value); }
  static void InjectKey(std::string_view key, bool down) { system().InjectKey(key, down); }
  static void InjectMouseButton(int button, bool down) { system().InjectMouseButton(button, down); }
  static void SetMousePosition(Vector2 pixels) { system().SetMousePosition(pixels); }
  static void BeginTouch(int fingerId, Vector2 position) { system().BeginTouch(fingerId, position); }
  static void MoveTouch(int fingerId, Vector2 position) { system().MoveTouch(fingerId, position); }
  static void EndTouch(int fingerId) { system().EndTouch(fingerId); }
  static void CancelTouch(int fingerId) { system().CancelTouch(fingerId); }
  static void ResetInputAxes() { system().Reset(); }
};

}  // namespace engine
