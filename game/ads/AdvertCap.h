// The frequency cap real mediation puts on full-screen adverts: at most one per `interval`
// seconds of real time, none before the first level of a fresh install has started, and none
// while the player is in control of a form. A request the cap turns down is answered as "no
// fill", so the caller's own effect goes ahead exactly as with an empty inventory. Whether the
// cap is on and its interval are settings of the ad manager, beside the advert ids.
#pragma once

#include <limits>
#include <string>

inline constexpr const char* kFirstLevelStartedKey = "FirstLevelStarted";

class AdvertCap {
 public:
  // Why a full-screen advert may not be shown now ("" when it may); `now` and `interval` are
  // seconds of real time.
  std::string Refusal(float now, float interval) const;
  // An advert went on screen at `now`.
  void Shown(float now) { lastShown_ = now; }
  // Once a level has been set up, later launches are no longer a fresh install.
  static void NoteLevelStarted();
  // The player drives, walks or fights: a level is running and its controls are up.
  static bool PlayerInControl();

 private:
  float lastShown_ = -std::numeric_limits<float>::infinity();
};
