#include "content/scenes/GameplayTutorial.h"

#include <string>

#include "content/city/City.h"
#include "content/models/Models.h"
#include "content/scenes/GameplayLevels.h"
#include "content/scenes/PadBinding.h"
#include "content/scenes/TutorialStep.h"
#include "content/ui/HudMessage.h"
#include "content/ui/Widgets.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/level/OffOnObjs.h"
#include "game/player/LockOnTarget.h"
#include "game/player/TutorialController.h"
#include "packages/tween/TweenScale.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

GameObject* Control(const Ref<GameObject>& group, const char* name) {
  GameObject* g = group.Get();
  engine::Transform* t = g ? g->transform().Find(name) : nullptr;
  if (!t) engine::log::Warning("tutorial: no control '", name, "' in the HUD");
  return t ? &t->gameObject() : nullptr;
}

// The pulse that highlights a control; off until a step switches it on.
void Pulse(GameObject* control) {
  if (!control) return;
  auto& pulse = control->AddComponent<packages::tween::TweenScale>();
  pulse.to = 1.08f;  // within the gap to the next control, so a pulsing one never covers it
  pulse.SetEnabled(false);
}

GameObject& Hint(const std::string& name, GameObject& parent, const ui::Box& box, const std::string& text,
                 bool active) {
  engine::Image& back = ui::Panel(name, parent, box, {0, 0, 0, 0.7f});
  back.raycastTarget = false;
  ui::Label("Text", back.gameObject(), {kCentre, {0, 0}, {box.size.x - 16, box.size.y}}, text, 21,
            ui::kAccent, engine::TextAnchor::MiddleCenter, true);
  back.gameObject().SetActive(active);
  return back.gameObject();
}

// A practice droid: it takes the hits and never falls, so the tutorial scores nothing; the
// lock-on turns to it and brackets it all the same.
GameObject& Practice(const std::string& name, const Palette& palette, DroidKind kind, Vector3 at, float yaw,
                     bool active) {
  GameObject& group = GameObject::Create(name);
  group.SetActive(active);
  GameObject& d = GameObject::Create(name + "Droid", &group.transform());
  d.transform().SetPosition(at);
  d.transform().SetEulerAngles({0, yaw, 0});
  BuildDroidBody(d.transform(), palette, kind);
  const DroidBounds bounds = DroidCollider(kind);
  auto& box = d.AddComponent<engine::BoxCollider>();
  box.center = bounds.center;
  box.size = bounds.size;
  d.AddComponent<LockOnTarget>();
  return group;
}

TutorialStep& Step(GameObject& on, TutorialController& tutorial, GameObject* control, const char* button,
                   const char* operation) {
  auto& step = on.AddComponent<TutorialStep>();
  step.control = control;
  step.target = &tutorial;
  step.operation = operation;
  if (button) {
    step.button = button;
  } else if (control) {
    if (auto* b = control->GetComponent<engine::Button>())
      b->onClick.AddBinding(Ref<engine::Component>(&step), "Clicked");
  }
  return step;
}

}  // namespace

std::vector<GameObject*> BuildTutorial(const Hud& hud, GameObject& cutscene, const Palette& palette, Vector3 start, float heading,
                   int startI, int startJ) {
  (void)start;
  const Ref<GameObject> robot = hud.formControls[0], car = hud.formControls[1];
  GameObject* special = Control(robot, "AttackSpecial");
  GameObject* punch = Control(robot, "AttackPunch");
  GameObject* kick = Control(robot, "AttackKick");
  GameObject* toCar = Control(robot, "RobotToCar");
  GameObject* toRobot = Control(car, "CarToRobot");
  GameObject* run = Control(hud.gamepadPanel, "RobotOnly/RunButton");
  for (GameObject* c : {special, run, punch, kick, toCar, toRobot}) Pulse(c);

  GameObject* canvas = hud.canvas.Get();
  if (!canvas) return {};
  // The aiming mark in the middle of the screen; the tutorial's last steps take it away.
  GameObject& crosshair = ui::Group("Crosshair", *canvas);
  ui::Panel("Across", crosshair, {kCentre, {0, 40}, {26, 3}}, {1, 1, 1, 0.8f}).raycastTarget = false;
  ui::Panel("Down", crosshair, {kCentre, {0, 40}, {3, 26}}, {1, 1, 1, 0.8f}).raycastTarget = false;
  // Drawn first, under the dialogs and hints that open over the middle of the screen.
  crosshair.transform().SetAsFirstSibling();

  // Where RUN will be: a dead grey pad until the gun step is done.
  // Beside RUN, so it goes with the robot's controls as RUN does.
  GameObject* pad = run ? &run->transform().parent()->gameObject() : nullptr;
  GameObject* dummy = nullptr;
  GameObject* runHint = nullptr;
  if (pad) {
    engine::Image& d = ui::Panel("RunDummy", *pad, {{0, 0}, {270, 30}, {100, 80}}, {0.3f, 0.3f, 0.3f, 0.5f});
    d.raycastTarget = false;
    d.gameObject().SetActive(false);
    dummy = &d.gameObject();
  }
  if (run) {
    // Above RUN, clear of the stick and of BIKE on the narrowest screen, and with RUN's pulse.
    runHint = &Hint("RunHint", *run, {{0, 1}, {-15, 10}, {143, 64}}, "Hold RUN to sprint", false);
    auto* r = runHint->GetComponent<engine::RectTransform>();
    r->pivot = {0, 0};
    runHint->transform().Find("Text")->GetComponent<engine::Text>()->fontSize = 17;
  }

  const Vector3 ahead = city::AlongStreet(startI, startJ, heading, 15, -3);
  GameObject& e1 = Practice("TutorialEnemies1", palette, DroidKind::Roller, ahead, heading + 180, false);
  GameObject& e2 = Practice("TutorialEnemies2", palette, DroidKind::Roller,
                            city::AlongStreet(startI, startJ, heading, 6, 2), heading + 180, false);
  GameObject& e3 = Practice("TutorialEnemies3", palette, DroidKind::Hover,
                            city::AlongStreet(startI, startJ, heading, 8, -2), heading + 180, false);

  GameObject& root = GameObject::Create("Tutorial");
  root.SetActive(false);
  // Laid out as the HUD is, the hints one at a time in its corner place over the buttons they name;
  // drawn beneath the HUD's canvas (the place is free of its controls), so the pause dialog's dim
  // covers them.
  GameObject& hints = ui::MakeCanvas("TutorialCanvas", &root.transform(), -1);
  ScaleLikeHud(hints);
  const engine::Color accent = ui::kAccent;
  GameObject& rocketHint =
      HudMessage("RocketHint", hints, HudPlace::Corner, "SPECIAL fires your shoulder guns", accent, true);
  GameObject& punchHint =
      HudMessage("PunchHint", hints, HudPlace::Corner, "PUNCH the droid in front of you", accent, false);
  GameObject& kickHint = HudMessage("KickHint", hints, HudPlace::Corner, "KICK the hovering droid", accent, false);
  GameObject& carHint =
      HudMessage("CarHint", hints, HudPlace::Corner, "CAR turns the robot into a car", accent, false);
  GameObject& roboHint =
      HudMessage("RoboHint", hints, HudPlace::Corner, "ROBOT turns the car back into the robot", accent, false);

  TutorialController& tutorial = root.AddComponent<TutorialController>();
  tutorial.rocketIndication = &rocketHint;
  tutorial.rocketBt = special;
  tutorial.bulletDummy = dummy;
  tutorial.bulletBt = run;
  tutorial.bulletIndication = runHint;
  tutorial.attack1Bt = punch;
  tutorial.attack1Indication = &punchHint;
  tutorial.attack2Bt = kick;
  tutorial.attack2Indication = &kickHint;
  tutorial.carBt = toCar;
  tutorial.carIndication = &carHint;
  tutorial.roboBt = toRobot;
  tutorial.roboIndication = &roboHint;
  tutorial.crosshair = &crosshair;
  tutorial.enemies1 = &e1;
  tutorial.enemies2 = &e2;
  tutorial.enemies3 = &e3;

  // Level 1's starting state over the HUD every level shares.
  auto& begin = root.AddComponent<TutorialStart>();
  begin.pulsing = {special, run};  // RUN pulses from when it shows
  begin.shown = {dummy, runHint, &e1};
  begin.hidden = {run};
  begin.locked = {punch, kick, toCar};

  // Each step on the press of the control it highlighted.
  Step(root, tutorial, special, "Attack3", "OnBulletBt");
  Step(root, tutorial, run, "Run", "OnAttack1Bt");
  Step(root, tutorial, punch, "Attack1", "OnAttack2Bt");
  Step(root, tutorial, kick, "Attack2", "OnCarBt");
  Step(root, tutorial, toCar, nullptr, "OnRoboBt").form = "Car";
  Step(root, tutorial, toRobot, nullptr, "StartTime").form = "Robot";

  // A hint goes with the controls it points at: CAR's when the robot's controls go (the change
  // into the car), ROBOT's when the car's go (the change back), so the two never stack up.
  for (auto [group, hint] : {std::pair{robot.Get(), &carHint}, std::pair{car.Get(), &roboHint}}) {
    if (!group) continue;
    auto& off = group->AddComponent<OffOnObjs>();
    off.objs = {hint};
    off.enableWithObject = true;
  }

  // When the practice droids go (the tutorial's end) the real fight starts: what to do and where.
  const LevelPlan& first = kLevelPlans[0];
  const int kills = (first.target + 299) / 300;
  GameObject& objective = HudMessage("ObjectiveHint", *canvas, HudPlace::Top,
                                     "Destroy " + std::to_string(kills) + " droids up the street: " +
                                         std::to_string(first.target) + " wins before the clock runs out",
                                     ui::kAccent, false);
  objective.AddComponent<AutoHide>().seconds = 9;
  auto& fight = e1.AddComponent<OffOnObjs>();
  fight.objs = {&objective};
  fight.enableWithObject = false;

  // The HUD's messages, this one the last of them, stay beneath its dialogs.
  for (const Ref<GameObject>& dialog : {hud.success, hud.failed, hud.paused})
    if (GameObject* d = dialog.Get()) d->transform().SetAsLastSibling();

  // The tutorial comes on as the opening cut scene goes, which only level 1 has.
  auto& bringIn = cutscene.AddComponent<OffOnObjs>();
  bringIn.objs = {&root};
  bringIn.enableWithObject = false;
  return {&rocketHint, &punchHint, &kickHint, &carHint, &roboHint};
}

}  // namespace content
