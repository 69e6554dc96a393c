#include "game/ads/ADManager.h"

#include "engine/log/Log.h"

engine::Ref<ADManager> ADManager::instance;

IRON_CLASS(ADManager) {
  c.Op("ShowInterstitial", &ADManager::ShowInterstitial);
  c.Field("interstitialRequests", &ADManager::interstitialRequests);
}

void ADManager::Awake() { instance = this; }

void ADManager::ShowInterstitial() {
  ++interstitialRequests;
  engine::log::Info("ADManager: full-screen advert requested (", interstitialRequests, ")");
}
