/*
 * Start either calls MainMenu at once or leaves the consent panel up until MainMenu is called.
 * MainMenu hides the panel and schedules NextScene, which loads scene 1, so both routes share the
 * same delay.
 */
#include "game/frontend/LoadSplash.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/frontend/OpenLink.h"
#include "game/frontend/SceneChain.h"

IRON_CLASS(LoadSplash) {
  c.Op("MainMenu", &LoadSplash::MainMenu);
  c.Op("NextScene", &LoadSplash::NextScene);
  c.Op("PrivacyPolicy", &LoadSplash::PrivacyPolicy);
  c.Field("consent", &LoadSplash::consent);
  c.Field("privacyUrl", &LoadSplash::privacyUrl);
}

void LoadSplash::Start() {
  engine::Time::SetTimeScale(1);
  if (engine::PlayerPrefs::GetInt("Consent") == 1) {
    MainMenu();
  } else {
    // Shown once: the next launch goes straight on, whether or not the player accepts now.
    engine::PlayerPrefs::SetInt("Consent", 1);
  }
}

void LoadSplash::MainMenu() {
  // Start comes through here as well, so the panel is not left up during the wait on later
  // launches.
  if (engine::GameObject* panel = consent.Get()) panel->SetActive(false);
  Invoke("NextScene", 4);
}

void LoadSplash::NextScene() { LoadSceneChecked(1, "LoadSplash"); }

void LoadSplash::PrivacyPolicy() { OpenLink(privacyUrl, "LoadSplash"); }
