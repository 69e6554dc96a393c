/*
 * Looks the claimed day up in the calendar, fills the reward panel and then writes the gain to
 * PlayerPrefs. The reward's unit decides the kind: "Robot" unlocks a robot, while other units with
 * an amount of at least 1 add to the coins. Panel, picture and text are each optional.
 */
#include "game/frontend/DailyRewardClaim.h"

#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/frontend/MenuController.h"

IRON_CLASS(DailyRewardClaim) {
  c.Op("OnClaimPrize", &DailyRewardClaim::OnClaimPrize);
  c.Field("calendar", &DailyRewardClaim::calendar);
}

void DailyRewardClaim::OnClaimPrize(int32_t day) {
  packages::dailyrewards::DailyRewards* rewards = calendar.Get();
  if (!rewards) {
    engine::log::Warning("DailyRewardClaim on '", gameObject().name(), "': no daily-rewards calendar; day ", day,
                         " not paid");
    return;
  }
  if (engine::GameObject* panel = rewards->rewardPanel.Get()) panel->SetActive(true);
  const packages::dailyrewards::Reward* reward = rewards->RewardOfDay(day);
  if (!reward) return;  // a day outside the calendar pays nothing (logged by the calendar)
  if (engine::Image* image = rewards->rewardImage.Get()) image->sprite = reward->image;
  engine::Text* text = rewards->rewardText.Get();
  // A reward without a countable amount is only announced by its unit; nothing is stored for it.
  if (reward->amount < 1) {
    if (text) text->SetText("You got " + reward->unit + "!");
    return;
  }
  if (text) text->SetText("You got " + std::to_string(reward->amount) + " " + reward->unit + "!");
  if (reward->unit == "Robot") {
    // One robot per claim, whatever the amount: the first one not yet owned.
    for (const char* key : {"Robo1", "Robo2", "Robo3"}) {
      // With Robo1 owned, the claim sets Robo2; with all three owned, the loop ends without a
      // change.
      if (engine::PlayerPrefs::GetInt(key) != 1) {
        engine::PlayerPrefs::SetInt(key, 1);
        break;
      }
    }
    return;
  }
  engine::PlayerPrefs::AddInt("Coins", reward->amount);
  // The menu rereads the stored balance, so this has to follow the addition.
  if (MenuController* menu = engine::FindObjectOfType<MenuController>()) menu->ShowCoins();
}
