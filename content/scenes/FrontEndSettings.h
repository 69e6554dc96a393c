// Settings of the build for the front end: the three link addresses and the advert ids. The
// game reads no configuration file; these are the values it ships with.
#pragma once

namespace content::settings {

inline constexpr const char* kStorePage = "https://store.ironshift.example/app/ironshift";
inline constexpr const char* kStudioPage = "https://store.ironshift.example/developer/ironshift-studio";
inline constexpr const char* kPrivacyPage = "https://ironshift.example/privacy";

// Adverts. Test adverts stay on until the game has its own ad units.
inline constexpr bool kEnableTestAds = true;
inline constexpr const char* kFallbackGameId = "ironshift-game";
inline constexpr const char* kLeftBannerId = "ironshift/banner-top-left";
inline constexpr const char* kRightBannerId = "ironshift/banner-top-right";
inline constexpr const char* kSmartBannerId = "ironshift/banner-smart";
inline constexpr const char* kInterstitialId1 = "ironshift/interstitial-1";
inline constexpr const char* kInterstitialId2 = "ironshift/interstitial-2";
inline constexpr const char* kVideoId = "ironshift/rewarded";
inline constexpr const char* kNativeId = "ironshift/medium-rectangle";
inline constexpr const char* kFallbackBannerPlacement = "banner";
// Full-screen adverts at natural breaks only: at most one per interval (seconds of real time),
// none before a fresh install's first level, none while the player is in play.
inline constexpr bool kAdvertFrequencyCap = true;
inline constexpr float kAdvertInterval = 90;

}  // namespace content::settings
