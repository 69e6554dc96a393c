// A small scene for the console tests: a player with a gauge component (every field kind and
// operation kind), a canvas with buttons that are clickable, greyed out, hidden, covered by a
// panel or by another canvas's button, and off the screen, a timer text,
// two objects with one name, and class-wide values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/console/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/testing/Harness.h"

namespace consoletest {

class Gauge : public engine::Component {
  IRON_COMPONENT(Gauge, engine::Component)

 public:
  int hp = 10;
  float speed = 2.5f;
  bool armed = false;
  std::string label = "idle";
  engine::Vector3 aim{1, 2, 3};
  engine::Ref<engine::GameObject> target;
  std::string form;
  // What Update saw of the input.
  float throttle = 0;
  bool spaceHeld = false;
  int touches = 0;
  engine::Vector2 touchAt{0, 0};

  void Update() override;
  void Hit(int amount) { hp -= amount; }
  void SetForm(std::string f) { form = std::move(f); }
  bool IsArmed() { return armed; }
  float Scaled(float f) { return f * speed; }
  engine::Sequence Drain();
  void Fumble();  // uses `target`, which is none in the fixture
};

// Class-wide values the way game code keeps them.
struct Globals {
  static inline int CurrLevelIndex = 0;
  static inline bool isGamePaused = false;
  static inline std::string mode = "Story";
  static inline engine::Ref<engine::GameObject> instance;
  static void Register();
};

struct Clicks {
  int play = 0, locked = 0, back = 0, under = 0, beneath = 0, close = 0, away = 0;
};

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Runs one line and returns its JSON; fails the test if the status differs.
  std::string Run(const std::string& line, engine::CommandStatus want = engine::CommandStatus::Ok);

  engine::test::Harness h;
  engine::Console console{h.engine()};
  Gauge* player = nullptr;
  Clicks clicks;
};

}  // namespace consoletest
