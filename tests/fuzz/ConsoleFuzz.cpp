// console_fuzz: libFuzzer over the console. Each input is a script: its lines go through the
// script parser and every command, against a small fixture world of two scenes (a player with a
// component of every field kind, list fields and operations, buttons clickable, greyed out and
// hidden, texts, tags, class-wide values, a destroyable crate). Long stepping is cut down so the
// fuzzer spends its time on the commands, not on frames. Built with clang (scripts/test
// --sanitize runs it briefly, scripts/soak for long); the seed corpus is tests/fuzz/corpus.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/ScriptLine.h"
#include "engine/console/StaticFields.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/time/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Probe : public Component {
  IRON_COMPONENT(Probe, Component)

 public:
  int hp = 10;
  float speed = 2.5f;
  bool armed = false;
  std::string label = "idle";
  Vector3 aim{1, 2, 3};
  Ref<GameObject> target;
  std::vector<int32_t> table{300, 300, 400};
  std::vector<Ref<GameObject>> forms;
  std::vector<std::string> names{"a", "b"};

  void Update() override { hp = std::max(-1000000, std::min(hp, 1000000)); }
  void Hit(int amount) {
    hp = static_cast<int>(
        std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, static_cast<long long>(hp) - amount)));
  }
  float Scaled(float f) { return f * speed; }
  bool IsArmed() { return armed; }
  void Rename(std::string s) { label = std::move(s); }
  void Vanish() { Destroy(&gameObject()); }
  void Fumble() {
    if (target) target->SetActive(!target->activeSelf());
  }
  Sequence Drain() {
    co_await WaitSeconds(0.05);
    hp = 0;
  }
};

IRON_CLASS(Probe) {
  c.Op("Hit", &Probe::Hit);
  c.Op("Scaled", &Probe::Scaled);
  c.Op("IsArmed", &Probe::IsArmed);
  c.Op("Rename", &Probe::Rename);
  c.Op("Vanish", &Probe::Vanish);
  c.Op("Fumble", &Probe::Fumble);
  c.Op("Drain", &Probe::Drain);
  c.Field("hp", &Probe::hp);
  c.Field("speed", &Probe::speed);
  c.Field("armed", &Probe::armed);
  c.Field("label", &Probe::label);
  c.Field("aim", &Probe::aim);
  c.Field("target", &Probe::target);
  c.Field("table", &Probe::table);
  c.Field("forms", &Probe::forms);
  c.Field("names", &Probe::names);
}

struct Globals {
  static inline int level = 2;
  static inline bool paused = false;
  static inline float scale = 1;
  static inline std::string mode = "Story";
  static inline Ref<GameObject> instance;
};

void BuildWorld(const char* sceneName) {
  GameObject& p = GameObject::Create("Player");
  p.SetTag("Player");
  Probe& probe = p.AddComponent<Probe>();
  GameObject& gun = GameObject::Create("Gun", &p.transform());
  gun.AddComponent<Probe>().target = &p;
  probe.target = &gun;
  probe.forms = {Ref<GameObject>(&p), Ref<GameObject>(&gun), {}};
  Globals::instance = &p;
  GameObject& canvas = GameObject::Create("Canvas");
  GameObject& menu = GameObject::Create("Menu", &canvas.transform());
  GameObject& play = GameObject::Create("Play", &menu.transform());
  play.AddComponent<Button>().onClick.AddListener([] { Globals::level += 1; });
  play.AddComponent<Text>().SetText(sceneName);
  GameObject& locked = GameObject::Create("Locked", &menu.transform());
  locked.AddComponent<Button>().SetInteractable(false);
  GameObject& hidden = GameObject::Create("Hidden", &canvas.transform());
  GameObject::Create("Back", &hidden.transform()).AddComponent<Button>().onClick.AddListener([] {
    Destroy(Globals::instance);
  });
  hidden.SetActive(false);
  GameObject::Create("Crate").SetTag("Pickup");
  GameObject::Create("Crate").SetTag("Pickup");
}

struct Rig {
  test::Harness h;
  std::unique_ptr<Console> console;
  Rig() {
    log::SetEchoToStderr(false);
    StaticFields::Register("Globals", "level", &Globals::level);
    StaticFields::Register("Globals", "paused", &Globals::paused);
    StaticFields::Register("Globals", "scale", &Globals::scale);
    StaticFields::Register("Globals", "mode", &Globals::mode);
    StaticFields::Register("Globals", "instance", &Globals::instance);
    h.engine().SetBuildList({{"Menu", [] { BuildWorld("Menu"); }}, {"Level", [] { BuildWorld("Level"); }}});
    h.engine().LoadSceneNow(0);
    console = std::make_unique<Console>(h.engine());
  }
};

// Lines that would step for long are shortened: the commands are the point, not the frames.
bool TooLong(std::string_view line) {
  std::string error;
  auto words = SplitScriptLine(line, error);
  if (!words || words->empty()) return false;
  size_t at = 0;
  if ((*words)[0].text == "expect") at = 1;  // expect refuses stepping commands itself
  if (words->size() <= at + 1) return false;
  const std::string& cmd = (*words)[at].text;
  if (cmd != "frames" && cmd != "seconds" && cmd != "dt") return false;
  double n = 0;
  if (!ParseScriptNumber((*words)[at + 1].text, n)) return false;
  return cmd == "dt" ? n < 0.001 : n > 20;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Rig* rig = nullptr;
  static long inputs = 0;
  // A fresh world now and then, so what one input built up does not pile up for ever.
  if (!rig || ++inputs % 2000 == 0) {
    delete rig;
    rig = new Rig();
  }
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 0;
  while (!text.empty() && lines++ < 40) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.size() > 400 || TooLong(line)) continue;
    CommandResult r = rig->console->Execute(line, lines);
    (void)r;
  }
  log::ClearRecent();
  return 0;
}
