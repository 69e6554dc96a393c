// The fallback advertising SDK's stand-in: full-screen adverts and rewarded videos by placement
// and one banner, after Initialize with the game's id. A placement is ready once the settings'
// latency has passed since start-up or since its last advert closed, unless the settings say
// there is no fill or the network fails, and while no full-screen advert is up. Adverts are our
// house adverts (HouseAdvert.h).
#pragma once

#include <functional>
#include <string>

#include "packages/ads/HouseAdvert.h"

namespace packages::ads::fallback {

inline constexpr const char* kDefaultPlacement = "video";
inline constexpr const char* kRewardedPlacement = "rewardedVideo";

enum class ShowResult { Finished, Skipped, Failed };

struct Advertisement {
  static void Initialize(const std::string& gameId, bool testMode = false);
  static bool isInitialized();
  static const std::string& gameId();
  static bool IsReady(const std::string& placement = kDefaultPlacement);
  // Shows the placement's advert; the result arrives when it closes (Failed at once when the
  // placement is not ready).
  static void Show(const std::string& placement = kDefaultPlacement,
                   std::function<void(ShowResult)> onResult = {});
  static int shows();
  // Forgets the initialisation and what was shown (tests).
  static void Reset();
};

using BannerPosition = ScreenPosition;

struct BannerLoadOptions {
  std::function<void()> loadCallback;
  std::function<void(const std::string&)> errorCallback;
};
struct BannerOptions {
  std::function<void()> showCallback;
  std::function<void()> hideCallback;
};

struct Banner {
  static void SetPosition(BannerPosition position);
  // Loads the placement's banner; the callbacks run when the load ends.
  static void Load(const std::string& placement, BannerLoadOptions options = {});
  // Shows the loaded banner (one that is still loading shows when it arrives).
  static void Show(const std::string& placement, BannerOptions options = {});
  static void Hide(bool destroy = false);
  static bool isLoaded();
  static bool isShown();
};

}  // namespace packages::ads::fallback
