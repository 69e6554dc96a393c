// Placeholder for the ad manager: for now it only publishes `instance` and counts the full-screen
// advert requests that reach it, so callers can already ask for adverts. The advertising SDKs, the
// banners and the rewarded videos come with the ad manager proper.
//   instance               the ad manager of the run, if one exists
//   interstitialRequests   full-screen adverts asked for so far
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class ADManager : public engine::Component {
  IRON_COMPONENT(ADManager, engine::Component)

 public:
  static engine::Ref<ADManager> instance;

  int32_t interstitialRequests = 0;

  void Awake() override;
  void ShowInterstitial();
};
