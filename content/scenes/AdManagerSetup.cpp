/*
 * Adds an ADManager to the given object, copies the built-in advert settings into it, and puts a
 * FallbackBanner beside it.
 */
#include "content/scenes/FrontEndSettings.h"
#include "content/scenes/Scenes.h"
#include "game/ads/ADManager.h"
#include "game/ads/FallbackBanner.h"

namespace content {

void ConfigureAdManager(engine::GameObject& object) {
  // The fields are filled after the component is added, so code running inside AddComponent still
  // sees its defaults.
  auto& ads = object.AddComponent<ADManager>();
  ads.enableTestAds = settings::kEnableTestAds;
  ads.fallbackGameId = settings::kFallbackGameId;
  ads.leftBannerId = settings::kLeftBannerId;
  ads.rightBannerId = settings::kRightBannerId;
  ads.smartBannerId = settings::kSmartBannerId;
  ads.intersitialId1 = settings::kInterstitialId1;
  ads.intersitialId2 = settings::kInterstitialId2;
  ads.videoId = settings::kVideoId;
  ads.nativeId = settings::kNativeId;
  ads.frequencyCap = settings::kAdvertFrequencyCap;
  ads.advertInterval = settings::kAdvertInterval;
  // The fallback banner stands in when a top banner cannot load; it lives beside the manager.
  auto& banner = object.AddComponent<FallbackBanner>();
  // Both platforms share one placement; giving them different ids means splitting this assignment.
  banner._androidAdUnitId = banner._iOsAdUnitId = settings::kFallbackBannerPlacement;
}

}  // namespace content
