/*
 * Runs a garage around one index, counter, which picks the price, the ownership key and the skins
 * of the robot on show. Start takes it from the store, the paging buttons wrap it round, and
 * CarCheck then redraws price, buttons and skins to match. BuyRobot spends coins and sets the
 * ownership key, while RoboSelected stores the counter as the current robot. The subclasses decide
 * through advertOnSelect whether selecting also asks for an advert.
 */
#include "game/frontend/SelectionController.h"

#include <climits>

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/ads/ADManager.h"
#include "game/frontend/FrontendSupport.h"
#include "game/frontend/SnakeSelection.h"
#include "game/progress/Progress.h"

IRON_CLASS(RobotGarage) {
  c.Op("NextBtn", &RobotGarage::NextBtn);
  c.Op("PreviousBtn", &RobotGarage::PreviousBtn);
  c.Op("BuyRobot", &RobotGarage::BuyRobot);
  c.Op("RoboSelected", &RobotGarage::RoboSelected);
  c.Op("BackBt", &RobotGarage::BackBt);
  c.Op("CarCheck", &RobotGarage::CarCheck);
  c.Op("ChangeRoboTextures", &RobotGarage::ChangeRoboTextures);
  c.Op("textoff", &RobotGarage::textoff);
  c.Field("counter", &RobotGarage::counter);
  c.Field("buyBt", &RobotGarage::buyBt);
  c.Field("selectBt", &RobotGarage::selectBt);
  c.Field("LowCashText", &RobotGarage::LowCashText);
  c.Field("cash", &RobotGarage::cash);
  c.Field("CashRequired", &RobotGarage::CashRequired);
  c.Field("soundSource", &RobotGarage::soundSource);
}
IRON_CLASS(SelectionController) { c.Op("OnRoboClick", &SelectionController::OnRoboClick); }
IRON_CLASS(SnakeSelection) {}

using engine::PlayerPrefs;

namespace {
constexpr const char* kCurrentRobo = "CurrentRobo";
constexpr const char* kGestureShowed = "GestureShowed";
// Ownership keys of robots 1..3; robot 0 and robots past the keys need none.
constexpr const char* kOwnership[] = {nullptr, "Robo1", "Robo2", "Robo3"};
// Must equal the length of kOwnership, since indexes below it are used to read that table.
constexpr int32_t kKeyedRobots = 4;
}  // namespace

bool RobotGarage::Owned(int32_t robot) {
  // Robot 0 has to leave here because its table entry is null; robot 4 and up would read past the
  // table.
  if (robot < 1 || robot >= kKeyedRobots) return true;
  return PlayerPrefs::GetInt(kOwnership[robot]) == 1;
}

void RobotGarage::Start() {
  engine::Time::SetTimeScale(1);
  if (PlayerPrefs::GetInt(kGestureShowed) == 0) PlayerPrefs::SetInt(kGestureShowed, 1);
  counter = PlayerPrefs::GetInt(kCurrentRobo);
  // With no skins even 0 counts as outside; counter becomes 0 and CarCheck returns before using
  // it.
  if (counter < 0 || counter >= robots()) {
    // A damaged store must not index past the skins: show the default robot (the stored value
    // stays until the player selects one).
    engine::log::Warning(className(), " on '", gameObject().name(), "': CurrentRobo ", counter,
                         " is outside 0..", robots() - 1, "; showing robot 0");
    counter = 0;
  }
  frontend::ShowCoins(cash);
  CarCheck();
}

int32_t RobotGarage::PriceOf(int32_t robot) const {
  if (robot >= 0 && static_cast<size_t>(robot) < prices.size()) return prices[static_cast<size_t>(robot)];
  engine::log::Warning(className(), " on '", gameObject().name(), "': robot ", robot,
                       " has no price; it cannot be bought");
  // The largest int32_t stands in for a missing price, so the coins < price test in BuyRobot turns
  // down every smaller balance.
  return INT32_MAX;
}

// Brings the screen in line with counter and the ownership keys, so it has to run after a change
// to either.
void RobotGarage::CarCheck() {
  if (robots() == 0) return;
  engine::Text* price = CashRequired.Get();
  if (price) price->SetText(std::to_string(PriceOf(counter)));
  const bool owned = Owned(counter);
  if (engine::GameObject* b = buyBt.Get()) b->SetActive(!owned);
  if (engine::GameObject* s = selectBt.Get()) s->SetActive(owned);
  // Replaces the price written above. PriceOf has run by then, so a missing price is logged for an
  // owned robot too.
  if (owned && price) price->SetText("0");
  ChangeRoboTextures();
}

// Each material is painted on its own: an unset one is skipped silently, and a list too short for
// counter is logged and leaves the old texture on. With 4 robot skins and 3 car skins, counter 3
// repaints the robot but not the car.
void RobotGarage::ChangeRoboTextures() {
  const auto paint = [this](const engine::MaterialPtr& material, const std::vector<std::string>& skins,
                            const char* what) {
    if (!material) return;
    if (counter < 0 || static_cast<size_t>(counter) >= skins.size()) {
      engine::log::Warning(className(), " on '", gameObject().name(), "': no ", what, " skin ", counter);
      return;
    }
    material->SetMainTexture(skins[static_cast<size_t>(counter)]);
  };
  paint(roboMat, roboTextures, "robot");
  paint(carMat, carTextures, "car");
  paint(bikeMat, bikeTextures, "bike");
}

void RobotGarage::NextBtn() {
  frontend::Click(soundSource, clickSound);
  if (robots() == 0) return;
  counter += 1;
  // With 4 robots, stepping on from 3 gives 4, which wraps to 0.
  if (counter > robots() - 1) counter = 0;
  CarCheck();
}

void RobotGarage::PreviousBtn() {
  frontend::Click(soundSource, clickSound);
  if (robots() == 0) return;
  counter -= 1;
  // With 4 robots, stepping back from 0 gives -1, which wraps to 3. The early return for an empty
  // list keeps this from leaving counter at -1.
  if (counter < 0) counter = robots() - 1;
  CarCheck();
}

void RobotGarage::BuyRobot() {
  frontend::Click(soundSource, clickSound);
  if (robots() == 0) return;
  if (Owned(counter)) {
    // Only the buy button of a locked robot is ever shown; a stray call never charges twice.
    CarCheck();
    return;
  }
  const int32_t price = PriceOf(counter);
  const int32_t coins = PlayerPrefs::GetInt(progress::kCoins);
  // An exact balance is enough: 500 coins buy a robot priced 500 and leave 0.
  if (coins < price) {
    if (engine::GameObject* message = LowCashText.Get()) message->SetActive(true);
    // The call goes by name, so renaming textoff means changing this string and its registration
    // too.
    Invoke("textoff", 3);
    return;
  }
  PlayerPrefs::SetInt(progress::kCoins, coins - price);
  frontend::ShowCoins(cash);
  // The bounds keep the index inside the key table and off its null entry. CarCheck then reads the
  // key back and swaps the buy button for the select button.
  if (counter >= 1 && counter < kKeyedRobots) PlayerPrefs::SetInt(kOwnership[counter], 1);
  CarCheck();
}

void RobotGarage::textoff() {
  if (engine::GameObject* message = LowCashText.Get()) message->SetActive(false);
}

void RobotGarage::RoboSelected() {
  frontend::Click(soundSource, clickSound);
  // Paging and buying leave the stored robot alone; it is written here, before the load, so that
  // the next scene can read the new choice.
  PlayerPrefs::SetInt(kCurrentRobo, counter);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex + 1);
  if (advertOnSelect())
    if (ADManager* ads = ADManager::instance.Get()) ads->ShowInterstitial();
}

void RobotGarage::BackBt() {
  frontend::Click(soundSource, clickSound);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex - 1);
}

void SelectionController::OnRoboClick() {
  if (engine::AudioSource* s = soundSource.Get(); s && roboSounds) s->PlayOneShot(roboSounds);
}
