/*
 * Builds the small world that the console tests talk to: a component open to scripts, some
 * class-wide values and a scene of named objects. SetUp first puts the class-wide values back,
 * since they are static and outlive a test, then builds the scene and runs one frame. Tests send
 * their lines through Run and compare the answer with the members kept here.
 */
#include "ConsoleFixture.h"

#include <gtest/gtest.h>

#include "engine/console/StaticFields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace consoletest {

// The order counts: error messages list operations and fields as registered here, and a test
// spells out the whole list of fields.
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

void Gauge::Update() {
  throttle = Input::GetAxisRaw("Throttle");
  spaceHeld = Input::GetKey("space");
  touches = Input::touchCount();
  // Touch 0 exists only while a finger is down; after a release touchAt keeps the last position.
  if (touches > 0) touchAt = Input::GetTouch(0).position;
}

Sequence Gauge::Drain() {
  co_await WaitSeconds(1);
  hp = 0;
}

// The fixture leaves `target` empty, so this call fails, which gives the tests an operation that
// throws.
void Gauge::Fumble() { target->SetActive(false); }

// Hands over the addresses of the static members, so a `static set` writes straight into them.
// SetUp calls this for each test, so registering a name again has to be allowed.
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
  Globals::instance.Reset();
  Globals::Register();
  h.Fixture([&] {
    GameObject& p = GameObject::Create("Player");
    p.SetTag("Player");
    p.transform().SetPosition({1, 2, 3});
    player = &p.AddComponent<Gauge>();
    // Gun gets no position of its own, so `pos` answers its parent's, (1, 2, 3).
    GameObject::Create("Gun", &p.transform()).AddComponent<Gauge>().hp = 3;
    Globals::instance = &p;

    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& menu = GameObject::Create("Menu", &canvas.transform());
    GameObject& play = GameObject::Create("Play", &menu.transform());
    play.AddComponent<Button>().onClick.AddListener([this] { ++clicks.play; });
    play.AddComponent<Text>().SetText("Play");
    GameObject& locked = GameObject::Create("Locked", &menu.transform());
    Button& lockedButton = locked.AddComponent<Button>();
    lockedButton.onClick.AddListener([this] { ++clicks.locked; });
    lockedButton.SetInteractable(false);
    GameObject& hidden = GameObject::Create("Hidden", &canvas.transform());
    GameObject::Create("Back", &hidden.transform()).AddComponent<Button>().onClick.AddListener([this] {
      ++clicks.back;
    });
    // Only the parent is switched off. Back keeps its own active flag, so a press on it has to be
    // refused because of Hidden.
    hidden.SetActive(false);
    GameObject::Create("Timer", &canvas.transform()).AddComponent<Text>().SetText("05:00");

    GameObject::Create("Crate").SetTag("Pickup");
    // The same name twice: the path `Crate` is ambiguous, and the tag Pickup finds two objects.
    GameObject::Create("Crate").SetTag("Pickup");
    GameObject::Create("Label");
  });
  h.Frames(1);
}

std::string ConsoleTest::Run(const std::string& line, CommandStatus want) {
  CommandResult r = console.Execute(line);
  // EXPECT does not stop the test, so a wrong status is reported together with the answer and the
  // caller still gets the JSON.
  EXPECT_EQ(r.status, want) << line << "\n  -> " << r.json;
  return r.json;
}

}  // namespace consoletest
