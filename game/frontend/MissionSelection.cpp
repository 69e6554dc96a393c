/*
 * Runs three mission lists through one TierPicker; the TierRules handed over by each subclass
 * supply the store key, the city scene and the way of loading. Start brings the stored progress
 * into levelOpen, Update keeps that many buttons open, and OnLevel sets CurrLevelIndex before it
 * loads the city. The first two tiers load in a coroutine behind a progress bar, the third loads
 * directly. When the build lacks the city, the player stays on the list.
 */
#include "game/frontend/MissionSelection.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/progress/GlobalScripts.h"
#include "packages/tween/TweenScale.h"

namespace {

// The number list gives the CurrLevelIndex for each button: button 1 of the second tier sets 5 and
// button 6 sets 10. The last number is the scene the back button loads, where -1 stands for the
// scene before the active one.
constexpr TierRules kOne{"Tank1", "Open Tanks1 Level: ", true, {0, 1, 2, 3, 4, 5}, "The City 1", true, -1};
constexpr TierRules kTwo{"Tank2", "Open Truck2 Level: ", true, {5, 6, 7, 8, 9, 10}, "The City 1", true, 1};
constexpr TierRules kThree{"Tank3", "Open Truck1 Level: ", false, {10, 11, 12, 13, 14, 15}, "The City 3", false, 1};

constexpr int32_t kMostOpen = 5;

}  // namespace

IRON_CLASS(TierPicker) {
  c.Op("OnBtnLevel1", &TierPicker::OnBtnLevel1);
  c.Op("OnBtnLevel2", &TierPicker::OnBtnLevel2);
  c.Op("OnBtnLevel3", &TierPicker::OnBtnLevel3);
  c.Op("OnBtnLevel4", &TierPicker::OnBtnLevel4);
  c.Op("OnBtnLevel5", &TierPicker::OnBtnLevel5);
  c.Op("OnBtnLevel6", &TierPicker::OnBtnLevel6);
  c.Op("OnBtnBack", &TierPicker::OnBtnBack);
  c.Op("OnLoading", &TierPicker::OnLoading);
  c.Field("loading", &TierPicker::loading);
  c.Field("levelOpen", &TierPicker::levelOpen);
  c.Field("loadingbar", &TierPicker::loadingbar);
  c.Field("loadingText", &TierPicker::loadingText);
}
IRON_CLASS(MissionOneSelection) {}
IRON_CLASS(MissionTwoSelection) {}
IRON_CLASS(MissionThreeSelection) {}

MissionOneSelection::MissionOneSelection() : TierPicker(kOne) {}
MissionTwoSelection::MissionTwoSelection() : TierPicker(kTwo) {}
MissionThreeSelection::MissionThreeSelection() : TierPicker(kThree) {}

using engine::PlayerPrefs;

void TierPicker::Start() {
  engine::Time::SetTimeScale(1);
  engine::log::Info(rules_.logPrefix, PlayerPrefs::GetInt(rules_.key));
  // The stored progress is forced into 1 to 5 and written back: 0 becomes 1, and 8 becomes 5. This
  // also keeps levelOpen - 1 from going negative in the index below.
  if (PlayerPrefs::GetInt(rules_.key) <= 0) PlayerPrefs::SetInt(rules_.key, 1);
  if (PlayerPrefs::GetInt(rules_.key) >= kMostOpen) PlayerPrefs::SetInt(rules_.key, kMostOpen);
  levelOpen = PlayerPrefs::GetInt(rules_.key);
  if (rules_.pulsesNewest && static_cast<size_t>(levelOpen - 1) < levelsContent.size())
    if (engine::GameObject* newest = levelsContent[static_cast<size_t>(levelOpen - 1)].Get())
      if (auto* pulse = newest->GetComponent<packages::tween::TweenScale>()) pulse->SetEnabled(true);
}

void TierPicker::Update() {
  // This only opens buttons and never closes them; entries from levelOpen onwards keep the state
  // they have.
  for (int32_t i = 0; i < levelOpen && static_cast<size_t>(i) < levelsContent.size(); ++i) {
    engine::GameObject* button = levelsContent[static_cast<size_t>(i)].Get();
    if (!button) continue;
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(true);
    // The lock has to be the button's first child, so the order of the children matters.
    if (engine::Transform* lock = button->transform().GetChild(0)) lock->gameObject().SetActive(false);
  }
  // Compares addresses, not contents, so it holds only while rules_ refers to kThree itself and
  // not to a copy.
  if (&rules_ == &kThree && engine::Input::GetKeyUp("escape")) {
    Click();
    // The device's back key only leaves the list on the phone.
    if (engine::Application::platform() == "Android") engine::SceneManager::LoadScene(1);
  }
}

void TierPicker::Click() {
  if (auto* source = GetComponent<engine::AudioSource>(); source && buttonSound) source->PlayOneShot(buttonSound);
}

// A negative result means failure, and callers must test for it before loading.
int TierPicker::CityIndex() {
  const int index = engine::Engine::Current().BuildIndexOf(rules_.city);
  if (index < 0) {
    engine::log::Warning(className(), " on '", gameObject().name(), "': the build has no scene named '",
                         rules_.city, "'; staying here");
    // OnLevel may have raised the overlay already; left up, it would cover the list the player
    // stays on.
    if (engine::GameObject* overlay = loading.Get()) overlay->SetActive(false);
  }
  return index;
}

// k counts from 1 and must stay within 1 to 6, as it is not checked: k = 3 in the third tier reads
// entry 2, which is 12.
void TierPicker::OnLevel(int k) {
  Click();
  if (!rules_.loadsInBackground) {
    OnLoading();
    GlobalScripts::CurrLevelIndex = rules_.levelIndex[static_cast<size_t>(k - 1)];
    if (const int city = CityIndex(); city >= 0) engine::SceneManager::LoadScene(city);
    return;
  }
  if (engine::GameObject* overlay = loading.Get()) overlay->SetActive(true);
  GlobalScripts::CurrLevelIndex = rules_.levelIndex[static_cast<size_t>(k - 1)];
  StartCoroutine(LoadCity());
}

engine::Sequence TierPicker::LoadCity() {
  // Lets a frame pass with the overlay raised before the scene lookup and the load begin.
  co_await engine::NextFrame();
  const int city = CityIndex();
  if (city < 0) co_return;
  auto load = engine::SceneManager::LoadSceneAsync(city);
  if (!load) co_return;
  // Holds the city back until the loop below allows it; the loop takes a progress of 0.9 as
  // loaded.
  load->allowSceneActivation = false;
  engine::log::Info("Pro :", load->progress());
  while (!load->isDone()) {
    // Looked up again each frame, so if the bar goes away during the load, the other branch lets
    // the city in.
    if (engine::Slider* bar = loadingbar.Get()) {
      // The bar fills in 20 seconds; the city shows only once it is full, however fast it loaded.
      bar->SetValue(bar->value() + engine::Time::deltaTime() * 0.1f * 0.5f);
      if (engine::Text* t = loadingText.Get())
        t->SetText("<size=35>" + std::to_string(std::lround(bar->value() * 100)) + "%</size>");
      // The exact comparison needs the slider to stop at 1; a value running past it would not
      // match.
      if (load->progress() >= 0.9f && bar->value() == 1.0f) load->allowSceneActivation = true;
    } else if (load->progress() >= 0.9f) {
      load->allowSceneActivation = true;  // no bar to wait for
    }
    // Without this wait the loop would spin inside a single frame and the bar could not be seen
    // moving.
    co_await engine::NextFrame();
  }
}

void TierPicker::OnBtnBack() {
  Click();
  // In the first tier, a list at build index 4 goes back to 3; the other two tiers go to scene 1.
  const int scene = rules_.backScene >= 0 ? rules_.backScene : engine::SceneManager::GetActiveScene().buildIndex - 1;
  engine::SceneManager::LoadScene(scene);
}

void TierPicker::OnLoading() {
  if (const int city = CityIndex(); city >= 0) engine::SceneManager::LoadScene(city);
}

// Raises the overlay without loading, unlike the TierPicker version, because in this tier OnLevel
// loads the city itself after setting CurrLevelIndex.
void MissionThreeSelection::OnLoading() {
  if (engine::GameObject* overlay = loading.Get()) overlay->SetActive(true);
}
