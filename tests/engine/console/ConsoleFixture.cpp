/*
 * Builds the scene that each console test starts from and gives tests one call to run a console
 * line. The class table and the registered statics tie string names to members and variables,
 * which is how text commands can reach them. SetUp resets the statics, registers them, builds the
 * objects and steps one frame. After that a test calls Run and checks the returned JSON, the
 * player gauge or the click counters.
 */
#include "ConsoleFixture.h"

#include <gtest/gtest.h>

#include "engine/console/StaticFields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/presentation/UiFixture.h"

using namespace engine;

namespace consoletest {

// Only what is listed here is exposed by name. The values Update writes, such as throttle and
// touches, are left out, so tests read them through the C++ members.
IRON_CLASS(Gauge) {
  c.Op("Hit", &Gauge::Hit);
  c.Op("SetForm", &Gauge::SetForm);
  c.Op("IsArmed", &Gauge::IsArmed);
  c.Op("Scaled", &Gauge::Scaled);
  c.Op("Drain", &Gauge::Drain);
  c.Op("Fumble", &Gauge::Fumble);
  c.Field("hp", &Gauge::hp);
  c.Field("speed", &Gauge::speed);
  c.Field("armed", &Gauge::armed);
  c.Field("label", &Gauge::label);
  c.Field("aim", &Gauge::aim);
  c.Field("target", &Gauge::target);
  c.Field("form", &Gauge::form);
}

// touchAt is written only while a finger is down, so after release it keeps the last position;
// check touches before relying on it.
void Gauge::Update() {
  throttle = Input::GetAxisRaw("Throttle");
  spaceHeld = Input::GetKey("space");
  touches = Input::touchCount();
  if (touches > 0) touchAt = Input::GetTouch(0).position;
}

// hp stays unchanged until the wait ends, so a test must advance time by more than a second to see
// it reach 0.
Sequence Gauge::Drain() {
  co_await WaitSeconds(1);
  hp = 0;
}

void Gauge::Fumble() { target->SetActive(false); }

// Registers addresses, not values. The variables are static, so the pointers stay valid from one
// test to the next.
void Globals::Register() {
  StaticFields::Register("GlobalScripts", "CurrLevelIndex", &CurrLevelIndex);
  StaticFields::Register("TimeController", "isGamePaused", &isGamePaused);
  StaticFields::Register("GlobalScripts", "mode", &mode);
  StaticFields::Register("GamePlayController", "instance", &instance);
}

void ConsoleTest::SetUp() {
  Globals::CurrLevelIndex = 0;
  Globals::isGamePaused = false;
  Globals::mode = "Story";
  // Statics outlive a test, so this reference could still point at the previous test's player.
  Globals::instance.Reset();
  Globals::Register();
  h.Fixture([&] {
    GameObject& p = GameObject::Create("Player");
    p.SetTag("Player");
    p.transform().SetPosition({1, 2, 3});
    player = &p.AddComponent<Gauge>();
    // A second Gauge below the player, with hp 3 against the default 10, shows which of the two a
    // command reached.
    GameObject::Create("Gun", &p.transform()).AddComponent<Gauge>().hp = 3;
    Globals::instance = &p;

    // Buttons sit where a finger can reach them: `press` taps their middle.
    GameObject& canvas = uitest::MakeCanvas("Canvas");
    GameObject& menu = GameObject::Create("Menu", &canvas.transform());
    GameObject& play = uitest::MakeRect("Play", menu, uitest::At({200, 100}, {160, 60}));
    play.AddComponent<Image>();
    play.AddComponent<Button>().onClick.AddListener([this] { ++clicks.play; });
    play.AddComponent<Text>().SetText("Play");
    GameObject& locked = uitest::MakeRect("Locked", menu, uitest::At({400, 100}, {160, 60}));
    locked.AddComponent<Image>();
    Button& lockedButton = locked.AddComponent<Button>();
    // The listener is attached although the button is disabled, so a click that gets through shows
    // up in the count.
    lockedButton.onClick.AddListener([this] { ++clicks.locked; });
    lockedButton.SetInteractable(false);
    GameObject& hidden = GameObject::Create("Hidden", &canvas.transform());
    GameObject::Create("Back", &hidden.transform()).AddComponent<Button>().onClick.AddListener([this] {
      ++clicks.back;
    });
    // Back itself stays active and is hidden only through its parent.
    hidden.SetActive(false);
    GameObject::Create("Timer", &canvas.transform()).AddComponent<Text>().SetText("05:00");

    // What lies over buttons: a panel drawn later on the same canvas, a button on a canvas sorted
    // above, and a button beyond the screen's edge.
    GameObject& under = uitest::MakeRect("Under", menu, uitest::At({700, 100}, {160, 60}));
    under.AddComponent<Image>();
    under.AddComponent<Button>().onClick.AddListener([this] { ++clicks.under; });
    uitest::MakeRect("Cover", canvas, uitest::At({700, 100}, {300, 200})).AddComponent<Image>();
    GameObject& beneath = uitest::MakeRect("Beneath", menu, uitest::At({1000, 100}, {160, 60}));
    beneath.AddComponent<Image>();
    beneath.AddComponent<Button>().onClick.AddListener([this] { ++clicks.beneath; });
    GameObject& popup = uitest::MakeCanvas("Popup", 10);
    GameObject& close = uitest::MakeRect("Close", popup, uitest::At({1000, 100}, {80, 80}));
    close.AddComponent<Image>();
    close.AddComponent<Button>().onClick.AddListener([this] { ++clicks.close; });
    GameObject& away = uitest::MakeRect("Away", menu, uitest::At({1400, 100}, {160, 60}));
    away.AddComponent<Image>();
    away.AddComponent<Button>().onClick.AddListener([this] { ++clicks.away; });

    GameObject::Create("Crate").SetTag("Pickup");
    GameObject::Create("Crate").SetTag("Pickup");
    GameObject::Create("Label");
  });
  h.Frames(1);
}

std::string ConsoleTest::Run(const std::string& line, CommandStatus want) {
  CommandResult r = console.Execute(line);
  // A non-fatal check, so the JSON is still returned after a mismatch and the test carries on.
  EXPECT_EQ(r.status, want) << line << "\n  -> " << r.json;
  return r.json;
}

}  // namespace consoletest
