// The first-launch consent panel of the splash scene. The first launch shows it (and remembers
// that it did, in "Consent"); every later launch goes on to the main menu 4 seconds after the
// splash starts.
//   consent     the consent panel (authored)
//   privacyUrl  the privacy-policy page (a setting of the build)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LoadSplash : public engine::Component {
  IRON_COMPONENT(LoadSplash, engine::Component)

 public:
  engine::Ref<engine::GameObject> consent;
  std::string privacyUrl;

  void Start() override;
  void MainMenu();
  void NextScene();
  void PrivacyPolicy();
};
