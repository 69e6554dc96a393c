// The primary advertising SDK's stand-in: banners, interstitials and rewarded videos, each
// addressed by an ad unit id. A load finishes after the settings' latency (unscaled time) with
// an advert or an error; an advert shown is one of our house adverts (HouseAdvert.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "packages/ads/HouseAdvert.h"

namespace engine {
class GameObject;
}

namespace packages::ads::primary {

// The SDK's published test units (the build uses them while it has no units of its own).
inline constexpr const char* kTestBannerUnit = "primary-test/banner";
inline constexpr const char* kTestMediumRectangleUnit = "primary-test/medium-rectangle";
inline constexpr const char* kTestInterstitialUnit = "primary-test/interstitial";
inline constexpr const char* kTestRewardedUnit = "primary-test/rewarded";

struct AdSize {
  float width = 320;   // canvas units; 0 for the screen's full width
  float height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
  static AdSize SmartBanner() { return {0, 50}; }
};

using AdPosition = ScreenPosition;

struct AdRequest {};  // the default request: no targeting

// The state of one load.
class AdLoad {
 public:
  void Start(const std::string& unit);
  // Whether the load has ended with an advert, looked at now.
  bool IsLoaded() const;
  // Ended with an error (its message), looked at now.
  bool HasFailed() const;
  const std::string& error() const { return error_; }
  bool started() const { return started_; }

 private:
  bool started_ = false;
  double readyAt_ = 0;
  std::string error_;
};

class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Loading shows the banner as soon as it has an advert; a failure calls OnAdFailedToLoad once.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool IsLoaded() const { return load_.IsLoaded(); }
  bool visible() const;
  const std::string& adUnitId() const { return unit_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string&)> OnAdFailedToLoad;

  // Moves a pending load on; the SDK's pump calls it every frame.
  void Poll();

 private:
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  AdLoad load_;
  bool reported_ = false;
  bool hidden_ = false;
  engine::Ref<engine::GameObject> view_;
};

// An interstitial and a rewarded video load, show and close alike; they differ in the advert drawn.
class FullScreenAd {
 public:
  void LoadAd(const AdRequest& request);
  // Loaded, and no full-screen advert is up (one at a time; a loaded one waits its turn).
  bool IsLoaded() const { return !shown_ && load_.IsLoaded() && HouseAdvert::shownCount() == 0; }
  // Shows it if loaded; each advert shows once.
  void Show();
  const std::string& adUnitId() const { return unit_; }
  std::function<void()> OnAdClosed;

 protected:
  FullScreenAd(std::string adUnitId, bool rewarded) : unit_(std::move(adUnitId)), rewarded_(rewarded) {}

 private:
  std::string unit_;
  bool rewarded_;
  AdLoad load_;
  bool shown_ = false;
};

class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), false) {}
};

class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId), true) {}
};

// What the SDK has been asked, for the game's tests and the console (counters saturate).
struct Stats {
  int loads = 0;
  int shows = 0;
  std::string lastShownUnit;
};
Stats& stats();
void ResetStats();

}  // namespace packages::ads::primary
