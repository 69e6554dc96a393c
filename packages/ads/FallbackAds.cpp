/*
 * Simulates an ad SDK with timed full-screen placements and a single banner, all kept in one
 * static State. Initialize starts the clock for placements; Show hands an advert to HouseAdvert
 * and restarts that placement's wait when it closes. A banner load fixes its outcome at once but
 * reports it later, through a pump component on the banner's view that calls BannerArrived each
 * frame. Show and Hide record whether the banner is wanted, so they may be called while it is
 * still loading.
 */
#include "packages/ads/FallbackAds.h"

#include <limits>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "packages/ads/AdSettings.h"

namespace packages::ads::fallback {

namespace {

struct State {
  bool initialized = false;
  bool testMode = false;
  std::string gameId;
  std::map<std::string, double> readyAt;  // placement -> when its next advert is in
  int shows = 0;
  // The banner
  BannerPosition position = BannerPosition::BottomCenter;
  std::string bannerPlacement;
  bool bannerLoading = false;
  bool bannerWanted = false;
  double bannerReadyAt = 0;
  std::string bannerError;
  BannerLoadOptions load;
  BannerOptions options;
  engine::Ref<engine::GameObject> view;
};

State& state() {
  static State s;
  return s;
}

// A placement asked for the first time copies the start-up time stored by Initialize; from then on
// it has its own entry, which Show and the close callback change.
double ReadyAt(const std::string& placement) {
  State& s = state();
  auto it = s.readyAt.find(placement);
  if (it == s.readyAt.end()) it = s.readyAt.emplace(placement, s.readyAt[""]).first;
  return it->second;
}

void BannerArrived();

// The banner learns how its load ended every frame.
class FallbackBannerPump : public engine::Component {
  IRON_COMPONENT(FallbackBannerPump, engine::Component)

 public:
  void Update() override { BannerArrived(); }
};

IRON_CLASS(FallbackBannerPump) {}

void BannerArrived() {
  State& s = state();
  // Once a load has been reported the flag is down, so the pump's later calls end here and the
  // callbacks run once per load.
  if (!s.bannerLoading || engine::Time::unscaledTime() < s.bannerReadyAt) return;
  // Cleared before the callbacks and before Banner::Show, which returns early while the flag is
  // set.
  s.bannerLoading = false;
  if (!s.bannerError.empty()) {
    if (s.load.errorCallback) s.load.errorCallback(s.bannerError);
    return;
  }
  if (s.load.loadCallback) s.load.loadCallback();
  if (s.bannerWanted) Banner::Show(s.bannerPlacement, s.options);
}

}  // namespace

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
  State& s = state();
  if (gameId.empty()) engine::log::Info("ads: fallback SDK initialised without a game id");
  s.initialized = true;
  s.testMode = testMode;
  s.gameId = gameId;
  // Forgets the placements' own times, so after another Initialize they all wait for the new
  // start-up time.
  s.readyAt.clear();
  s.readyAt[""] = engine::Time::unscaledTime() + std::max(0.0f, AdSettings::fallback.loadSeconds);
}

bool Advertisement::isInitialized() { return state().initialized; }
const std::string& Advertisement::gameId() { return state().gameId; }
int Advertisement::shows() { return state().shows; }

// Reads the failure settings at the moment of the question, so switching noFill on makes a waiting
// placement unready at once. The initialisation check comes before ReadyAt, which relies on the
// time Initialize stored.
bool Advertisement::IsReady(const std::string& placement) {
  const State& s = state();
  // One full-screen advert at a time, whichever SDK shows it.
  if (!s.initialized || !LoadError(AdSettings::fallback).empty() || HouseAdvert::shownCount() > 0) return false;
  return engine::Time::unscaledTime() >= ReadyAt(placement);
}

void Advertisement::Show(const std::string& placement, std::function<void(ShowResult)> onResult) {
  if (!IsReady(placement)) {
    engine::log::Info("ads: fallback placement '", placement, "' is not ready");
    if (onResult) onResult(ShowResult::Failed);
    return;
  }
  State& s = state();
  s.shows = CountUp(s.shows);
  // Infinity keeps the placement unready for as long as its advert is up. The close callback
  // replaces it before reporting the result: closed at 20 with loadSeconds 1, it is ready at 21.
  s.readyAt[placement] = std::numeric_limits<double>::infinity();
  const bool rewarded = placement == kRewardedPlacement;
  const float seconds = rewarded ? AdSettings::fallback.videoSeconds : AdSettings::fallback.closeAfterSeconds;
  HouseAdvert::Show(rewarded ? "VIDEO AD" : "AD", NextHouseLine(), rewarded, seconds,
                    [placement, onResult](HouseAdvert::Result r) {
                      // The next advert of this placement loads once this one is closed.
                      state().readyAt[placement] =
                          engine::Time::unscaledTime() + std::max(0.0f, AdSettings::fallback.loadSeconds);
                      // HouseAdvert reports Skipped just for rewarded adverts, so a closed
                      // interstitial arrives here as Finished.
                      if (onResult)
                        onResult(r == HouseAdvert::Result::Finished ? ShowResult::Finished : ShowResult::Skipped);
                    });
}

void Advertisement::Reset() { state() = {}; }

void Banner::SetPosition(BannerPosition position) { state().position = position; }

void Banner::Load(const std::string& placement, BannerLoadOptions options) {
  State& s = state();
  s.bannerPlacement = placement;
  s.load = std::move(options);
  s.bannerLoading = true;
  s.bannerReadyAt = engine::Time::unscaledTime() + std::max(0.0f, AdSettings::fallback.loadSeconds);
  // The outcome is settled when the load starts; changing the settings during the wait does not
  // affect it.
  s.bannerError = s.initialized ? LoadError(AdSettings::fallback) : "SDK not initialised";
  // The view is built once and reused by later loads. Position and line are read just here, so
  // SetPosition has to come before the load that builds the view.
  if (!s.view) {
    engine::GameObject& view = MakeBannerView("FallbackBannerView", NextHouseLine(), 320, 50, s.position);
    view.AddComponent<FallbackBannerPump>();
    s.view = &view;
  }
  // With loadSeconds 0 the result arrives inside this call, without waiting for the pump.
  BannerArrived();
}

void Banner::Show(const std::string& placement, BannerOptions options) {
  State& s = state();
  // Noted before the early return below, so that BannerArrived can show a banner that was asked
  // for too soon.
  s.bannerWanted = true;
  s.options = std::move(options);
  if (s.bannerLoading || !s.bannerError.empty() || s.bannerPlacement != placement) return;
  if (engine::GameObject* v = s.view.Get()) {
    SetBannerShown(*v, true);
    if (s.options.showCallback) s.options.showCallback();
  }
}

void Banner::Hide(bool destroy) {
  State& s = state();
  // A load still running then arrives without being shown.
  s.bannerWanted = false;
  if (engine::GameObject* v = s.view.Get()) {
    SetBannerShown(*v, false);
    if (s.options.hideCallback) s.options.hideCallback();
    if (destroy) {
      engine::Destroy(*v);
      // Dropped at once, so the next Load builds a fresh view and isLoaded is false until then.
      s.view.Reset();
    }
  }
}

bool Banner::isLoaded() {
  const State& s = state();
  return s.view && !s.bannerLoading && s.bannerError.empty();
}

bool Banner::isShown() {
  engine::GameObject* v = state().view.Get();
  return v && BannerShown(*v);
}

}  // namespace packages::ads::fallback
