// The one object through which the game asks for adverts. It comes with the splash scene,
// survives every scene load and is reached through `instance`. At start it shows the two top
// banners for the whole run and keeps one interstitial loading or loaded; full-screen requests
// try the primary SDK first, then the fallback SDK; rewarded videos pay 500 into "Score".
//   enableTestAds            use the SDKs' test units for every request
//   fallbackGameId           the fallback SDK's game id
//   leftBannerId, rightBannerId, smartBannerId   top-left, top-right and smart banner units
//   intersitialId1, intersitialId2               first and second interstitial units
//   videoId, nativeId        rewarded-video unit; medium-rectangle banner unit
//   frequencyCap             full-screen adverts go through the frequency cap (AdvertCap)
//   advertInterval           the cap's seconds of real time between two full-screen adverts
//   interstitialRequests     full-screen adverts asked for so far (saturates, never wraps)
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdvertCap.h"
#include "packages/ads/PrimaryAds.h"

class ADManager : public engine::Component {
  IRON_COMPONENT(ADManager, engine::Component)

 public:
  static engine::Ref<ADManager> instance;
  static std::shared_ptr<packages::ads::primary::BannerView> NativeBanner;

  bool enableTestAds = false;
  std::string fallbackGameId;
  std::string leftBannerId, rightBannerId, smartBannerId;
  std::string intersitialId1, intersitialId2;
  std::string videoId;
  std::string nativeId;
  std::string bannerTestId = packages::ads::primary::kTestBannerUnit;
  std::string nativeTestId = packages::ads::primary::kTestMediumRectangleUnit;
  std::string intersitialTestId = packages::ads::primary::kTestInterstitialUnit;
  std::string rewardedVideoTestId = packages::ads::primary::kTestRewardedUnit;

  std::shared_ptr<packages::ads::primary::BannerView> Top_LeftbannerView, Top_RightbannerView, SmartbannerView;
  std::shared_ptr<packages::ads::primary::InterstitialAd> interstitial1;
  std::shared_ptr<packages::ads::primary::RewardedAd> videoad;
  bool showv = false;

  bool frequencyCap = false;
  float advertInterval = 90;
  int32_t interstitialRequests = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowFallbackInterstitial();
  void RequestInterstitial1();
  void RequestInterstitial2();
  void RequestVideo();
  void ShowBannerTop_Left();
  void ShowBannerTop_Right();
  void ShowSmartBanner();
  void ShowNativeBanner();
  void HideBannerTop_Left();
  void HideBannerTop_Right();
  void HideSamrtBanner();
  void HideNative_Banner();
  void DestroyNative();
  // Offered to the scenes for large and bottom banners; they create nothing.
  void ShowLargeBanner() {}
  void HideLargeBanner() {}
  void ShowBottomBanner() {}
  void HideBottomBanner() {}

  // Put back to process start (tests): no manager, no native banner, both SDKs forgotten.
  static void ResetClassWide();
  // The SDK settings as class-wide values of the console.
  static void RegisterClassWideValues();

 private:
  AdvertCap cap_;

  std::shared_ptr<packages::ads::primary::BannerView> MakeTopBanner(const std::string& unit,
                                                                    packages::ads::primary::AdPosition position);
  const std::string& Unit(const std::string& id, const std::string& testId) const {
    return enableTestAds ? testId : id;
  }
};
