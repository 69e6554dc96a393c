/*
 * Builds the selection and garage scenes in code, so that front-end tests can run them without
 * authored scene data. The constructor registers the sound clips, creates the ad manager if asked,
 * and gives the engine a build list in which each scene is a callback. Loading scene 2 or 3 runs
 * its builder, which creates the objects, wires the controllers and refills the matching rig with
 * references to them. Tests reach the objects through that rig, so a scene has to be loaded before
 * its rig is used.
 */
#include "game/frontend/FrontendFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"

using engine::GameObject;
using engine::Ref;

namespace frontendtest {

namespace {

// A null parent puts the object at the root of the scene.
GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
  GameObject& g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  if (!active) g.SetActive(false);
  return g;
}

// A button as the scenes author it: locked, its pulse off, its glow hidden.
GameObject& LockedButton(const std::string& name, GameObject& parent, bool glow) {
  // Since each button starts locked and still, a usable or pulsing one in a test was changed by
  // the controller. `Glowing` looks the child up by the name "Glow" and follows the result, so it
  // suits only buttons made with `glow` true.
  GameObject& g = Make(name, &parent);
  g.AddComponent<engine::Button>().SetInteractable(false);
  g.AddComponent<packages::tween::TweenScale>().SetEnabled(false);
  if (glow) Make("Glow", &g, false);
  return g;
}

// Keeps the harness defaults except for the background load time. It is a free function because
// the harness needs the options while the fixture's members are still being initialised.
engine::EngineOptions Options(const FrontendSetup& setup) {
  engine::EngineOptions o = engine::test::DefaultOptions();
  o.backgroundLoadSeconds = setup.backgroundLoadSeconds;
  return o;
}

void BuildSelectionObjects(const FrontendSetup& setup, SelectionRig& rig) {
  // The scene may be loaded more than once in a test. Starting from an empty rig drops references
  // to the previous load's objects and leaves the tier fields null when no picker is built.
  rig = SelectionRig{};
  GameObject& canvas = Make("Canvas");
  rig.audio = &canvas.AddComponent<engine::AudioSource>();
  rig.audio->playOnAwake = false;
  rig.coins = &Make("CoinsText", &canvas).AddComponent<engine::Text>();
  GameObject& modePanel = Make("ModePanel", &canvas);
  // Only the mode panel starts active; the level panel and the loading overlay wait for a
  // controller to show them.
  GameObject& levelPanel = Make("LevelPanel", &canvas, false);
  GameObject& loading = Make("Loading", &canvas, false);
  rig.percent = &Make("LoadingText", &loading).AddComponent<engine::Text>();
  rig.modePanel = &modePanel;
  rig.levelPanel = &levelPanel;
  rig.loading = &loading;

  auto& mode = modePanel.AddComponent<ModeSelectionController>();
  mode.soundSource = rig.audio;
  mode.buttonSound = engine::AudioClips::Get(kClick);
  mode.coinsText = rig.coins;
  for (int i = 1; i <= 4; ++i) {
    GameObject& b = LockedButton("Mode" + std::to_string(i), modePanel, true);
    // The binding carries the button's number, so pressing "Mode2" calls `OnClick(2)`. Numbers
    // start at 1 while `modeBtns` and `locks` start at 0, which is why the fixture's button
    // accessors subtract one.
    b.GetComponent<engine::Button>()->onClick.AddBinding(Ref<engine::Component>(&mode), "OnClick", i);
    mode.modeBtns.emplace_back(&b);
    mode.locks.emplace_back(&Make("Lock", &b));
  }
  // Going on from the modes hides this panel and shows the levels. The level controller below gets
  // the same pair the other way round, which makes its way back.
  mode.offObj = {&modePanel};
  mode.onObj = {&levelPanel};
  rig.mode = &mode;

  // The audio source and coins text are shared with the mode controller, so clicks from both
  // panels add up in `rig.audio`. Tests that count them compare with an earlier count.
  auto& level = levelPanel.AddComponent<LevelSelectionController>();
  level.soundSource = rig.audio;
  level.buttonSound = engine::AudioClips::Get(kClick);
  level.coinsText = rig.coins;
  level.loading = &loading;
  level.loadingText = rig.percent;
  for (int i = 1; i <= 10; ++i) {
    GameObject& b = LockedButton("Level" + std::to_string(i), levelPanel, false);
    b.GetComponent<engine::Button>()->onClick.AddBinding(Ref<engine::Component>(&level), "OnClick", i);
    level.levelBtns.emplace_back(&b);
    level.locks.emplace_back(&Make("Lock", &b));
  }
  level.offObj = {&levelPanel};
  level.onObj = {&modePanel};
  rig.level = &level;

  // A picker number has to be 1, 2 or 3 here, because `picker` is followed right after the three
  // choices.
  if (setup.tierPicker > 0) {
    GameObject& tierLoading = Make("TierLoading", &canvas, false);
    rig.tierLoading = &tierLoading;
    rig.bar = &Make("Bar", &tierLoading).AddComponent<engine::Slider>();
    rig.barText = &Make("BarText", &tierLoading).AddComponent<engine::Text>();
    GameObject& tiers = Make("Tiers", &canvas);
    rig.tierAudio = &tiers.AddComponent<engine::AudioSource>();
    rig.tierAudio->playOnAwake = false;
    TierPicker* picker = nullptr;
    if (setup.tierPicker == 1) picker = &tiers.AddComponent<MissionOneSelection>();
    if (setup.tierPicker == 2) picker = &tiers.AddComponent<MissionTwoSelection>();
    if (setup.tierPicker == 3) picker = &tiers.AddComponent<MissionThreeSelection>();
    picker->buttonSound = engine::AudioClips::Get(kClick);
    picker->loading = &tierLoading;
    // The third picker gets the overlay alone. `rig.bar` and `rig.barText` still point to real
    // objects then, but they are not connected to it.
    if (setup.tierPicker < 3) {
      picker->loadingbar = rig.bar;
      picker->loadingText = rig.barText;
    }
    // Unlike the mode and level buttons, these get no click binding here.
    for (int k = 1; k <= 6; ++k) {
      // The lock is the button's first child.
      GameObject& b = LockedButton("Tier" + std::to_string(k), tiers, false);
      Make("Lock", &b);
      picker->levelsContent.emplace_back(&b);
    }
    rig.tiers = picker;
  }
}

void BuildGarageObjects(const FrontendSetup& setup, GarageRig& rig) {
  rig = GarageRig{};
  GameObject& canvas = Make("Canvas");
  rig.audio = &canvas.AddComponent<engine::AudioSource>();
  rig.audio->playOnAwake = false;
  rig.cash = &Make("Cash", &canvas).AddComponent<engine::Text>();
  rig.price = &Make("CashRequired", &canvas).AddComponent<engine::Text>();
  rig.buy = &Make("Buy", &canvas);
  rig.select = &Make("Select", &canvas);
  rig.lowCash = &Make("LowCash", &canvas, false);
  // Both garages are filled in through their common base, so the wiring below is written once;
  // only the voice clip belongs to the selection kind.
  RobotGarage* garage = nullptr;
  if (setup.garage == GarageKind::Selection) {
    auto& s = canvas.AddComponent<SelectionController>();
    s.roboSounds = engine::AudioClips::Get(kRoboVoice);
    garage = &s;
  } else {
    garage = &canvas.AddComponent<SnakeSelection>();
  }
  // The index is the robot number: robot 0 is free and robot 3 costs 5000. The skin lists below
  // need the same four entries, since one counter picks from all of them.
  garage->prices = {0, 1500, 3000, 5000};
  garage->buyBt = rig.buy;
  garage->selectBt = rig.select;
  garage->LowCashText = rig.lowCash;
  garage->cash = rig.cash;
  garage->CashRequired = rig.price;
  garage->roboMat = engine::Material::Create("Standard", "robot");
  garage->carMat = engine::Material::Create("Standard", "car");
  garage->bikeMat = engine::Material::Create("Standard", "bike");
  for (int i = 0; i < 4; ++i) {
    garage->roboTextures.push_back("robot_" + std::to_string(i));
    garage->carTextures.push_back("car_" + std::to_string(i));
    garage->bikeTextures.push_back("bike_" + std::to_string(i));
  }
  garage->soundSource = rig.audio;
  garage->clickSound = engine::AudioClips::Get(kClick);
  rig.garage = garage;
}

}  // namespace

// The scene callbacks capture `this` and read `setup` and the rigs at load time, not here. Clips
// are registered first because the builders fetch them by name.
FrontendTest::FrontendTest(const FrontendSetup& s) : setup(s), h(Options(s)) {
  engine::AudioClips::Register(kClick, 0.1f);
  engine::AudioClips::Register(kRoboVoice, 0.5f);
  if (setup.withAds) {
    // The ad manager comes from the splash scene and outlives every load.
    h.Fixture([] {
      GameObject& ads = Make("ADManager");
      ads.AddComponent<ADManager>();
      engine::DontDestroyOnLoad(ads);
    });
  }
  // The inner lambda copies the name. The outer parameter is a reference to a temporary string
  // that is gone by the time the scene loads.
  auto marker = [](const std::string& name) { return [name] { GameObject::Create("In " + name); }; };
  std::vector<engine::SceneEntry> list{{"Splash", marker("Splash")},
                                       {"MainMenu", marker("MainMenu")},
                                       {"Selection", [this] { BuildSelectionObjects(setup, rigS); }}};
  // A scene's index is its place in this list, so order matters: garage 3, gameplay 4, cities 5
  // and 6. When the list ends at the selection, `withCities` has no effect.
  if (!setup.selectionIsLast) {
    list.push_back({"Garage", [this] { BuildGarageObjects(setup, rigG); }});
    list.push_back({"Gameplay", marker("Gameplay")});
    if (setup.withCities) {
      list.push_back({"The City 1", marker("The City 1")});
      list.push_back({"The City 3", marker("The City 3")});
    }
  }
  h.engine().SetBuildList(std::move(list));
}

// Keys that the controllers read on entry must be stored before this call, as it also runs the
// first frame.
void FrontendTest::LoadSelection() {
  h.LoadScene(2);
  h.Frames(1);
}

// Needs a build list that goes on past the selection scene, otherwise index 3 does not exist.
void FrontendTest::LoadGarage() {
  h.LoadScene(3);
  h.Frames(1);
}

// Counts the plays of one clip among the source's recent ones; a null source counts as 0.
int FrontendTest::Clicks(const Ref<engine::AudioSource>& source, const std::string& clip) {
  int n = 0;
  if (source)
    for (const std::string& played : source->recentPlays()) n += played == clip;
  return n;
}

bool FrontendTest::Warned(const std::string& text) { return engine::log::Contains(text, engine::LogLevel::Warning); }

}  // namespace frontendtest
