// SDL events to the engine's input.
//
// Keyboard: key names as InputSystem reads them ("a", "1", "space", "return", "escape", "up",
//   "left shift", "left ctrl", "f11", keypad "[1]" and "enter", ...).
// Mouse: button 0 left, 1 right, 2 middle; the position in pixels from the bottom-left corner.
//   A finger also moves SDL's emulated mouse, so the primary pointer button follows the first
//   finger as on a phone (the UI ignores the mouse while fingers are down).
// Touch: one touch per finger, numbered from 0 in the order fingers come down. A mouse that SDL
//   copies into touches (SDL_MOUSE_TOUCH_EVENTS) is finger 0, and its left button no click.
// Game controllers (any number, plugged in at any time):
//   left stick   "Horizontal", "Vertical" (up is +1)
//   right stick  "Mouse X", "Mouse Y" (looking around)
//   triggers     "Left Trigger", "Right Trigger", 0..1
//   A  "joystick button 0" and "space"       jump, confirm
//   B  "joystick button 1" and "escape"      back, close a dialog
//   X  "joystick button 2" and "left ctrl"   attack, fire
//   Y  "joystick button 3" and "left shift"  run, special
//   LB, RB "joystick button 4", "5"; Back "6" and "tab"; Start "7" and "return";
//   stick presses "8", "9"; the d-pad "up", "down", "left", "right" (which also steer).
// The stick with the furthest deflection across controllers wins; inside the dead zone a stick
// reads 0, beyond it the rest of the travel maps onto 0..1.
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList2D.h"

namespace engine::sdl {

namespace {
constexpr float kDeadZone = 0.2f;
constexpr float kLookScale = 1.0f;  // a stick held fully over turns like a quick mouse sweep

enum Stick { kLeftX, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger, kAxes };

struct Pad {
  SDL_GameController* controller = nullptr;
  float axes[kAxes] = {};
};

// The window's controllers and fingers, kept per engine context.
class SdlInputState : public EngineSystem {
 public:
  ~SdlInputState() override {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
      for (auto& [id, pad] : pads) SDL_GameControllerClose(pad.controller);
  }
  std::map<SDL_JoystickID, Pad> pads;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
};

SdlInputState& State() { return Engine::Current().System<SdlInputState>(); }

std::string KeyName(SDL_Keycode key) {
  static const struct {
    SDL_Keycode key;
    const char* name;
  } kNamed[] = {
      {SDLK_RETURN, "return"},     {SDLK_ESCAPE, "escape"},      {SDLK_BACKSPACE, "backspace"},
      {SDLK_TAB, "tab"},           {SDLK_SPACE, "space"},        {SDLK_UP, "up"},
      {SDLK_DOWN, "down"},         {SDLK_LEFT, "left"},          {SDLK_RIGHT, "right"},
      {SDLK_LSHIFT, "left shift"}, {SDLK_RSHIFT, "right shift"}, {SDLK_LCTRL, "left ctrl"},
      {SDLK_RCTRL, "right ctrl"},  {SDLK_LALT, "left alt"},      {SDLK_RALT, "right alt"},
      {SDLK_LGUI, "left cmd"},     {SDLK_RGUI, "right cmd"},     {SDLK_DELETE, "delete"},
      {SDLK_INSERT, "insert"},     {SDLK_HOME, "home"},          {SDLK_END, "end"},
      {SDLK_PAGEUP, "page up"},    {SDLK_PAGEDOWN, "page down"}, {SDLK_CAPSLOCK, "caps lock"},
      {SDLK_KP_ENTER, "enter"},    {SDLK_KP_PLUS, "[+]"},        {SDLK_KP_MINUS, "[-]"},
      {SDLK_KP_MULTIPLY, "[*]"},   {SDLK_KP_DIVIDE, "[/]"},      {SDLK_KP_PERIOD, "[.]"},
      {SDLK_AC_BACK, "escape"},  // a phone's back key
  };
  for (const auto& n : kNamed)
    if (n.key == key) return n.name;
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "[" + std::to_string(key - SDLK_KP_1 + 1) + "]";
  if (key == SDLK_KP_0) return "[0]";
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Window coordinates to pixels from the bottom-left corner of the drawn screen.
Vector2 ToPixels(Uint32 windowId, float x, float y) {
  const Screen& screen = Screen::Current();
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(screen.width) / ww;
      sy = static_cast<float>(screen.height) / wh;
    }
  }
  return {x * sx, static_cast<float>(screen.height) - y * sy};
}

float Stick01(Sint16 raw) {
  const float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  const float m = std::fabs(v);
  return m < kDeadZone ? 0.0f : std::copysign((m - kDeadZone) / (1 - kDeadZone), v);
}

void PushAxes() {
  float best[kAxes] = {};
  for (const auto& [id, pad] : State().pads)
    for (int a = 0; a < kAxes; ++a)
      if (std::fabs(pad.axes[a]) > std::fabs(best[a])) best[a] = pad.axes[a];
  Input::SetAxis("Horizontal", best[kLeftX]);
  Input::SetAxis("Vertical", best[kLeftY]);
  Input::SetAxis("Mouse X", best[kRightX] * kLookScale);
  Input::SetAxis("Mouse Y", best[kRightY] * kLookScale);
  Input::SetAxis("Left Trigger", best[kLeftTrigger]);
  Input::SetAxis("Right Trigger", best[kRightTrigger]);
}

void OnAxis(const SDL_ControllerAxisEvent& e) {
  auto it = State().pads.find(e.which);
  if (it == State().pads.end()) return;
  const float v = Stick01(e.value);
  float* axes = it->second.axes;
  // SDL's y points down; ours up. Triggers rest at 0.
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX)
    axes[kLeftX] = v;
  else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY)
    axes[kLeftY] = -v;
  else if (e.axis == SDL_CONTROLLER_AXIS_RIGHTX)
    axes[kRightX] = v;
  else if (e.axis == SDL_CONTROLLER_AXIS_RIGHTY)
    axes[kRightY] = -v;
  else if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
    axes[kLeftTrigger] = std::max(0.0f, v);
  else if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    axes[kRightTrigger] = std::max(0.0f, v);
  else
    return;
  PushAxes();
}

void OnButton(const SDL_ControllerButtonEvent& e, bool down) {
  struct Map {
    int button;
    int number;       // "joystick button N", -1 for none
    const char* key;  // the keyboard key it also presses, or null
  };
  static const Map kMap[] = {
      {SDL_CONTROLLER_BUTTON_A, 0, "space"},
      {SDL_CONTROLLER_BUTTON_B, 1, "escape"},
      {SDL_CONTROLLER_BUTTON_X, 2, "left ctrl"},
      {SDL_CONTROLLER_BUTTON_Y, 3, "left shift"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4, nullptr},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5, nullptr},
      {SDL_CONTROLLER_BUTTON_BACK, 6, "tab"},
      {SDL_CONTROLLER_BUTTON_START, 7, "return"},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8, nullptr},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9, nullptr},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, -1, "up"},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, "down"},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, "left"},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, "right"},
  };
  for (const Map& m : kMap) {
    if (m.button != e.button) continue;
    if (m.number >= 0) Input::InjectKey("joystick button " + std::to_string(m.number), down);
    if (m.key) Input::InjectKey(m.key, down);
    return;
  }
}

void OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  SdlInputState& state = State();
  if (state.pads.count(id)) return;  // plugged in before start: both the scan and the event report it
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    log::Warning("Input: cannot open game controller ", deviceIndex, ": ", SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(c);
  log::Info("Input: game controller '", name ? name : "?", "' connected");
  state.pads[id].controller = c;
}

void CloseController(SDL_JoystickID id) {
  SdlInputState& state = State();
  auto it = state.pads.find(id);
  if (it == state.pads.end()) return;
  SDL_GameControllerClose(it->second.controller);
  state.pads.erase(it);
  log::Info("Input: game controller disconnected");
  PushAxes();  // its sticks let go
}

// Whether SDL copies the left mouse button into touches of its own device (SDL_MOUSE_TOUCH_EVENTS;
// on by default where SDL expects a touch screen). The mouse is then a finger: its copies play
// as touches and its own left-button events stay out, or a press on the view would capture the
// pointer for mouse look and hold it there for every later tap.
bool MouseIsAFinger() {
#if defined(__ANDROID__) || (defined(__IPHONEOS__) && !defined(__TVOS__))
  constexpr SDL_bool kDefault = SDL_TRUE;
#else
  constexpr SDL_bool kDefault = SDL_FALSE;
#endif
  return SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, kDefault) == SDL_TRUE;
}

void OnFinger(const SDL_TouchFingerEvent& e) {
  SdlInputState& state = State();
  const auto key = std::make_pair(e.touchId, e.fingerId);
  const Screen& screen = Screen::Current();
  const Vector2 at{e.x * screen.width, (1 - e.y) * screen.height};
  if (e.type == SDL_FINGERDOWN) {
    // Down again while we hold it: its lift got lost on the way. End that touch, or it would
    // stay down for good.
    if (auto held = state.fingers.find(key); held != state.fingers.end()) {
      Input::EndTouch(held->second);
      state.fingers.erase(held);
    }
    int number = 0;  // the lowest number no finger holds
    while (std::any_of(state.fingers.begin(), state.fingers.end(),
                       [&](const auto& f) { return f.second == number; }))
      ++number;
    state.fingers[key] = number;
    Input::BeginTouch(number, at);
    return;
  }
  auto it = state.fingers.find(key);
  if (it == state.fingers.end()) return;
  if (e.type == SDL_FINGERMOTION) {
    Input::MoveTouch(it->second, at);
  } else {
    Input::MoveTouch(it->second, at);
    Input::EndTouch(it->second);
    state.fingers.erase(it);
  }
}
}  // namespace

void ApplyPointerCapture() {
  const bool want = Input::pointerCaptured();
  if (want == (SDL_GetRelativeMouseMode() == SDL_TRUE)) return;
  if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) != 0) {
    // Without relative mode the pointer cannot be held; looking falls back to no mouse look.
    log::Warning("input: cannot capture the pointer: ", SDL_GetError());
    Input::SetPointerCaptured(false);
  }
}

void FeedInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) return;
      if (std::string name = KeyName(event.key.keysym.sym); !name.empty())
        Input::InjectKey(name, event.type == SDL_KEYDOWN);
      return;
    case SDL_MOUSEMOTION:
      // Held by relative mode, the pointer reports how far it moved (SDL's y runs down).
      if (SDL_GetRelativeMouseMode()) {
        Input::AddPointerMotion({static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
        return;
      }
      Input::SetMousePosition(ToPixels(event.motion.windowID, static_cast<float>(event.motion.x),
                                       static_cast<float>(event.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
      if (button < 0) return;
      if (button == 0 && event.button.which != SDL_TOUCH_MOUSEID && MouseIsAFinger()) return;  // its touch copy plays it
      Input::SetMousePosition(ToPixels(event.button.windowID, static_cast<float>(event.button.x),
                                       static_cast<float>(event.button.y)));
      Input::InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(event.tfinger);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      return;
    case SDL_CONTROLLERAXISMOTION:
      OnAxis(event.caxis);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_WINDOWEVENT:
      // Where the pointer comes back in, or where an unmoved one lands in a resized window's
      // pixels, is no movement of it.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESIZED)
        Input::ForgetMousePosition();
      // Keys held while the window loses focus never see their release: let go of everything.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Input::ResetInputAxes();
        SdlInputState& state = State();
        for (auto& [id, pad] : state.pads) std::fill(std::begin(pad.axes), std::end(pad.axes), 0.0f);
        state.fingers.clear();
      }
      return;
    default:
      return;
  }
}

void OpenControllers() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Warning("Input: game controllers are not available: ", SDL_GetError());
    return;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

}  // namespace engine::sdl
