/*
 * Simulates an ad SDK whose banners and full-screen adverts are separate handle objects. Both use
 * AdLoad, which settles a load's outcome at the start and reveals it once the latency has passed.
 * A banner reports through Poll, called by a pump on its view; a full-screen advert is handed to
 * HouseAdvert when shown. Loads and shows are counted in one static Stats.
 */
#include "packages/ads/PrimaryAds.h"

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "packages/ads/AdSettings.h"

namespace packages::ads::primary {

namespace {

bool IsTestUnit(std::string_view unit) { return unit.starts_with("primary-test/"); }

// Banners learn how their load ended every frame; the pump lives on each banner's own view.
class BannerPump : public engine::Component {
  IRON_COMPONENT(BannerPump, engine::Component)

 public:
  BannerView* owner = nullptr;  // cleared by the owner before it goes
  void Update() override {
    if (owner) owner->Poll();
  }
};

IRON_CLASS(BannerPump) {}

}  // namespace

Stats& stats() {
  static Stats s;
  return s;
}
void ResetStats() { stats() = {}; }

// Starting again replaces the earlier time and outcome. Settings changed during the wait count
// from the next Start on.
void AdLoad::Start(const std::string& unit) {
  started_ = true;
  const NetworkSettings& s = AdSettings::primary;
  readyAt_ = engine::Time::unscaledTime() + std::max(0.0f, s.loadSeconds);
  error_ = LoadError(s);
  if (!error_.empty() && IsTestUnit(unit)) error_ += " (test unit)";
  stats().loads = CountUp(stats().loads);
}

// While the latency runs, both this and HasFailed are false; afterwards exactly one of them is
// true.
bool AdLoad::IsLoaded() const {
  return started_ && error_.empty() && engine::Time::unscaledTime() >= readyAt_;
}

bool AdLoad::HasFailed() const {
  return started_ && !error_.empty() && engine::Time::unscaledTime() >= readyAt_;
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unit_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
  load_.Start(unit_);
  reported_ = false;
  if (!view_) {
    engine::GameObject& view = MakeBannerView("Banner " + unit_, NextHouseLine(), size_.width, size_.height,
                                              position_);
    // The pump holds a plain pointer to this handle, which is why Destroy has to clear it.
    view.AddComponent<BannerPump>().owner = this;
    view_ = &view;
  }
  // With no latency the result is reported before LoadAd returns.
  Poll();
}

void BannerView::Poll() {
  if (reported_ || !load_.started()) return;
  if (load_.IsLoaded()) {
    // Set before the callback, so a LoadAd made from inside it can clear the flag and have its own
    // result reported.
    reported_ = true;
    if (engine::GameObject* v = view_.Get(); v && !hidden_) SetBannerShown(*v, true);
    if (OnAdLoaded) OnAdLoaded();
  } else if (load_.HasFailed()) {
    reported_ = true;
    engine::log::Info("ads: banner '", unit_, "' failed to load: ", load_.error());
    if (OnAdFailedToLoad) OnAdFailedToLoad(load_.error());
  }
}

void BannerView::Show() {
  // Remembered even if the load is still running; Poll then shows the banner when it arrives.
  hidden_ = false;
  if (engine::GameObject* v = view_.Get(); v && load_.IsLoaded()) SetBannerShown(*v, true);
}

void BannerView::Hide() {
  hidden_ = true;
  if (engine::GameObject* v = view_.Get()) SetBannerShown(*v, false);
}

bool BannerView::visible() const {
  engine::GameObject* v = view_.Get();
  return v && BannerShown(*v);
}

void BannerView::Destroy() {
  if (engine::GameObject* v = view_.Get()) {
    // The banner strip's pump must not call back into a handle that is going away.
    if (auto* pump = v->GetComponent<BannerPump>()) pump->owner = nullptr;
    engine::Destroy(*v);
  }
  // Makes a second Destroy, such as the destructor's, do nothing, and lets a later LoadAd build a
  // new view.
  view_.Reset();
}

void FullScreenAd::LoadAd(const AdRequest&) { load_.Start(unit_); }

void FullScreenAd::Show() {
  if (!IsLoaded()) {
    engine::log::Warning("ads: ", rewarded_ ? "rewarded video '" : "interstitial '", unit_,
                         "' shown before it loaded; nothing shown");
    return;
  }
  shown_ = true;
  stats().shows = CountUp(stats().shows);
  stats().lastShownUnit = unit_;
  // The lambda gets a copy of the callback and not `this`, so closing the advert works even if
  // this handle is gone by then.
  auto closed = OnAdClosed;
  HouseAdvert::Show(rewarded_ ? "VIDEO AD" : "AD", NextHouseLine(), rewarded_,
                    rewarded_ ? AdSettings::primary.videoSeconds : AdSettings::primary.closeAfterSeconds,
                    [closed](HouseAdvert::Result) {
                      // Runs the same way for a skipped video as for a finished one; the result is
                      // not passed on.
                      if (closed) closed();
                    });
}

}  // namespace packages::ads::primary
