#include "game/ads/AdvertPause.h"

#include "engine/time/Time.h"
#include "game/level/PlayHold.h"
#include "packages/ads/HouseAdvert.h"

IRON_CLASS(AdvertPause) {
  c.Field("holding", &AdvertPause::holding_);
  c.Field("timeScale", &AdvertPause::timeScale_);
}

void AdvertPause::Update() {
  // Runs at time scale 0 too, so it sees the advert go.
  const bool covered = packages::ads::HouseAdvert::shownCount() > 0;
  if (covered == holding_) return;
  holding_ = covered;
  if (covered) {
    timeScale_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
  } else {
    engine::Time::SetTimeScale(timeScale_);
  }
  PlayHold::Set(PlayHold::By::Advert, covered);
}

void AdvertPause::OnDisable() {
  // The scene is going (MENU or NEXT ask for an advert as they load): the next scene sets its own
  // time scale; only the hold is let go.
  if (!holding_) return;
  holding_ = false;
  PlayHold::Set(PlayHold::By::Advert, false);
}
