#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/DrawList2D.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// The event is zeroed first, so fields not set here, such as the scancode and modifiers, read as
// 0.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y running down from the top.
// The device id is fixed, so fingers differ by fingerId alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Every event SDL has queued, through the engine's input.
void Pump() {
  SDL_Event e;
  SDL_PumpEvents();
  while (SDL_PollEvent(&e)) sdl::FeedInput(e);
}

}  // namespace

TEST(SdlInput, KeysArriveUnderTheNamesTheGameReads) {
  test::Harness h;
  struct Case {
    SDL_Keycode key;
    const char* name;
  } cases[] = {{SDLK_a, "a"},           {SDLK_1, "1"},           {SDLK_SPACE, "space"},
               {SDLK_RETURN, "return"}, {SDLK_ESCAPE, "escape"}, {SDLK_LSHIFT, "left shift"},
               {SDLK_UP, "up"},         {SDLK_F11, "f11"},       {SDLK_KP_5, "[5]"},
               {SDLK_KP_ENTER, "enter"}};
  for (const Case& c : cases) {
    sdl::FeedInput(Key(c.key, true));
    h.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(c.name)) << c.name;
    // Without the repeat flag being honored, holding a key would report a new press here.
    sdl::FeedInput(Key(c.key, true, true));  // auto-repeat is not a new press
    h.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(c.name)) << c.name;
    EXPECT_TRUE(Input::GetKey(c.name)) << c.name;
    sdl::FeedInput(Key(c.key, false));
    h.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(c.name)) << c.name;
  }
}

TEST(SdlInput, MouseAndFingersLandInPixelsFromTheBottomLeft) {
  test::Harness h;
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 50;
  sdl::FeedInput(move);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 100;
  press.button.y = 50;
  sdl::FeedInput(press);
  h.Frames(1);
  // SDL counts y from the top and the engine from the bottom: 720 - 50 = 670.
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 670, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));

  // Fingers are numbered from 0 in the order they come down; a lifted number is reused.
  sdl::FeedInput(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
  // On a 1280 by 720 screen this is x = 0.75 * 1280 = 960 and y = (1 - 0.25) * 720 = 540.
  sdl::FeedInput(Finger(SDL_FINGERDOWN, 502, 0.75f, 0.25f));
  h.Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 360));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, Vector2(960, 540));
  sdl::FeedInput(Finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
  // One frame shows the touch as ended, the next drops it and leaves number 0 free.
  h.Frames(2);
  sdl::FeedInput(Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f));
  h.Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // The new finger takes number 0 but is listed after the one still down, so a touch's index and
  // its fingerId can differ.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

// With SDL_MOUSE_TOUCH_EVENTS set (a desktop standing in for a phone), SDL copies each mouse
// press, drag and release into a touch of finger 0 on its own touch device: the game must play
// that as the touch screen it is, or a press on the view captures the pointer for mouse look and
// every later tap lands where the pointer was held.
TEST(SdlInput, AMouseStandingInForAFingerTouchesAndNeverClicks) {
  test::Harness h;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  };
  auto copy = [](Uint32 type, int x, int y) {
    SDL_Event e = Finger(type, 0, x / 1280.0f, y / 720.0f);
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    return e;
  };
  // A swipe, then a tap elsewhere, each as SDL hands them over: the touch copy, then the mouse.
  struct Step {
    Uint32 finger, mouseType;
    int x, y;
    int touches;
    TouchPhase phase;
  } steps[] = {
      {SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN, 800, 350, 1, TouchPhase::Began},
      {SDL_FINGERMOTION, SDL_MOUSEMOTION, 900, 350, 1, TouchPhase::Moved},
      {SDL_FINGERUP, SDL_MOUSEBUTTONUP, 900, 350, 1, TouchPhase::Ended},
      {SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN, 1075, 635, 1, TouchPhase::Began},
      {SDL_FINGERUP, SDL_MOUSEBUTTONUP, 1075, 635, 1, TouchPhase::Ended},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.x);
    sdl::FeedInput(copy(s.finger, s.x, s.y));
    sdl::FeedInput(mouse(s.mouseType, s.x, s.y));
    h.Frames(1);
    ASSERT_EQ(Input::touchCount(), s.touches);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, s.phase);
    EXPECT_LT(glm::distance(Input::GetTouch(0).position, Vector2(s.x, 720 - s.y)), 1e-3f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, nullptr);
  h.Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

// A finger id that comes down again while we still hold it lost its lift on the way (a reused
// id, a window that missed the release): the old touch ends there rather than staying down for
// good, which would keep every later press from the mouse and the look from the view.
TEST(SdlInput, AFingerDownAgainWithoutItsLiftEndsTheOldTouch) {
  test::Harness h;
  sdl::FeedInput(Finger(SDL_FINGERDOWN, 7, 0.6f, 0.5f));
  h.Frames(1);
  sdl::FeedInput(Finger(SDL_FINGERDOWN, 7, 0.8f, 0.9f));
  h.Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  h.Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_LT(glm::distance(Input::GetTouch(0).position, Vector2(1024, 72)), 1e-3f);
  sdl::FeedInput(Finger(SDL_FINGERUP, 7, 0.8f, 0.9f));
  h.Frames(2);
  EXPECT_EQ(Input::touchCount(), 0);
}

// The look axes read the pointer's movement: a position that says nothing of a movement (the
// first one we hear of, the pointer coming back into the window elsewhere, the same spot under
// a screen of another size) must not swing the view.
TEST(SdlInput, OnlyARealPointerMovementTurnsTheView) {
  auto motion = [](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  };
  auto window = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  };
  struct Case {
    const char* what;
    bool settled;         // the pointer was seen at (100, 50) a frame earlier
    Uint8 between;        // a window event before the last position (0: none)
    int newHeight;        // the screen's height when it arrives (0: unchanged)
    int x, y;             // the last position
    float mouseX, mouseY;
  };
  const Case cases[] = {
      {"the first position heard of", false, 0, 0, 600, 400, 0, 0},
      {"back into the window elsewhere", true, SDL_WINDOWEVENT_LEAVE, 0, 600, 400, 0, 0},
      {"the same spot after a resize", true, SDL_WINDOWEVENT_SIZE_CHANGED, 600, 100, 50, 0, 0},
      {"a real movement", true, 0, 0, 110, 45, 10 * InputSystem::kMouseAxisScale, 5 * InputSystem::kMouseAxisScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Harness h;
    if (c.settled) {
      sdl::FeedInput(motion(100, 50));
      h.Frames(2);
    }
    if (c.between) sdl::FeedInput(window(c.between));
    if (c.newHeight) Screen::Current().height = c.newHeight;
    sdl::FeedInput(motion(c.x, c.y));
    h.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), c.mouseX);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), c.mouseY);
  }
}

// A virtual controller stands in for a real one: plugging it in, its sticks and buttons, and
// pulling it out again.
TEST(SdlInput, AGameControllerSteersAndPressesAndLetsGoWhenUnplugged) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  {
    test::Harness h;
    // Called before the virtual controller exists, so that one has to arrive through its hot-plug
    // event.
    sdl::OpenControllers();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Pump();  // the hot-plug event opens it
    // The test needs its own handle to set the virtual sticks and buttons; SDL counts opens, so
    // closing it later leaves the engine's handle open.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_TRUE(stick);

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's vertical stick axis is negative upward, so full up has to come out as +1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 3000);   // inside the dead zone
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    h.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0);
    EXPECT_TRUE(Input::GetKeyDown("joystick button 0"));
    // The A button also acts as the space key, besides its own joystick name.
    EXPECT_TRUE(Input::GetKeyDown("space"));

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -16384);  // half way left
    Pump();
    h.Frames(1);
    // The 0.2 dead zone is taken off and the rest stretched back to full range: (0.5 - 0.2) / 0.8
    // = 0.375, negative for left.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), -(0.5f - 0.2f) / 0.8f, 1e-3);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    Pump();
    h.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // The stick was never moved back from full up, so this 0 comes from the unplugging itself.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
  }
  // The harness went out of scope above, so the engine is torn down before SDL's controller
  // support.
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
