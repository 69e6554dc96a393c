// The game's side of the daily rewards: the calendar calls OnClaimPrize with the claimed day and
// this pays it, coins or one more robot, and fills the calendar's reward panel.
//   calendar   the daily-rewards component whose records, panel, text and image it uses (authored)
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "packages/dailyrewards/DailyRewards.h"

class DailyRewardClaim : public engine::Component {
  IRON_COMPONENT(DailyRewardClaim, engine::Component)

 public:
  engine::Ref<packages::dailyrewards::DailyRewards> calendar;

  void OnClaimPrize(int32_t day);
};
