/*
 * Builds the main menu scene in one pass: a showroom for the camera to circle, then a canvas of
 * buttons, volume bars and pop-up cards. No press is handled here; each button gets a reference to
 * a component and the name of an operation on it, so the component has to exist before the button
 * is bound. MenuController takes most presses, while the daily rewards, the privacy text and the
 * drone view have handlers of their own. Two buttons of the left column are therefore remembered
 * as it is built and bound later, and panels made later lie over earlier ones.
 */
#include <memory>
#include <string>

#include "content/models/Materials.h"
#include "content/models/Models.h"
#include "content/scenes/FrontEndSettings.h"
#include "content/scenes/FrontendScenery.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/ads/PanelComponents.h"
#include "game/frontend/DailyRewardClaim.h"
#include "game/frontend/MainMenu_Controller.h"
#include "game/frontend/MenuController.h"
#include "game/frontend/SwapMenuBg.h"
#include "game/frontend/VRSelectScript.h"
#include "game/frontend/privacypolicy.h"
#include "packages/dailyrewards/DailyRewards.h"

namespace content {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using packages::dailyrewards::DailyRewards;

namespace {

constexpr engine::Color kBarOn{1.0f, 0.64f, 0.12f, 1};
constexpr engine::Color kBarOff{0.2f, 0.23f, 0.28f, 0.9f};

// The robot and its car on a platform in front of the city; returns the point the camera orbits.
engine::Transform& Showroom() {
  Palette palette(0);
  GameObject& floor = engine::Primitives::CreateObject(PrimitiveType::Plane, "Floor",
                                                       Lit({0.8f, 0.8f, 0.78f}, "ground", {30, 30}));
  floor.transform().SetLocalScale({12, 1, 12});
  // Nothing in the showroom lies below the floor, so a shadow cast by it would never be seen.
  floor.GetComponent<engine::MeshRenderer>()->castShadows = false;
  GameObject& platform = engine::Primitives::CreateObject(PrimitiveType::Cylinder, "Platform", palette.darkMetal);
  platform.transform().SetPosition({0, 0.1f, 0});
  platform.transform().SetLocalScale({5.4f, 0.1f, 5.4f});
  GameObject& rim = engine::Primitives::CreateObject(PrimitiveType::Cylinder, "PlatformRim", palette.visor);
  // The rim is 0.2 wider than the platform but half as thick, so it shows as a ring round the
  // foot.
  rim.transform().SetPosition({0, 0.05f, 0});
  rim.transform().SetLocalScale({5.6f, 0.05f, 5.6f});

  GameObject& root = GameObject::Create("VehicleRoot");
  // This height goes with the platform's position and scale. Change one without the other and the
  // robot and car float above the platform or sink into it.
  root.transform().SetPosition({0, 0.2f, 0});
  GameObject& robot = GameObject::Create("ShowroomRobot", &root.transform());
  // Robot and car are placed relative to the root, so they move and turn with it.
  robot.transform().SetLocalPosition({-1.5f, 0, 0.5f});
  robot.transform().SetLocalRotation(engine::math::Euler(0, 200, 0));
  BuildRobotBody(robot.transform(), palette);
  GameObject& car = GameObject::Create("ShowroomCar", &root.transform());
  car.transform().SetLocalPosition({1.3f, 0, 1.3f});
  car.transform().SetLocalRotation(engine::math::Euler(0, 150, 0));
  BuildCarBody(car.transform(), palette);

  std::vector<engine::Vector3> at;
  std::vector<float> heights;
  // Seven towers stand 18 apart from x = -54 to 54, in two staggered rows at z = 45 and 51. The
  // product modulo 7 shuffles the heights without repeating one: i = 0 to 6 gives 0, 5, 3, 1, 6,
  // 4, 2, hence 18, 63, 45, 27, 72, 54 and 36. The skyline is uneven yet the same on every run.
  for (int i = 0; i < 7; ++i) {
    heights.push_back(18.0f + 9.0f * static_cast<float>((i * 5) % 7));
    at.push_back({-54.0f + 18.0f * i, 0, 45.0f + 6.0f * static_cast<float>(i % 2)});
  }
  BuildSkyline(palette, at, heights);
  return root.transform();
}

// The operation is looked up by its text, so the compiler does not catch a misspelt or renamed
// one. Whoever renames an operation on a handler must also change the string passed here.
void Bind(engine::Button& button, engine::Component& target, const char* op, engine::OpArg arg = {}) {
  button.onClick.AddBinding(Ref<engine::Component>(&target), op, std::move(arg));
}

// "- [][][][][] +" with its caption; the bars go into `bars`.
void BarSet(const std::string& name, const char* caption, GameObject& canvas, float y, MenuController& menu,
            const char* minus, const char* plus, std::vector<Ref<GameObject>>& bars) {
  // Across the 420 wide box, minus covers 14 to 78, the five bars 94 to 326 and plus 342 to 406,
  // which leaves 16 on either side of the bars. A sixth bar would start at 334 and run under the
  // plus button.
  engine::Image& box = ui::RoundPanel(name, canvas, {{1, 0}, {-24, y}, {420, 110}}, ui::kPanel);
  GameObject& b = box.gameObject();
  ui::Label("Caption", b, {{0, 1}, {18, -6}, {300, 34}}, caption, 22, ui::kAccent, engine::TextAnchor::MiddleLeft,
            true);
  Bind(ui::MakeButton(name + "Minus", b, {{0, 0}, {14, 12}, {64, 56}}, "-", ui::kBlue, 34), menu, minus);
  Bind(ui::MakeButton(name + "Plus", b, {{1, 0}, {-14, 12}, {64, 56}}, "+", ui::kBlue, 34), menu, plus);
  for (int i = 0; i < 5; ++i) {
    // Each dark slot has exactly the box of the bar made after it, so switching a bar off uncovers
    // the slot and the row keeps its shape.
    ui::Panel(name + "Slot" + std::to_string(i + 1), b, {{0, 0}, {94.0f + 48.0f * i, 16}, {40, 48}}, kBarOff)
        .raycastTarget = false;
    engine::Image& bar =
        ui::Panel(name + "Bar" + std::to_string(i + 1), b, {{0, 0}, {94.0f + 48.0f * i, 16}, {40, 48}}, kBarOn);
    bar.raycastTarget = false;
    // The vector belongs to the menu controller and fills from left to right, so index 0 is the
    // leftmost bar.
    bars.emplace_back(&bar.gameObject());
  }
}

// Builds a hidden pop-up: a group holding a dim sheet and, over it, the card. The card is returned
// because callers fill it, but the object to switch on and off is the card's parent. Switching the
// card alone would leave the dim sheet out of step with it.
GameObject& Modal(const std::string& name, GameObject& canvas, engine::Vector2 size, const char* heading) {
  GameObject& group = ui::Group(name, canvas, false);
  // Far larger than the card, to reach past the edges of the screen. Unlike the band below it
  // stays a raycast target, so presses beside the card do not reach the menu behind.
  ui::Panel("Dim", group, {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, ui::kDim);
  engine::Image& card = ui::RoundPanel("Card", group, {{0.5f, 0.5f}, {0, 0}, size}, ui::kPanel);
  engine::Image& band = ui::Panel("Band", card.gameObject(), {{0.5f, 1}, {0, 0}, {size.x, 10}}, ui::kAccent);
  band.raycastTarget = false;
  // Half the band's height of 10, which makes its ends fully round.
  band.cornerRadius = 5;
  ui::Title("Heading", card.gameObject(), {{0.5f, 1}, {0, -24}, {size.x - 60, 54}}, heading, 36, ui::kAccent);
  return card.gameObject();
}

// The calendar component sits on a host object that stays active, with the two pop-ups as
// children, so hiding either pop-up does not switch off the component that runs them.
void DailyRewardsPanel(GameObject& canvas, engine::Button& openButton) {
  GameObject& host = GameObject::Create("DailyRewards", &canvas.transform());
  ui::Fill(host);
  auto& calendar = host.AddComponent<DailyRewards>();
  // The tiles below are made from this list, one per entry, but their spacing is fixed for seven.
  // The last tile starts at 34 + 6 * 121 = 760 and ends at 870 on a card 900 wide; an eighth would
  // start at 881 and overrun it.
  calendar.rewards = {{"Coins", 100, "robot_skin_0"}, {"Coins", 200, "robot_skin_1"}, {"Coins", 300, "robot_skin_2"},
                      {"Robot", 1, "robot_skin_3"},   {"Coins", 500, "robot_skin_0"}, {"Coins", 750, "robot_skin_1"},
                      {"Coins", 1000, "robot_skin_2"}};
  GameObject& card = Modal("Calendar", host, {900, 470}, "Daily rewards");
  calendar.calendarPanel = &card.transform().parent()->gameObject();
  for (size_t i = 0; i < calendar.rewards.size(); ++i) {
    const auto& r = calendar.rewards[i];
    engine::Image& tile = ui::Panel("Day" + std::to_string(i + 1), card,
                                    {{0, 0.5f}, {34.0f + 121.0f * static_cast<float>(i), 20}, {110, 150}}, ui::kGrey);
    tile.raycastTarget = false;
    // Added in the order of the rewards, so a day's mark and its reward share an index.
    calendar.dayMarks.emplace_back(&tile);
    ui::Label("Day", tile.gameObject(), {{0.5f, 1}, {0, -6}, {110, 30}}, "DAY " + std::to_string(i + 1), 20,
              ui::kWhite, engine::TextAnchor::MiddleCenter, true);
    // A robot reward shows a word, since its amount of 1 would read like a single coin.
    ui::Label("Amount", tile.gameObject(), {{0.5f, 0.5f}, {0, -4}, {110, 40}},
              r.unit == "Robot" ? "ROBOT" : std::to_string(r.amount), 24, ui::kWhite,
              engine::TextAnchor::MiddleCenter, true);
    ui::Label("Unit", tile.gameObject(), {{0.5f, 0}, {0, 8}, {110, 28}}, r.unit == "Robot" ? "new skin" : "coins", 18,
              ui::kWhite);
  }
  calendar.statusText = &ui::Label("Status", card, {{0.5f, 0}, {0, 110}, {700, 40}}, "", 26, ui::kWhite);
  engine::Button& claim = ui::MakeButton("ClaimButton", card, {{1, 0}, {-40, 30}, {260, 70}}, "CLAIM", ui::kGreen, 30);
  Bind(claim, calendar, "Claim");
  calendar.claimButton = &claim;
  Bind(ui::MakeButton("CalendarClose", card, {{0, 0}, {40, 30}, {220, 70}}, "CLOSE", ui::kGrey, 28), calendar,
       "Close");
  // The open button comes from the menu's left column, built before the calendar existed, so it
  // can only be bound here.
  Bind(openButton, calendar, "Open");

  // What a claim paid, over the calendar.
  GameObject& paid = Modal("RewardPanel", host, {560, 380}, "Reward!");
  // Made after the calendar under the same host, so it lies on top when both are up.
  calendar.rewardPanel = &paid.transform().parent()->gameObject();
  engine::Image& image = ui::Panel("RewardImage", paid, {{0.5f, 0.5f}, {0, 30}, {120, 120}}, ui::kWhite);
  image.raycastTarget = false;
  calendar.rewardImage = &image;
  calendar.rewardText = &ui::Label("RewardText", paid, {{0.5f, 0}, {0, 110}, {520, 44}}, "", 30, ui::kWhite,
                                   engine::TextAnchor::MiddleCenter, true);
  Bind(ui::MakeButton("RewardOk", paid, {{0.5f, 0}, {0, 24}, {220, 70}}, "GREAT!", ui::kGreen, 30), calendar, "Close");
  // The reward comes with a full-screen advert; its text and picture show as the panel first
  // opens, and a corner cross turns up after a while as a second way out.
  GameObject& panel = *calendar.rewardPanel;
  panel.AddComponent<panelad>();
  // Picture and text are switched off separately from the panel, so opening the panel does not by
  // itself bring them up.
  image.gameObject().SetActive(false);
  calendar.rewardText->gameObject().SetActive(false);
  auto& show = panel.AddComponent<re>();
  show.aa = &image.gameObject();
  show.bb = &calendar.rewardText->gameObject();
  engine::Button& cross = ui::MakeButton("RewardCross", paid, {{1, 1}, {-12, -12}, {56, 56}}, "X", ui::kRed, 26);
  cross.gameObject().SetActive(false);
  Bind(cross, calendar, "Close");
  panel.AddComponent<oncro>().Cross = &cross.gameObject();

  auto& claimHandler = host.AddComponent<DailyRewardClaim>();
  // The link runs both ways: the handler holds the calendar, and the calendar's claim event calls
  // the handler by operation name. The calendar's own code needs no knowledge of the handler's
  // type.
  claimHandler.calendar = &calendar;
  calendar.onClaimPrize.AddBinding(Ref<engine::Component>(&claimHandler), "OnClaimPrize");
}

}  // namespace

void BuildMainMenu() {
  GameObject& camera = BuildCameraAndLight({0.8f, 2.4f, -7.2f}, {-1.6f, 1.2f, 0});
  engine::Transform& vehicleRoot = Showroom();
  auto& orbit = camera.AddComponent<MainMenu_Controller>();
  orbit.vehicleRoot = &vehicleRoot;

  GameObject& canvas = ui::MakeCanvas("Canvas");
  auto& audio = canvas.AddComponent<engine::AudioSource>();
  // This source is for button clicks, so it must stay quiet when the scene opens.
  audio.playOnAwake = false;
  auto& menu = canvas.AddComponent<MenuController>();
  menu.soundSource = &audio;
  menu.buttonSound = engine::AudioClips::Get(engine::sounds::kClick);
  menu.rateUsUrl = settings::kStorePage;
  menu.moreAppsUrl = settings::kStudioPage;
  menu.privacyUrl = settings::kPrivacyPage;

  // The left column sits on the slideshow of city pictures.
  engine::Image& bg = ui::RoundPanel("MenuBg", canvas, {{0, 0}, {16, 12}, {348, 588}}, {0.42f, 0.48f, 0.58f, 0.92f});
  bg.raycastTarget = false;
  // Same box as the picture and made after it, so it darkens whichever slide is up and keeps the
  // white captions readable.
  ui::RoundPanel("MenuBgShade", canvas, {{0, 0}, {16, 12}, {348, 588}}, {0.03f, 0.05f, 0.08f, 0.55f}).raycastTarget = false;
  auto& slides = bg.gameObject().AddComponent<SwapMenuBg>();
  slides.bg = &bg;
  slides.menuBg = {"building", "road", "asphalt", "ground"};

  ui::Title("Title", canvas, {{0.5f, 1}, {0, -60}, {320, 60}}, "IRONSHIFT", 44, ui::kAccent);
  engine::Image& coins = ui::RoundPanel("CoinsPanel", canvas, {{0, 1}, {24, -62}, {256, 58}}, ui::kPanel);
  ui::Panel("CoinIcon", coins.gameObject(), {{0, 0.5f}, {12, 0}, {34, 34}}, ui::kAccent).raycastTarget = false;
  ui::Label("CoinsLabel", coins.gameObject(), {{0, 0.5f}, {56, 0}, {100, 40}}, "COINS", 20, ui::kWhite,
            engine::TextAnchor::MiddleLeft, true);
  menu.coinsText = &ui::Label("CoinsText", coins.gameObject(), {{1, 0.5f}, {-14, 0}, {120, 44}}, "0", 30, ui::kAccent,
                              engine::TextAnchor::MiddleRight, true);

  // One row of the left column. A null `op` marks a button that MenuController does not handle; it
  // is picked out by name in the loop and bound further down.
  struct Entry {
    const char* name;
    const char* caption;
    const char* op;
    engine::Color color;
  };
  const Entry column[] = {{"PlayButton", "PLAY", "Play", ui::kGreen},       {"DailyRewardButton", "DAILY REWARD", nullptr, ui::kAccent},
                          {"RateUsButton", "RATE US", "RateUs", ui::kBlue}, {"MoreAppsButton", "MORE GAMES", "MoreApps", ui::kBlue},
                          {"PrivacyButton", "PRIVACY", nullptr, ui::kGrey}, {"ExitButton", "EXIT", "Exit", ui::kRed}};
  // Rows 96 units apart: a thumb's 48 dp on a phone as dense as 320 dpi at 720 pixels tall (the
  // buttons' touch targets grow past their drawn height there, and must not meet).
  float y = 510;
  engine::Button* dailyButton = nullptr;
  engine::Button* privacyButton = nullptr;
  for (const Entry& e : column) {
    // Converted to a string so that == compares the text and not two pointers. PLAY is drawn 10
    // lower and 14 taller than the others and takes a step of 103, so the rows stand at 500, 407,
    // 311, 215, 119 and 23.
    const bool big = std::string(e.name) == "PlayButton";
    engine::Button& b = ui::MakeButton(e.name, canvas, {{0, 0}, {40, y - (big ? 10.0f : 0.0f)}, {300, big ? 80.0f : 66.0f}},
                                       e.caption, e.color, big ? 36 : 26);
    if (e.op) Bind(b, menu, e.op);
    // Both names must stay in the table above: the two pointers are dereferenced later without a
    // null test.
    if (std::string(e.name) == "DailyRewardButton") dailyButton = &b;
    if (std::string(e.name) == "PrivacyButton") privacyButton = &b;
    y -= big ? 103 : 96;
  }

  // Both sets sit at the bottom right, 110 high at 164 and 40, which leaves 14 between them. Each
  // fills a bar list of its own on the controller.
  BarSet("Volume", "VOLUME", canvas, 164, menu, "VolumeMinus", "VolumePlus", menu.volumeBars);
  BarSet("Sound", "SOUND", canvas, 40, menu, "SoundMinus", "SoundPlus", menu.volumeBars2);

  // The drone's VR view, through the gaze selector's load.
  engine::Button& vr = ui::MakeButton("DroneVRButton", canvas, {{1, 1}, {-24, -84}, {220, 58}}, "DRONE VR", ui::kBlue, 24);
  auto& gaze = vr.gameObject().AddComponent<VRSelectScript>();
  // The scene goes by name and not by build index, so this text must match the name the scene is
  // registered under.
  Bind(vr, gaze, "LoadLevel", std::string("_Drone_VR"));

  // The quit question.
  GameObject& exitCard = Modal("ExitPanel", canvas, {620, 300}, "Leave Ironshift?");
  menu.exitPanel = &exitCard.transform().parent()->gameObject();
  ui::Label("Question", exitCard, {{0.5f, 0.5f}, {0, 10}, {560, 40}}, "Your progress is saved.", 26, ui::kWhite);
  Bind(ui::MakeButton("ExitYes", exitCard, {{0, 0}, {40, 30}, {240, 70}}, "QUIT", ui::kRed, 30), menu, "ExitYes");
  Bind(ui::MakeButton("ExitNo", exitCard, {{1, 0}, {-40, 30}, {240, 70}}, "STAY", ui::kGreen, 30), menu, "ExitNo");

  // The privacy policy, in the game and online.
  GameObject& policy = Modal("PrivacyText", canvas, {820, 520}, "Privacy policy");
  engine::Text& text = ui::Label(
      "Text", policy, {{0.5f, 0.5f}, {0, 20}, {740, 300}},
      "Ironshift keeps your progress (levels, coins, robots) only on this device. The game itself sends "
      "nothing anywhere. Adverts are shown between screens; they are how the game stays free. You can "
      "read the full policy online.",
      24, ui::kWhite, engine::TextAnchor::UpperLeft);
  // The policy is one long string; without wrapping it would run out of its 740 wide box.
  text.wrap = true;
  Bind(ui::MakeButton("PrivacyOnline", policy, {{0.5f, 0}, {0, 30}, {300, 66}}, "READ ONLINE", ui::kBlue, 26), menu,
       "Privacy");
  engine::Button& cross =
      ui::MakeButton("PrivacyClose", canvas, {{0.5f, 0.5f}, {380, 230}, {64, 64}}, "X", ui::kRed, 30);
  // The cross is a child of the canvas and not of the policy pop-up, so the two do not hide
  // together: it starts hidden by itself and is handed to the toggle next to the pop-up. From the
  // centre, (380, 230) puts it on the top right corner of the 820 by 520 card.
  cross.gameObject().SetActive(false);
  auto& policyToggle = canvas.AddComponent<privacypolicy>();
  policyToggle.scrollview = &policy.transform().parent()->gameObject();
  policyToggle.crossbt = &cross.gameObject();
  policyToggle.privacyButton = &privacyButton->gameObject();
  Bind(*privacyButton, policyToggle, "OnPrivacyButtonClicked");
  Bind(cross, policyToggle, "OnExitButtonClicked");

  // Comes last so that the reward pop-ups lie over everything else on the canvas. It needs the
  // button found by the column loop.
  DailyRewardsPanel(canvas, *dailyButton);
}

}  // namespace content
