#include "content/ui/Hud.h"

#include <memory>
#include <string>

#include "content/scenes/PadBinding.h"
#include "content/ui/ButtonIcons.h"
#include "content/ui/HudMessage.h"
#include "content/ui/HudTouchCheck.h"
#include "content/ui/MinimapViewport.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/LookSensitivityControl.h"
#include "packages/gamepad/GamepadPanel.h"
#include "packages/gamepad/TouchButton.h"
#include "packages/gamepad/TouchJoystick.h"
#include "packages/gamepad/TouchPad.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using ui::Box;

namespace {

constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f},
    kBottom{0.5f, 0}, kBottomLeft{0, 0}, kBottomRight{1, 0};
// The corner panels start below the two top banners (50 high) that stay up for the whole run;
// the clock sits between them.
constexpr float kTopRow = 62;
// Every control of the HUD is at least a thumb across in canvas units, and the canvas never lets
// a unit shrink below kThumbDp / kThumb dp: whatever the screen, no control is smaller than
// 48 dp (about 7.6 mm). On the smallest phones this leaves a canvas of about 890 x 530 units,
// which the layout below fits without two controls overlapping.
constexpr float kThumb = 80;
constexpr float kThumbDp = 48;
constexpr float kMapSide = 200;

engine::Button& Bound(engine::Button& button, GameDialogs& dialogs, const char* operation) {
  button.onClick.AddBinding(Ref<engine::Component>(&dialogs), operation);
  return button;
}

void ScoreAndHealth(GameObject& canvas, Hud& hud) {
  engine::Image& panel = ui::RoundPanel("ScorePanel", canvas, {kTopLeft, {20, -kTopRow}, {300, 96}}, ui::kPanel);
  GameObject& p = panel.gameObject();
  ui::Label("ScoreCaption", p, {kTopLeft, {14, -8}, {140, 22}}, "SCORE", 16, ui::kAccent,
            TextAnchor::UpperLeft, true);
  hud.scoreText = &ui::Label("ScoreText", p, {kTopLeft, {14, -30}, {160, 56}}, "0", 42, ui::kWhite,
                             TextAnchor::MiddleLeft, true);
  ui::Label("TargetCaption", p, {kTopRight, {-14, -8}, {140, 22}}, "TARGET", 16, {0.75f, 0.8f, 0.86f, 1},
            TextAnchor::UpperRight, true);
  hud.targetText = &ui::Label("TargetText", p, {kTopRight, {-14, -30}, {140, 56}}, "0", 32, ui::kWhite,
                              TextAnchor::MiddleRight);

  engine::Image& frame = ui::RoundPanel("HealthFrame", canvas, {kTopLeft, {20, -kTopRow - 104}, {300, 30}}, {0, 0, 0, 0.7f}, 8);
  engine::Image& bar =
      ui::RoundPanel("HealthBar", frame.gameObject(), {kCentre, {0, 0}, {292, 22}}, {0.2f, 0.8f, 0.35f, 1}, 6);
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.raycastTarget = false;
  frame.raycastTarget = false;
  hud.healthBar = &bar;
  ui::Label("HealthLabel", frame.gameObject(), {kLeft, {10, 0}, {120, 24}}, "ARMOUR", 15, ui::kWhite,
            TextAnchor::MiddleLeft, true);
}

void Clock(GameObject& canvas, Hud& hud) {
  engine::Image& panel = ui::RoundPanel("ClockPanel", canvas, {kTop, {0, -16}, {180, 60}}, ui::kPanel);
  panel.raycastTarget = false;
  // The clock writes the level's time here from its first frame on.
  hud.timeText = &ui::Label("TimeText", panel.gameObject(), {kCentre, {0, 0}, {170, 56}}, "--:--", 38,
                            ui::kWhite, TextAnchor::MiddleCenter, true);
}

void Minimap(GameObject& canvas, Hud& hud) {
  GameObject& minimap = GameObject::Create("Minimap", &canvas.transform());
  ui::Place(minimap, {kTopRight, {-20, -kTopRow}, {kMapSide, kMapSide}});
  auto& map = minimap.AddComponent<packages::minimap::MinimapCanvas>();
  map.height = 60;
  map.rotateWithPlayer = true;
  hud.map = &map;
  const float edge = 4;
  const Color frame = ui::kFrame;
  for (auto [name, box] : {std::pair{"EdgeTop", Box{kTop, {0, 0}, {kMapSide, edge}}},
                           std::pair{"EdgeBottom", Box{kBottom, {0, 0}, {kMapSide, edge}}},
                           std::pair{"EdgeLeft", Box{kLeft, {0, 0}, {edge, kMapSide}}},
                           std::pair{"EdgeRight", Box{{1, 0.5f}, {0, 0}, {edge, kMapSide}}}})
    ui::Panel(name, minimap, box, frame).raycastTarget = false;
  ui::Panel("PlayerMarker", minimap, {kCentre, {0, 0}, {12, 12}}, ui::kAccent).raycastTarget = false;
  ui::Label("MapLabel", minimap, {kBottomLeft, {10, 8}, {80, 20}}, "MAP", 14, ui::kWhite,
            TextAnchor::LowerLeft, true);

  // The top-down camera the map shows; the minimap keeps it above the player.
  GameObject& cam = GameObject::Create("MinimapCamera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 42;
  camera.depth = 5;
  camera.clearFlags = engine::Camera::ClearFlags::SolidColor;
  camera.clearColor = {0.08f, 0.1f, 0.13f, 1};
  camera.farClipPlane = 140;
  cam.transform().SetEulerAngles({90, 0, 0});
  cam.transform().SetPosition({0, 60, 0});
  cam.AddComponent<MinimapViewport>().map = &map;
  map.mapCamera = &cam.transform();
}

GameObject& Controls(const std::string& name, GameObject& canvas) { return ui::Group(name, canvas, false); }

// A button of the virtual gamepad: held while a finger is on it, and by `key` on the desktop.
packages::gamepad::TouchButton& PadButton(const std::string& name, GameObject& parent, const Box& box,
                                          const std::string& caption, Color fill, const char* button,
                                          const char* key) {
  ui::ButtonParts parts = ui::MakeButtonParts(name, parent, box, caption, fill, 20);
  auto& b = parts.frame.AddComponent<packages::gamepad::TouchButton>();
  b.targetGraphic = &parts.face;
  b.buttonName = button;
  b.keys = {key};  // bound when it wakes, which the scene build holds back until it is done
  return b;
}

void FormControls(GameObject& canvas, Hud& hud) {
  // Bottom right, a grid of thumb-sized cells kept below the minimap on the shortest canvas:
  // attacks, pedals and weapons in the corner, form changes beside them. The form change back to
  // the robot sits where the robot's CAR button is, so a second tap there undoes the first.
  const Vector2 big{110, 110}, wide{110, kThumb};
  constexpr float kCol1 = -30, kCol2 = -150, kCol3 = -270, kRow1 = 30, kRow2 = 150;
  GameObject& robot = Controls("RobotControls", canvas);
  // RUN, on the gamepad's panel, is the robot's: it shows with the robot's controls.
  if (engine::Transform* side = hud.gamepadPanel ? hud.gamepadPanel->transform().Find("RobotOnly") : nullptr)
    robot.AddComponent<ShowsWith>().objects = {&side->gameObject()};
  // The attacks are read off the gamepad, so they hold like keys rather than click.
  PadButton("AttackSpecial", robot, {kBottomRight, {kCol1, kRow1}, big}, "SPECIAL", ui::kRed, "Attack3", "l");
  PadButton("AttackPunch", robot, {kBottomRight, {kCol2, kRow1}, big}, "PUNCH", ui::kRed, "Attack1", "j");
  PadButton("AttackKick", robot, {kBottomRight, {kCol1, kRow2}, big}, "KICK", ui::kRed, "Attack2", "k");
  ui::MakeButton("RobotToCar", robot, {kBottomRight, {kCol2, kRow2}, wide}, "CAR", ui::kBlue, 20);
  ui::MakeButton("RobotToBike", robot, {kBottomRight, {kCol3, kRow2}, wide}, "BIKE", ui::kBlue, 20);

  GameObject& car = Controls("CarControls", canvas);
  ui::MakeButton("CarWeapon", car, {kBottomRight, {kCol1, kRow2}, big}, "MISSILES", ui::kRed, 18);
  ui::MakeButton("CarToRobot", car, {kBottomRight, {kCol2, kRow2}, wide}, "ROBOT", ui::kBlue, 20);

  GameObject& bike = Controls("BikeControls", canvas);
  ui::MakeButton("BikeWeapon", bike, {kBottomRight, {kCol1, kRow2}, big}, "GUNS", ui::kRed, 20);
  ui::MakeButton("BikeToRobot", bike, {kBottomRight, {kCol2, kRow2}, wide}, "ROBOT", ui::kBlue, 20);
  // Pedals hold like keys: the driving reads them off the gamepad every physics step.
  PadButton("BikeBrake", bike, {kBottomRight, {kCol2, kRow1}, big}, "BRAKE", ui::kGrey, "Brake", "s");
  PadButton("BikeGas", bike, {kBottomRight, {kCol1, kRow1}, big}, "GAS", ui::kGreen, "Gas", "w");

  // The car's pedals are a group of their own.
  GameObject& pedals = Controls("CarControls2", canvas);
  PadButton("CarBrake", pedals, {kBottomRight, {kCol2, kRow1}, big}, "BRAKE", ui::kGrey, "Brake", "s");
  PadButton("CarGas", pedals, {kBottomRight, {kCol1, kRow1}, big}, "GAS", ui::kGreen, "Gas", "w");

  hud.formControls = {&robot, &car, &bike, &pedals};
}

// Built before the other controls: later drawn is on top, so the look pad stays behind every
// button of the right half and only takes the fingers that miss them.
void GamepadPanel(GameObject& canvas, Hud& hud) {
  GameObject& panel = ui::Group("CF2Panel", canvas);
  panel.AddComponent<packages::gamepad::GamepadPanel>();

  GameObject& look = GameObject::Create("LookPad", &panel.transform());
  engine::RectTransform& lookRect = ui::Fill(look);
  lookRect.anchorMin = {0.5f, 0};  // the right half, whatever the screen's shape
  look.AddComponent<packages::gamepad::TouchPad>();

  // The steering listens for this joystick's name in the move events.
  engine::Image& ring =
      ui::RoundPanel("playerjoystick", panel, {kBottomLeft, {40, 30}, {210, 210}}, {1, 1, 1, 0.14f}, 105);
  // First child: the joystick takes it as its knob.
  ui::RoundPanel("JoystickKnob", ring.gameObject(), {kCentre, {0, 0}, {92, 92}}, {1, 1, 1, 0.42f}, 46).raycastTarget =
      false;
  ui::Label("JoystickLabel", ring.gameObject(), {kTop, {0, -10}, {200, 24}}, "MOVE", 16, {1, 1, 1, 0.8f},
            TextAnchor::UpperCenter, true);
  ring.gameObject().AddComponent<packages::gamepad::TouchJoystick>();

  // RUN is the robot's (the car and the bike have their pedals): its group shows with the robot's
  // controls, and with the panel, which level 1's cut scene keeps hidden.
  GameObject& robotOnly = ui::Group("RobotOnly", panel, false);
  auto& run = PadButton("RunButton", robotOnly, {kBottomLeft, {270, 30}, {100, kThumb}}, "RUN", ui::kGrey, "Run",
                        "left shift");
  run.axisName = "run";
  run.axisValue = 1;
  hud.gamepadPanel = &panel;
}

void Shared(GameObject& canvas, GameDialogs& dialogs, Hud& hud) {
  GameObject& shared = Controls("SharedControls", canvas);
  // A row under the armour bar, clear of the joystick on the shortest canvas.
  const float row = -(kTopRow + 146);
  Bound(ui::MakeButton("MissionButton", shared, {kTopLeft, {20, row}, {140, kThumb}}, "MISSION", ui::kGrey, 20),
        dialogs, "PlayGame");
  ui::MakeButton("ViewButton", shared, {kTopLeft, {176, row}, {140, kThumb}}, "VIEW", ui::kGrey, 20);
  hud.sharedControls = &shared;

  engine::Button& pause = ui::MakeButton("PauseButton", canvas, {kTopRight, {-(kMapSide + 36), -kTopRow}, {kThumb, kThumb}},
                                         "II", ui::kGrey, 30);
  Bound(pause, dialogs, "Dia_Paused");
  pause.gameObject().SetActive(false);
  hud.pauseButton = &pause.gameObject();
}

// A banner that pops in when its group is shown: below the score panel, which stays up under it
// on the shortest canvas too.
GameObject& Banner(const std::string& name, GameObject& canvas, const std::string& title,
                   const std::string& line, Color color) {
  GameObject& group = ui::Group(name, canvas, false);
  engine::Image& banner = ui::RoundPanel("Banner", group, {kCentre, {0, -40}, {780, 150}}, {0, 0, 0, 0.6f});
  banner.raycastTarget = false;
  ui::Title("Title", banner.gameObject(), {kCentre, {0, 18}, {760, 96}}, title, 84, color);
  ui::Label("Line", banner.gameObject(), {kBottom, {0, 8}, {760, 34}}, line, 26, ui::kWhite);
  auto pop = std::make_shared<engine::AnimationClip>(name + "Pop", 0.6f, false);
  pop->AddScale("Banner", 0, {0.2f, 0.2f, 1});
  pop->AddScale("Banner", 0.35f, {1.1f, 1.1f, 1});
  pop->AddScale("Banner", 0.6f, {1, 1, 1});
  auto& anim = group.AddComponent<engine::Animation>();
  anim.clip = pop->name;
  anim.AddClip(std::move(pop));
  return group;
}

// A modal dialog: the screen dimmed behind a card with a title, a line and a row of buttons.
GameObject& Dialog(const std::string& name, GameObject& canvas, const std::string& title, Color titleColor,
                   const std::string& body, GameObject*& card) {
  GameObject& group = ui::Group(name, canvas, false);
  ui::Fill(ui::Panel("Dim", group, {}, ui::kDim).gameObject());
  engine::Image& c = ui::RoundPanel("Card", group, {kCentre, {0, 0}, {620, 400}}, {0.05f, 0.07f, 0.1f, 0.94f});
  engine::Image& stripe = ui::Panel("Stripe", c.gameObject(), {kTop, {0, 0}, {620, 6}}, titleColor);
  stripe.raycastTarget = false;
  stripe.cornerRadius = 3;
  ui::Title("Title", c.gameObject(), {kTop, {0, -34}, {580, 64}}, title, 46, titleColor);
  ui::Label("Body", c.gameObject(), {kCentre, {0, 20}, {560, 110}}, body, 24, {0.85f, 0.88f, 0.92f, 1});
  card = &c.gameObject();
  return group;
}

// The pause card's setting: how far the mouse turns the view, between the line and the buttons,
// its two buttons a thumb across like every other control.
void LookSpeedRow(GameObject& card) {
  if (engine::Transform* body = card.transform().Find("Body"))
    ui::Place(body->gameObject(), {kTop, {0, -104}, {560, 40}});
  GameObject& row = ui::Group("LookSpeed", card);
  ui::Place(row, {kCentre, {0, -8}, {580, kThumb}});
  ui::Label("Caption", row, {kLeft, {0, 0}, {250, 50}}, "MOUSE LOOK", 26, ui::kWhite, TextAnchor::MiddleLeft, true);
  auto& control = row.AddComponent<LookSensitivityControl>();
  engine::Button& lower = ui::MakeButton("LookLower", row, {kLeft, {270, 0}, {kThumb, kThumb}}, "-", ui::kGrey, 34);
  control.valueText = &ui::Label("Value", row, {kLeft, {360, 0}, {120, 50}}, "100%", 28, ui::kAccent,
                                 TextAnchor::MiddleCenter, true);
  engine::Button& raise = ui::MakeButton("LookRaise", row, {kLeft, {490, 0}, {kThumb, kThumb}}, "+", ui::kGrey, 34);
  lower.onClick.AddBinding(Ref<engine::Component>(&control), "Lower");
  raise.onClick.AddBinding(Ref<engine::Component>(&control), "Raise");
}

void Dialogs(GameObject& canvas, GameDialogs& dialogs, Hud& hud) {
  GameObject& mission = HudMessage("DialogMission", canvas, HudPlace::Top,
                                   "<b>MISSION</b>  Clear the district before the clock runs out.",
                                   ui::kWhite, false);
  mission.transform().Find("Text")->gameObject().SetName("MissionText");
  hud.dialogMission = &mission;

  hud.victoryAnim = &Banner("VictoryAnim", canvas, "VICTORY!", "The district is safe", ui::kAccent);
  hud.failAnim = &Banner("FailAnim", canvas, "DESTROYED", "Your robot is down", ui::kRed);

  const Vector2 button{176, kThumb};
  GameObject* card = nullptr;
  GameObject& success = Dialog("SuccessPanel", canvas, "MISSION COMPLETE", ui::kAccent,
                               "Target reached.\n<size=32><color=#ffd24a>+1000 coins</color></size>", card);
  Bound(ui::MakeButton("SuccessMain", *card, {kBottom, {-196, 34}, button}, "MENU", ui::kGrey), dialogs,
        "Btn_Main");
  Bound(ui::MakeButton("SuccessRestart", *card, {kBottom, {0, 34}, button}, "RESTART", ui::kBlue), dialogs,
        "Btn_Restart");
  Bound(ui::MakeButton("SuccessNext", *card, {kBottom, {196, 34}, button}, "NEXT", ui::kGreen), dialogs,
        "Btn_Next");

  GameObject& failed = Dialog("FailedPanel", canvas, "MISSION FAILED", ui::kRed,
                              "The droids still hold the district.\nTry again?", card);
  Bound(ui::MakeButton("FailedMain", *card, {kBottom, {-110, 34}, button}, "MENU", ui::kGrey), dialogs,
        "Btn_Main");
  Bound(ui::MakeButton("FailedRestart", *card, {kBottom, {110, 34}, button}, "RESTART", ui::kGreen), dialogs,
        "Btn_Restart");

  GameObject& paused = Dialog("PausedPanel", canvas, "PAUSED", ui::kWhite, "The clock is stopped.", card);
  Bound(ui::MakeButton("PausedMain", *card, {kBottom, {-196, 34}, button}, "MENU", ui::kGrey), dialogs,
        "Btn_Main");
  Bound(ui::MakeButton("PausedRestart", *card, {kBottom, {0, 34}, button}, "RESTART", ui::kBlue), dialogs,
        "Btn_Restart");
  Bound(ui::MakeButton("PausedResume", *card, {kBottom, {196, 34}, button}, "RESUME", ui::kGreen), dialogs,
        "Btn_Resume");
  LookSpeedRow(*card);

  hud.success = &success;
  hud.failed = &failed;
  hud.paused = &paused;
}

}  // namespace

Hud BuildHud(GameDialogs& dialogs) {
  Hud hud;
  GameObject& canvas = ui::MakeCanvas("Canvas");
  auto* layout = canvas.GetComponent<engine::Canvas>();
  layout->fitSafeArea = true;  // no control under a notch or a rounded corner
  layout->minUnitDp = kThumbDp / kThumb;
  hud.canvas = &canvas;
  HudTouchCheck::RegisterConsoleValues();
  ScoreAndHealth(canvas, hud);
  Clock(canvas, hud);
  GamepadPanel(canvas, hud);
  Minimap(canvas, hud);
  FormControls(canvas, hud);
  Shared(canvas, dialogs, hud);
  Dialogs(canvas, dialogs, hud);
  ui::AddButtonIcons(canvas);

  dialogs.DialogMission = hud.dialogMission;
  dialogs.success = hud.success;
  dialogs.failed = hud.failed;
  // The failure's words are filled in when the level is lost: what ended it.
  auto textAt = [](GameObject* group, std::string_view path) -> engine::Text* {
    engine::Transform* t = group ? group->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
  };
  dialogs.failTitle = textAt(hud.failAnim.Get(), "Banner/Title");
  dialogs.failLine = textAt(hud.failAnim.Get(), "Banner/Line");
  dialogs.failBody = textAt(hud.failed.Get(), "Card/Body");
  dialogs.paused = hud.paused;
  dialogs.victoryAnim = hud.victoryAnim;
  dialogs.failAnim = hud.failAnim;
  return hud;
}

}  // namespace content
