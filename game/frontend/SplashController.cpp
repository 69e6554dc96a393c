/*
 * Asks for the next scene in build order and then for an interstitial, which is skipped when there
 * is no ADManager instance.
 */
#include "game/frontend/SplashController.h"

#include "game/ads/ADManager.h"
#include "game/frontend/SceneChain.h"

IRON_CLASS(SplashController) { c.Op("accept", &SplashController::accept); }

void SplashController::accept() {
  LoadNextScene("SplashController");
  if (ADManager* ads = ADManager::instance.Get()) ads->ShowInterstitial();
}
