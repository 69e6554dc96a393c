// The garage scene (build index 3): the robot on a turntable between its car and its bike, all
// three in the skin on show, with the browse, buy and select buttons of the shop. A second screen,
// the close-up, brings the camera up to the robot with the same shop beside it; playing from there
// starts the level without an advert.
#include <memory>
#include <string>

#include "content/models/Materials.h"
#include "content/models/Models.h"
#include "content/scenes/FrontendScenery.h"
#include "content/scenes/GarageScreens.h"
#include "content/scenes/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Button.h"
#include "game/frontend/SelectionController.h"
#include "game/frontend/SetRoboPos.h"
#include "game/frontend/SnakeSelection.h"

namespace content {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kBottomLeft{0, 0},
    kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// What each robot costs; robot 0 is the one every player starts with.
constexpr int32_t kPrices[] = {0, 1500, 3000, 5000};

void Bind(engine::Button& button, engine::Component& handler, const char* op) {
  button.onClick.AddBinding(Ref<engine::Component>(&handler), op);
}

GameObject& Stand(const char* name, Palette& palette, Vector3 at, float radius) {
  GameObject& stand = engine::Primitives::CreateObject(PrimitiveType::Cylinder, name, palette.darkMetal);
  stand.transform().SetPosition(at + Vector3(0, 0.1f, 0));
  stand.transform().SetLocalScale({radius, 0.1f, radius});
  return stand;
}

// The robot rides a spot that the turntable spins; the robot itself holds the spot's pose.
void Showroom(Palette& palette) {
  Stand("RobotStand", palette, {0, 0, 0}, 4.0f);
  Stand("CarStand", palette, {-6.2f, 0, 2.5f}, 5.6f);
  Stand("BikeStand", palette, {5.6f, 0, 2.0f}, 3.4f);

  GameObject& turntable = GameObject::Create("Turntable");
  turntable.transform().SetPosition({0, 0.2f, 0});
  GameObject& spot = GameObject::Create("RobotSpot", &turntable.transform());
  auto spin = std::make_shared<engine::AnimationClip>("TurntableSpin", 16, true);
  for (int k = 0; k <= 4; ++k) spin->AddEulerRotation("RobotSpot", 4.0f * k, {0, 90.0f * k + 200, 0});
  auto& anim = turntable.AddComponent<engine::Animation>();
  anim.clip = spin->name;
  anim.AddClip(std::move(spin));

  GameObject& robot = GameObject::Create("DisplayRobot");
  BuildRobotBody(robot.transform(), palette);
  auto& hold = robot.AddComponent<SetRoboPos>();
  hold.targetPos = &spot.transform();
  hold.setInUpdate = true;

  GameObject& car = GameObject::Create("DisplayCar");
  car.transform().SetPosition({-6.2f, 0.2f, 2.5f});
  car.transform().SetEulerAngles({0, 140, 0});
  BuildCarBody(car.transform(), palette);
  GameObject& bike = GameObject::Create("DisplayBike");
  bike.transform().SetPosition({5.6f, 0.2f, 2.0f});
  bike.transform().SetEulerAngles({0, -130, 0});
  BuildBikeBody(bike.transform(), palette);
}

// What both garage screens sell: the prices, the showroom's three materials and the skins.
void Stock(RobotGarage& garage, const Palette& palette, engine::AudioSource& audio) {
  garage.soundSource = &audio;
  garage.clickSound = engine::AudioClips::Get(engine::sounds::kClick);
  garage.prices.assign(std::begin(kPrices), std::end(kPrices));
  garage.roboMat = palette.robotSkin;
  garage.carMat = palette.carSkin;
  garage.bikeMat = palette.bikeSkin;
  for (int i = 0; i < engine::ProceduralTextures::kSkins; ++i) {
    garage.roboTextures.push_back("robot_skin_" + std::to_string(i));
    garage.carTextures.push_back("car_skin_" + std::to_string(i));
    garage.bikeTextures.push_back("bike_skin_" + std::to_string(i));
  }
}

// The not-enough-coins message of a screen, hidden until a purchase fails.
GameObject& LowCashMessage(const std::string& name, GameObject& canvas, Vector2 at) {
  engine::Image& lowCash = ui::Panel(name, canvas, {kCentre, at, {520, 72}}, {0.5f, 0.08f, 0.06f, 0.92f});
  lowCash.raycastTarget = false;
  ui::Label(name + "Label", lowCash.gameObject(), {kCentre, {0, 0}, {500, 60}}, "NOT ENOUGH COINS", 34,
            ui::kWhite, TextAnchor::MiddleCenter, true);
  lowCash.gameObject().SetActive(false);
  return lowCash.gameObject();
}

// The close-up: the camera at the robot's shoulder, the shop in a column on the right. Its own
// names keep it apart from the main screen's controls.
SnakeSelection& CloseUpScreen(GameObject& canvas, const Palette& palette, engine::AudioSource& audio) {
  auto& garage = canvas.AddComponent<SnakeSelection>();
  Stock(garage, palette, audio);

  engine::Image& band = ui::RoundPanel("CloseUpBand", canvas, {kTopLeft, {0, -62}, {560, 110}}, ui::kPanel);
  band.raycastTarget = false;
  ui::Title("CloseUpTitle", band.gameObject(), {kTopLeft, {40, -8}, {500, 60}}, "CLOSE-UP", 48, ui::kAccent,
            TextAnchor::MiddleLeft);
  ui::Label("CloseUpLine", band.gameObject(), {{0, 0}, {42, 10}, {500, 34}}, "Every plate of the skin, up close.",
            22, ui::kWhite, TextAnchor::MiddleLeft);

  engine::Image& coinBox = ui::RoundPanel("CloseUpCoinBox", canvas, {kTopRight, {-24, -62}, {250, 70}}, ui::kPanel);
  coinBox.raycastTarget = false;
  ui::Label("CloseUpCoinCaption", coinBox.gameObject(), {kTopLeft, {16, -6}, {120, 24}}, "COINS", 18, ui::kAccent,
            TextAnchor::UpperLeft, true);
  garage.cash = &ui::Label("CloseUpCashText", coinBox.gameObject(), {kRight, {-16, -6}, {200, 44}}, "0", 34,
                           ui::kWhite, TextAnchor::MiddleRight, true);

  Bind(ui::MakeButton("CloseUpPrevious", canvas, {kRight, {-170, 60}, {110, 110}}, "<", ui::kBlue, 64), garage,
       "PreviousBtn");
  Bind(ui::MakeButton("CloseUpNext", canvas, {kRight, {-40, 60}, {110, 110}}, ">", ui::kBlue, 64), garage,
       "NextBtn");

  engine::Image& priceBox = ui::RoundPanel("CloseUpPriceBox", canvas, {kRight, {-40, -70}, {240, 76}}, ui::kPanel);
  priceBox.raycastTarget = false;
  ui::Label("CloseUpPriceCaption", priceBox.gameObject(), {kLeft, {16, 0}, {100, 40}}, "PRICE", 22, ui::kAccent,
            TextAnchor::MiddleLeft, true);
  garage.CashRequired = &ui::Label("CloseUpPrice", priceBox.gameObject(), {kRight, {-16, 0}, {140, 56}}, "0", 38,
                                   ui::kWhite, TextAnchor::MiddleRight, true);

  engine::Button& buy = ui::MakeButton("CloseUpBuy", canvas, {kBottomRight, {-40, 36}, {260, 84}}, "BUY",
                                       ui::kAccent, 34);
  Bind(buy, garage, "BuyRobot");
  engine::Button& select = ui::MakeButton("CloseUpSelect", canvas, {kBottomRight, {-40, 36}, {260, 84}}, "PLAY",
                                          ui::kGreen, 34);
  Bind(select, garage, "RoboSelected");
  garage.buyBt = &buy.gameObject();
  garage.selectBt = &select.gameObject();
  garage.LowCashText = &LowCashMessage("CloseUpLowCash", canvas, {-170, -200});
  return garage;
}

}  // namespace

void BuildGarage() {
  Palette palette(0);
  BuildFrontendScenery(palette, {0, 2.7f, -8.6f}, {0, 1.45f, 1.5f});
  Showroom(palette);

  // The clicks play from an object that stays on whichever screen is open.
  GameObject& screens = GameObject::Create("GarageScreens");
  auto& audio = screens.AddComponent<engine::AudioSource>();
  GameObject& canvas = ui::MakeCanvas("Canvas");
  audio.playOnAwake = false;
  auto& garage = canvas.AddComponent<SelectionController>();
  Stock(garage, palette, audio);
  garage.roboSounds = engine::AudioClips::Get(engine::sounds::kTransformation);

  // The title and the coins start below the two top banners, which stay up on every screen.
  engine::Image& band = ui::RoundPanel("TitleBand", canvas, {kTopLeft, {0, -62}, {560, 110}}, ui::kPanel);
  band.raycastTarget = false;
  ui::Title("Title", band.gameObject(), {kTopLeft, {40, -8}, {500, 60}}, "GARAGE", 48, ui::kAccent,
            TextAnchor::MiddleLeft);
  ui::Label("Line", band.gameObject(), {{0, 0}, {42, 10}, {500, 34}}, "Pick your robot. Coins buy new skins.", 22,
            ui::kWhite, TextAnchor::MiddleLeft);

  engine::Image& coinBox = ui::RoundPanel("CoinBox", canvas, {kTopRight, {-24, -62}, {250, 70}}, ui::kPanel);
  coinBox.raycastTarget = false;
  ui::Label("CoinCaption", coinBox.gameObject(), {kTopLeft, {16, -6}, {120, 24}}, "COINS", 18, ui::kAccent,
            TextAnchor::UpperLeft, true);
  garage.cash = &ui::Label("CashText", coinBox.gameObject(), {kRight, {-16, -6}, {200, 44}}, "0", 34, ui::kWhite,
                           TextAnchor::MiddleRight, true);

  // The robot takes the finger in the middle of the screen, below the title band even where the
  // screen is narrow; the arrows sit either side of it.
  GameObject& tap = ui::Panel("RoboTap", canvas, {kCentre, {0, -10}, {360, 330}}, {0, 0, 0, 0}).gameObject();
  engine::Button& tapButton = tap.AddComponent<engine::Button>();
  tapButton.onClick.AddBinding(Ref<engine::Component>(&garage), "OnRoboClick");

  Bind(ui::MakeButton("PreviousButton", canvas, {kLeft, {40, 10}, {110, 130}}, "<", ui::kBlue, 64), garage,
       "PreviousBtn");
  Bind(ui::MakeButton("NextButton", canvas, {kRight, {-40, 10}, {110, 130}}, ">", ui::kBlue, 64), garage, "NextBtn");

  engine::Image& priceBox = ui::RoundPanel("PriceBox", canvas, {kBottom, {0, 36}, {300, 84}}, ui::kPanel);
  priceBox.raycastTarget = false;
  ui::Label("PriceCaption", priceBox.gameObject(), {kLeft, {18, 0}, {110, 40}}, "PRICE", 22, ui::kAccent,
            TextAnchor::MiddleLeft, true);
  garage.CashRequired = &ui::Label("CashRequired", priceBox.gameObject(), {kRight, {-18, 0}, {170, 60}}, "0", 40,
                                   ui::kWhite, TextAnchor::MiddleRight, true);

  engine::Button& back =
      ui::MakeButton("BackButton", canvas, {kBottomLeft, {40, 36}, {260, 84}}, "BACK", ui::kGrey, 34);
  Bind(back, garage, "BackBt");
  engine::Button& buy = ui::MakeButton("BuyButton", canvas, {kBottomRight, {-40, 36}, {260, 84}}, "BUY",
                                       ui::kAccent, 34);
  Bind(buy, garage, "BuyRobot");
  engine::Button& select = ui::MakeButton("SelectButton", canvas, {kBottomRight, {-40, 36}, {260, 84}}, "SELECT",
                                          ui::kGreen, 34);
  Bind(select, garage, "RoboSelected");
  garage.buyBt = &buy.gameObject();
  garage.selectBt = &select.gameObject();

  garage.LowCashText = &LowCashMessage("LowCashText", canvas, {0, -200});

  // The close-up screen and its camera, which draws over the main one while it is open.
  GameObject& closeCam = GameObject::Create("CloseUpCamera");
  closeCam.transform().SetPosition({1.2f, 2.1f, -5.4f});
  closeCam.transform().LookAt({1.2f, 1.35f, 0});
  auto& lens = closeCam.AddComponent<engine::Camera>();
  lens.fieldOfView = 45;
  lens.farClipPlane = 700;
  lens.depth = 1;
  closeCam.SetActive(false);
  GameObject& closeUp = ui::MakeCanvas("CloseUpCanvas");
  SnakeSelection& snake = CloseUpScreen(closeUp, palette, audio);
  closeUp.SetActive(false);

  // The switches live on the object that stays on, so a screen opened for the first time is
  // handed the robot on show once it has started.
  auto& toCloseUp = screens.AddComponent<GarageScreenSwitch>();
  toCloseUp.from = &garage;
  toCloseUp.to = &snake;
  toCloseUp.hide = {&canvas};
  toCloseUp.show = {&closeUp, &closeCam};
  auto& toGarage = screens.AddComponent<GarageScreenSwitch>();
  toGarage.from = &snake;
  toGarage.to = &garage;
  toGarage.hide = {&closeUp, &closeCam};
  toGarage.show = {&canvas};
  for (GarageScreenSwitch* s : {&toCloseUp, &toGarage}) {
    s->audioSource = &audio;
    s->clickSound = garage.clickSound;
  }
  Bind(ui::MakeButton("CloseUpButton", canvas, {kTopLeft, {40, -192}, {220, 64}}, "CLOSE-UP", ui::kBlue, 26), toCloseUp,
       "Open");
  Bind(ui::MakeButton("CloseUpBack", closeUp, {kBottomLeft, {40, 36}, {260, 84}}, "GARAGE", ui::kGrey, 34), toGarage,
       "Open");
}

}  // namespace content
