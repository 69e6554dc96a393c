/*
 * Handles the main menu's buttons and its two level bars. The master volume lives in AudioListener
 * and the sound level in soundCounter; the plus and minus handlers pass the old value through
 * Step, store the result and redraw with RefreshBars. Other buttons play the click themselves,
 * while the bar handlers get it from RefreshBars.
 */
#include "game/frontend/MenuController.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/ads/ADManager.h"
#include "game/frontend/OpenLink.h"
#include "game/frontend/SceneChain.h"

IRON_CLASS(MenuController) {
  c.Op("Play", &MenuController::Play);
  c.Op("Exit", &MenuController::Exit);
  c.Op("ExitNo", &MenuController::ExitNo);
  c.Op("ExitYes", &MenuController::ExitYes);
  c.Op("RateUs", &MenuController::RateUs);
  c.Op("MoreApps", &MenuController::MoreApps);
  c.Op("Privacy", &MenuController::Privacy);
  c.Op("VolumePlus", &MenuController::VolumePlus);
  c.Op("VolumeMinus", &MenuController::VolumeMinus);
  c.Op("SoundPlus", &MenuController::SoundPlus);
  c.Op("SoundMinus", &MenuController::SoundMinus);
  c.Op("PlayButtonSound", &MenuController::PlayButtonSound);
  c.Field("soundCounter", &MenuController::soundCounter);
  c.Field("exitPanel", &MenuController::exitPanel);
  c.Field("coinsText", &MenuController::coinsText);
  c.Field("rateUsUrl", &MenuController::rateUsUrl);
  c.Field("moreAppsUrl", &MenuController::moreAppsUrl);
  c.Field("privacyUrl", &MenuController::privacyUrl);
}

namespace {

// Without an ADManager instance this does nothing, so the buttons work without adverts.
void RequestAdvert() {
  if (ADManager* ads = ADManager::instance.Get()) ads->ShowInterstitial();
}

}  // namespace

void MenuController::Start() {
  engine::Time::SetTimeScale(1);  // a level's results leave the game stopped
  ShowCoins();
  // Set before the bars are drawn from it, so volumeBars2 starts full. The master volume is not
  // reset; its bars show what the listener currently has.
  soundCounter = 1;
  RefreshBars(volumeBars, engine::AudioListener::volume(), "volumeBars");
  RefreshBars(volumeBars2, soundCounter, "volumeBars2");
}

// DailyRewardClaim also calls this after paying coins, so it reads the stored balance afresh each
// time.
void MenuController::ShowCoins() {
  if (engine::Text* t = coinsText.Get()) t->SetText(std::to_string(engine::PlayerPrefs::GetInt("Coins")));
}

void MenuController::Play() {
  PlayButtonSound();
  LoadNextScene("MenuController");
  RequestAdvert();
}

// Only opens the question: ExitYes quits, and ExitNo hides the panel again.
void MenuController::Exit() {
  PlayButtonSound();
  if (engine::GameObject* panel = exitPanel.Get()) panel->SetActive(true);
  RequestAdvert();
}

void MenuController::ExitNo() {
  PlayButtonSound();
  if (engine::GameObject* panel = exitPanel.Get()) panel->SetActive(false);
}

void MenuController::ExitYes() {
  PlayButtonSound();
  engine::Application::Quit();
}

void MenuController::RateUs() {
  PlayButtonSound();
  OpenLink(rateUsUrl, "MenuController.RateUs");
}

void MenuController::MoreApps() {
  PlayButtonSound();
  OpenLink(moreAppsUrl, "MenuController.MoreApps");
}

void MenuController::Privacy() {
  PlayButtonSound();
  OpenLink(privacyUrl, "MenuController.Privacy");
}

float MenuController::Step(float level, int direction) {
  // The bars move in fifths: a sum that lands next to a fifth is put on it, so 32-bit float
  // steps leave no sliver (five steps down from 1 would end at 3e-8 and still light a bar).
  float next = level + static_cast<float>(direction) * kStep;
  // One step down from 0.6 gives about 0.4, or 2 fifths within the tolerance, and is stored as 2 /
  // 5. A level off the grid stays off it: 0.5 goes up to 0.7, which is 3.5 fifths.
  const float fifths = std::round(next * 5.0f);
  if (std::fabs(next * 5.0f - fifths) < 1e-4f) next = fifths / 5.0f;
  // Clamping comes last, so a step up from 0.9 ends at 1 instead of 1.1.
  return next > 1 ? 1.0f : (next < 0 ? 0.0f : next);
}

// Uses the same thresholds and the same strict comparison as RefreshBars, so the two must change
// together. At 0.6 the thresholds 0, 0.2 and 0.4 lie below the level, which gives 3; at 0 no bar
// counts as lit.
int MenuController::LitBars(float level) {
  int lit = 0;
  for (float t = 0; t < 1; t += kStep)
    if (t < level) ++lit;
  return lit;
}

void MenuController::VolumePlus() {
  engine::AudioListener::SetVolume(Step(engine::AudioListener::volume(), +1));
  // The bars show the volume read back from the listener, not the value that was passed in.
  RefreshBars(volumeBars, engine::AudioListener::volume(), "volumeBars");
}

void MenuController::VolumeMinus() {
  engine::AudioListener::SetVolume(Step(engine::AudioListener::volume(), -1));
  RefreshBars(volumeBars, engine::AudioListener::volume(), "volumeBars");
}

void MenuController::SoundPlus() {
  soundCounter = Step(soundCounter, +1);
  RefreshBars(volumeBars2, soundCounter, "volumeBars2");
}

void MenuController::SoundMinus() {
  soundCounter = Step(soundCounter, -1);
  RefreshBars(volumeBars2, soundCounter, "volumeBars2");
}

void MenuController::PlayButtonSound() {
  if (engine::AudioSource* source = soundSource.Get(); source && buttonSound) source->PlayOneShot(buttonSound);
}

void MenuController::RefreshBars(std::vector<engine::Ref<engine::GameObject>>& bars, float level, const char* which) {
  // The click belongs to the redraw, so the two redraws in Start play it as well.
  PlayButtonSound();
  size_t i = 0;
  // t and i advance together, so segment i has the threshold i * 0.2: at level 0.4 segments 0 and
  // 1 are on and 2 to 4 are off.
  for (float t = 0; t < 1; t += kStep, ++i) {
    // A short list is drawn as far as it goes and then reported; a missing object within the list
    // is skipped without a message.
    if (i >= bars.size()) {
      engine::log::Warning("MenuController on '", gameObject().name(), "': ", which, " has ", bars.size(),
                           " segments, 5 expected");
      return;
    }
    if (engine::GameObject* bar = bars[i].Get()) bar->SetActive(t < level);
  }
}
