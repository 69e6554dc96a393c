// A calendar of daily rewards by the player's local calendar day. One reward a day: the next day
// of the calendar is claimable once per local day; missing a day starts it again at day 1, and
// after its last day it starts over. A clock moved backwards pays nothing until the calendar day
// is past the last claim again. What was claimed is kept in the progress store, written before
// the game's claim handler pays, so a claim is never paid twice.
//   rewards        one record per day, day 1 first (authored)
//   rewardPanel, rewardText, rewardImage   the panel the claim handler fills (authored)
//   calendarPanel  the calendar the player opens (authored)
//   claimButton    claims today's reward; greyed out when there is none (authored, optional)
//   statusText     what the calendar says about today (authored, optional)
//   dayMarks       one image per day that lights up for claimed days (authored, optional)
//   onClaimPrize   the game's claim handler, called with the claimed day counted from 1
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace packages::dailyrewards {

struct Reward {
  std::string unit;     // what kind: "Coins", "Robot", ...
  int32_t amount = 0;
  std::string image;    // sprite name
};

inline constexpr const char* kLastClaimDayKey = "DailyRewardLastDay";
inline constexpr const char* kStreakKey = "DailyRewardStreak";

// Days since 1970-01-01 of the local calendar date of `t`.
int32_t LocalDay(std::time_t t);

class DailyRewards : public engine::Component {
  IRON_COMPONENT(DailyRewards, engine::Component)

 public:
  std::vector<Reward> rewards;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::GameObject> calendarPanel;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Text> statusText;
  std::vector<engine::Ref<engine::Image>> dayMarks;
  engine::UiEvent<int32_t> onClaimPrize;

  // Moves "today" by whole days (the console's way to play tomorrow); kept for the run.
  static inline int32_t dayShift = 0;
  // Tests: the local calendar day to use instead of the system clock's.
  static inline std::function<int32_t()> dayClock;

  // The local calendar day now, with dayShift applied.
  static int32_t Today();
  // The calendar day that can be claimed today, counted from 1; 0 when there is none.
  int32_t ClaimableDay() const;
  // The reward of a day counted from 1; null (with a warning) outside the calendar.
  const Reward* RewardOfDay(int32_t day) const;

  void Start() override;
  void Open();
  void Close();
  void Claim();
  void Refresh();
};

}  // namespace packages::dailyrewards
