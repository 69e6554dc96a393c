/*
 * Keeps one advert manager alive across scene loads and shows interstitials, rewarded videos and
 * banners through it, with a second advert service beside the primary one. Start initializes the
 * fallback service, loads an interstitial and puts up the two top banners; after that, adverts
 * appear through the Show calls. An interstitial request goes through the frequency cap, then the
 * primary advert, then the fallback, and a shown primary one is replaced at once. A rewarded video
 * asks the fallback first, and a flag raised when the primary video plays makes Update load the
 * next one.
 */
#include "game/ads/ADManager.h"

#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/ads/FallbackBanner.h"
#include "packages/ads/AdSettings.h"
#include "packages/ads/FallbackAds.h"

namespace primary = packages::ads::primary;
namespace fallback = packages::ads::fallback;

engine::Ref<ADManager> ADManager::instance;
// Class-wide, unlike the other banner views: it outlives the manager that created it, until a hide
// call or ResetClassWide drops it.
std::shared_ptr<primary::BannerView> ADManager::NativeBanner;

// The registered names are plain strings, separate from the members: renaming a member in C++
// leaves its registered name as it was.
IRON_CLASS(ADManager) {
  c.Field("frequencyCap", &ADManager::frequencyCap);
  c.Field("advertInterval", &ADManager::advertInterval);
  c.Op("ShowInterstitial", &ADManager::ShowInterstitial);
  c.Op("ShowRewardedAd", &ADManager::ShowRewardedAd);
  c.Op("ShowFallbackInterstitial", &ADManager::ShowFallbackInterstitial);
  c.Op("RequestInterstitial1", &ADManager::RequestInterstitial1);
  c.Op("RequestVideo", &ADManager::RequestVideo);
  c.Op("ShowBannerTop_Left", &ADManager::ShowBannerTop_Left);
  c.Op("ShowBannerTop_Right", &ADManager::ShowBannerTop_Right);
  c.Op("ShowSmartBanner", &ADManager::ShowSmartBanner);
  c.Op("ShowNativeBanner", &ADManager::ShowNativeBanner);
  c.Op("HideBannerTop_Left", &ADManager::HideBannerTop_Left);
  c.Op("HideBannerTop_Right", &ADManager::HideBannerTop_Right);
  c.Op("HideSamrtBanner", &ADManager::HideSamrtBanner);
  c.Op("HideNative_Banner", &ADManager::HideNative_Banner);
  c.Op("DestroyNative", &ADManager::DestroyNative);
  c.Op("ShowLargeBanner", &ADManager::ShowLargeBanner);
  c.Op("HideLargeBanner", &ADManager::HideLargeBanner);
  c.Op("ShowBottomBanner", &ADManager::ShowBottomBanner);
  c.Op("HideBottomBanner", &ADManager::HideBottomBanner);
  c.Field("enableTestAds", &ADManager::enableTestAds);
  c.Field("fallbackGameId", &ADManager::fallbackGameId);
  c.Field("leftBannerId", &ADManager::leftBannerId);
  c.Field("rightBannerId", &ADManager::rightBannerId);
  c.Field("smartBannerId", &ADManager::smartBannerId);
  c.Field("intersitialId1", &ADManager::intersitialId1);
  c.Field("intersitialId2", &ADManager::intersitialId2);
  c.Field("videoId", &ADManager::videoId);
  c.Field("nativeId", &ADManager::nativeId);
  c.Field("showv", &ADManager::showv);
  c.Field("interstitialRequests", &ADManager::interstitialRequests);
}

// Clears the state that belongs to no single object, so that a new run does not start with the
// previous run's manager, native banner or advert counts.
void ADManager::ResetClassWide() {
  instance.Reset();
  NativeBanner.reset();
  fallback::Advertisement::Reset();
  primary::ResetStats();
  packages::ads::AdSettings::Reset();
}

void ADManager::RegisterClassWideValues() { packages::ads::AdSettings::RegisterConsoleValues(); }

// Callers reach the manager from their first run on, so it publishes itself on creation.
void ADManager::Awake() {
  if (!instance) instance = this;
}

// A duplicate leaves before it initializes or requests anything, so the first manager's adverts
// stay undisturbed. If `instance` has become empty since Awake, this manager takes it over.
void ADManager::Start() {
  if (instance && instance.Get() != this) return;  // the duplicate goes in its first frame
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  fallback::Advertisement::Initialize(fallbackGameId, enableTestAds);
  RequestInterstitial1();
  ShowBannerTop_Left();
  ShowBannerTop_Right();
}

void ADManager::Update() {
  // Only one manager per run: a second one removes itself, the first keeps `instance`.
  if (instance && instance.Get() != this) {
    engine::log::Warning("ADManager on '", gameObject().name(), "': another ad manager exists; removing this one");
    engine::Destroy(gameObject());
    return;
  }
  AdvertCap::NoteLevelStarted();
  // Waits until the shown video no longer counts as loaded, then requests one replacement. The
  // flag drops whether or not that load succeeds, so a failed load is not repeated every frame.
  if (showv && !(videoad && videoad->IsLoaded())) {
    RequestVideo();
    showv = false;
  }
}

void ADManager::OnDestroy() {
  // Only the holder clears the reference; a duplicate being destroyed must leave the first manager
  // reachable.
  if (instance.Get() == this) instance.Reset();
}

void ADManager::ShowInterstitial() {
  // Counted before the cap is asked, so refused calls are included in the number.
  interstitialRequests = packages::ads::CountUp(interstitialRequests);
  // Unscaled time keeps running while the game's time scale is zero, so a pause does not stretch
  // the interval between adverts.
  const float now = engine::Time::unscaledTime();
  if (frequencyCap) {
    if (const std::string why = cap_.Refusal(now, advertInterval); !why.empty()) {
      engine::log::Info("ADManager: no fill (frequency cap: ", why, ")");
      return;
    }
  }
  if (interstitial1 && interstitial1->IsLoaded()) {
    interstitial1->Show();
    // Noted even with frequencyCap off, so switching it on later takes earlier adverts into
    // account. The branch where nothing is ready notes nothing.
    cap_.Shown(now);
    engine::log::Info("ADManager: interstitial shown (", interstitial1->adUnitId(), ")");
    // Comes after the log line because it replaces `interstitial1`, whose unit id is printed
    // there.
    RequestInterstitial1();
  } else if (fallback::Advertisement::IsReady()) {
    fallback::Advertisement::Show();
    cap_.Shown(now);
    engine::log::Info("ADManager: fallback full-screen advert shown");
  } else {
    engine::log::Info("ADManager: no full-screen advert ready (request ", interstitialRequests, ")");
  }
}

// Stands outside the cap: it neither asks for permission nor notes the advert as shown.
void ADManager::ShowFallbackInterstitial() {
  if (fallback::Advertisement::IsReady()) fallback::Advertisement::Show();
}

// Tries the first unit, and the second if IsLoaded is false right after LoadAd. Both use the same
// slot, so ShowInterstitial need not know which one filled it.
void ADManager::RequestInterstitial1() {
  interstitial1 = std::make_shared<primary::InterstitialAd>(Unit(intersitialId1, intersitialTestId));
  interstitial1->LoadAd(primary::AdRequest{});
  if (interstitial1->IsLoaded()) return;
  RequestInterstitial2();
}

void ADManager::RequestInterstitial2() {
  interstitial1 = std::make_shared<primary::InterstitialAd>(Unit(intersitialId2, intersitialTestId));
  interstitial1->LoadAd(primary::AdRequest{});
}

void ADManager::RequestVideo() {
  videoad = std::make_shared<primary::RewardedAd>(Unit(videoId, rewardedVideoTestId));
  videoad->LoadAd(primary::AdRequest{});
}

void ADManager::ShowRewardedAd() {
  if (fallback::Advertisement::IsReady(fallback::kRewardedPlacement)) {
    // The result arrives through a callback that captures nothing, so it does not depend on this
    // manager still existing. Only a finished video pays: a Score of 1200 becomes 1700, while a
    // skipped or failed one leaves it at 1200.
    fallback::Advertisement::Show(fallback::kRewardedPlacement, [](fallback::ShowResult result) {
      switch (result) {
        case fallback::ShowResult::Finished: engine::PlayerPrefs::AddInt("Score", 500); break;
        case fallback::ShowResult::Skipped: engine::log::Info("The ad was skipped before reaching the end."); break;
        case fallback::ShowResult::Failed: engine::log::Error("The ad failed to be shown."); break;
      }
    });
  } else if (videoad && videoad->IsLoaded()) {
    videoad->Show();
    showv = true;
    // The primary video pays as it starts.
    engine::PlayerPrefs::AddInt("Score", 500);
  }
}

std::shared_ptr<primary::BannerView> ADManager::MakeTopBanner(const std::string& unit, primary::AdPosition position) {
  auto banner = std::make_shared<primary::BannerView>(unit, primary::AdSize::Banner(), position);
  // Set before LoadAd so that a failure during the load is caught too. The fallback banner is
  // looked up only at that moment, and without one in the scene nothing happens.
  banner->OnAdFailedToLoad = [](const std::string&) {
    if (FallbackBanner* f = engine::FindObjectOfType<FallbackBanner>()) f->ShowBannerAd();
  };
  banner->LoadAd(primary::AdRequest{});
  return banner;
}

void ADManager::ShowBannerTop_Left() {
  // The old view is destroyed before its replacement is loaded, so repeated calls do not stack
  // banners in the same corner.
  if (Top_LeftbannerView) Top_LeftbannerView->Destroy();
  Top_LeftbannerView = MakeTopBanner(Unit(leftBannerId, bannerTestId), primary::AdPosition::TopLeft);
}

void ADManager::ShowBannerTop_Right() {
  if (Top_RightbannerView) Top_RightbannerView->Destroy();
  Top_RightbannerView = MakeTopBanner(Unit(rightBannerId, bannerTestId), primary::AdPosition::TopRight);
}

// Built without MakeTopBanner, so a failed load here does not bring up the fallback banner.
void ADManager::ShowSmartBanner() {
  if (SmartbannerView) SmartbannerView->Destroy();
  SmartbannerView = std::make_shared<primary::BannerView>(Unit(smartBannerId, bannerTestId),
                                                          primary::AdSize::SmartBanner(), primary::AdPosition::Top);
  SmartbannerView->LoadAd(primary::AdRequest{});
}

void ADManager::ShowNativeBanner() {
  if (NativeBanner) NativeBanner->Destroy();
  NativeBanner = std::make_shared<primary::BannerView>(Unit(nativeId, nativeTestId), primary::AdSize::MediumRectangle(),
                                                       primary::AdPosition::BottomRight);
  NativeBanner->LoadAd(primary::AdRequest{});
}

// Hiding gives up the manager's view instead of keeping it for reuse: the matching Show call
// builds and loads a new one. Hiding when there is no view does nothing.
void ADManager::HideBannerTop_Left() { Top_LeftbannerView.reset(); }
void ADManager::HideBannerTop_Right() { Top_RightbannerView.reset(); }
void ADManager::HideSamrtBanner() { SmartbannerView.reset(); }
void ADManager::HideNative_Banner() { NativeBanner.reset(); }
void ADManager::DestroyNative() { NativeBanner.reset(); }
