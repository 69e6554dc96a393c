/*
 * Drives one banner of the fallback SDK: Start settles the placement and loads it, and the show
 * and hide calls then act on the SDK's banner. Nothing here waits for the load, so ShowBannerAd
 * may run before it has finished.
 */
#include "game/ads/FallbackBanner.h"

#include "engine/log/Log.h"

namespace fallback = packages::ads::fallback;

IRON_CLASS(FallbackBanner) {
  c.Op("LoadBanner", &FallbackBanner::LoadBanner);
  c.Op("ShowBannerAd", &FallbackBanner::ShowBannerAd);
  c.Op("HideBannerAd", &FallbackBanner::HideBannerAd);
  c.Field("_adUnitId", &FallbackBanner::_adUnitId);
  c.Field("_androidAdUnitId", &FallbackBanner::_androidAdUnitId);
  c.Field("_iOsAdUnitId", &FallbackBanner::_iOsAdUnitId);
}

void FallbackBanner::Start() {
  // Nothing else sets the placement: the phone platform's authored one stands in for it.
  if (_adUnitId.empty()) _adUnitId = _androidAdUnitId;
  LoadBanner();
}

void FallbackBanner::LoadBanner() {
  // The position reaches the SDK only here; a later change of `_bannerPosition` takes another
  // LoadBanner.
  fallback::Banner::SetPosition(_bannerPosition);
  fallback::Banner::Load(_adUnitId, {[] {},
                                     [](const std::string& message) {
                                       // A failed load is logged and not retried.
                                       engine::log::Info("Banner Error: ", message);
                                     }});
}

void FallbackBanner::ShowBannerAd() { fallback::Banner::Show(_adUnitId, {[] {}, [] {}}); }

void FallbackBanner::HideBannerAd() { fallback::Banner::Hide(false); }
