// Shows the fallback SDK's banner when a top banner of the primary SDK fails to load. It loads
// its placement when it first runs; the ad manager calls ShowBannerAd on a failure.
//   _adUnitId           the placement it loads and shows; empty: `_androidAdUnitId`
//   _androidAdUnitId, _iOsAdUnitId   the placements for the two phone platforms
//   _bannerPosition     where the banner sits (bottom centre unless authored otherwise)
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "packages/ads/FallbackAds.h"

class FallbackBanner : public engine::Component {
  IRON_COMPONENT(FallbackBanner, engine::Component)

 public:
  std::string _adUnitId;
  std::string _androidAdUnitId = "banner";
  std::string _iOsAdUnitId = "banner";
  packages::ads::fallback::BannerPosition _bannerPosition = packages::ads::fallback::BannerPosition::BottomCenter;

  void Start() override;
  void LoadBanner();
  void ShowBannerAd();
  void HideBannerAd();
};
