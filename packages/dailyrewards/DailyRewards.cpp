#include "packages/dailyrewards/DailyRewards.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace packages::dailyrewards {

IRON_CLASS(DailyRewards) {
  c.Op("Open", &DailyRewards::Open);
  c.Op("Close", &DailyRewards::Close);
  c.Op("Claim", &DailyRewards::Claim);
}

int32_t LocalDay(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  // Days from the civil date (proleptic Gregorian), so the count follows the local calendar and
  // not the 24-hour blocks of the UTC clock.
  int y = local.tm_year + 1900;
  const int m = local.tm_mon + 1;
  const int d = local.tm_mday;
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int32_t DailyRewards::Today() {
  const int32_t day = dayClock ? dayClock() : LocalDay(std::time(nullptr));
  return day + dayShift;
}

int32_t DailyRewards::ClaimableDay() const {
  const auto days = static_cast<int32_t>(rewards.size());
  if (days == 0) return 0;
  const int32_t last = engine::PlayerPrefs::GetInt(kLastClaimDayKey);
  const int32_t streak = engine::PlayerPrefs::GetInt(kStreakKey);
  const int32_t today = Today();
  if (last == 0) return 1;           // never claimed
  if (today <= last) return 0;       // claimed today, or the clock went back before that claim
  if (today == last + 1) return streak >= 1 && streak < days ? streak + 1 : 1;
  return 1;                          // a day was missed: the streak starts again
}

const Reward* DailyRewards::RewardOfDay(int32_t day) const {
  if (day < 1 || day > static_cast<int32_t>(rewards.size())) {
    engine::log::Warning("DailyRewards on '", gameObject().name(), "': no reward for day ", day, " (the calendar has ",
                         rewards.size(), ")");
    return nullptr;
  }
  return &rewards[static_cast<size_t>(day - 1)];
}

void DailyRewards::Start() {
  if (rewards.empty()) engine::log::Warning("DailyRewards on '", gameObject().name(), "': the calendar is empty");
  Refresh();
}

void DailyRewards::Open() {
  if (engine::GameObject* p = calendarPanel.Get()) p->SetActive(true);
  Refresh();
}

void DailyRewards::Close() {
  if (engine::GameObject* p = calendarPanel.Get()) p->SetActive(false);
  if (engine::GameObject* p = rewardPanel.Get()) p->SetActive(false);
}

void DailyRewards::Claim() {
  const int32_t day = ClaimableDay();
  if (day == 0) {
    const int32_t last = engine::PlayerPrefs::GetInt(kLastClaimDayKey);
    if (Today() < last)
      engine::log::Info("DailyRewards: the clock is before the last claim; nothing to claim");
    else
      engine::log::Info("DailyRewards: today's reward is already claimed");
    Refresh();
    return;
  }
  // Recorded first: whatever happens in the handler, this day cannot be paid again.
  engine::PlayerPrefs::SetInt(kLastClaimDayKey, Today());
  engine::PlayerPrefs::SetInt(kStreakKey, day);
  engine::log::Info("DailyRewards: day ", day, " claimed");
  onClaimPrize.Invoke(gameObject().name(), day);
  Refresh();
}

void DailyRewards::Refresh() {
  const int32_t claimable = ClaimableDay();
  if (engine::Button* b = claimButton.Get()) b->SetInteractable(claimable > 0);
  if (engine::Text* t = statusText.Get())
    t->SetText(claimable > 0 ? "Day " + std::to_string(claimable) + " is ready!" : "Come back tomorrow!");
  // Claimed days of the running streak light up; the next one is what the claim pays.
  const int32_t streak = claimable > 0 ? claimable - 1 : engine::PlayerPrefs::GetInt(kStreakKey);
  for (size_t i = 0; i < dayMarks.size(); ++i) {
    if (engine::Image* mark = dayMarks[i].Get()) {
      const auto day = static_cast<int32_t>(i) + 1;
      mark->color = day <= streak ? engine::Color{0.18f, 0.66f, 0.3f, 1}
                    : day == claimable ? engine::Color{1.0f, 0.64f, 0.12f, 1}
                                       : engine::Color{0.3f, 0.34f, 0.4f, 1};
    }
  }
}

}  // namespace packages::dailyrewards
