/*
 * Sets the gameplay scene up as the chosen level, then keeps its score, controls and armour bar
 * current. Awake publishes the instance; Start reads the per-level tables, places the starting
 * form, records each form's full armour and activates the level's objects, and only then shows the
 * controls or asks Transformation for a vehicle. Code that changes currentScore has to call
 * UpdateText, which redraws it and detects the win. Form switching shares currentPlayer, dm and
 * maxHealth with the code here, which is how the bar and controls follow the form. When the
 * controller is destroyed, the stored bullet variants move on by one.
 */
#include "game/level/GamePlayController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/ADManager.h"
#include "game/level/DamageManager.h"
#include "game/level/ForGetHealth.h"
#include "game/level/PlayHold.h"
#include "game/level/TimeController.h"
#include "game/progress/GameDialogs.h"
#include "game/progress/Progress.h"
#include "packages/charcontroller/ThirdPersonCamera.h"

engine::Ref<GamePlayController> GamePlayController::instance;

namespace {
// These index players, playerCams and formMaxHealth_, and are also the values currentPlayerIndex
// may hold. Start's range check needs them to run from kRobot to kBike without gaps.
constexpr int kRobot = 0;
constexpr int kCar = 1;
constexpr int kBike = 2;

// An index past the end gives an empty Ref, so a short list is treated like an unset entry instead
// of being read out of bounds.
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i] : engine::Ref<T>();
}

std::string Indexed(const char* name, size_t i) { return std::string(name) + "[" + std::to_string(i) + "]"; }
}  // namespace

IRON_CLASS(GamePlayController) {
  c.Op("UpdateText", &GamePlayController::UpdateText);
  c.Op("DestroySoundEffects", &GamePlayController::DestroySoundEffects);
  c.Op("PlayButtonSound", &GamePlayController::PlayButtonSound);
  c.Op("HideControlles", &GamePlayController::HideControlles);
  c.Op("HidePlayer", &GamePlayController::HidePlayer);
  c.Op("ShowControlles", &GamePlayController::ShowControlles);
  c.Op("skippp", &GamePlayController::skippp);
  c.Op("Transformation", &GamePlayController::Transformation);
  c.Op("OnSpecificPlayer", &GamePlayController::OnSpecificPlayer);
  c.Field("levels", &GamePlayController::levels);
  c.Field("players", &GamePlayController::players);
  c.Field("playerCams", &GamePlayController::playerCams);
  c.Field("playerUi", &GamePlayController::playerUi);
  c.Field("currentPlayer", &GamePlayController::currentPlayer);
  c.Field("currentPlayerIndex", &GamePlayController::currentPlayerIndex);
  c.Field("startingPoints", &GamePlayController::startingPoints);
  c.Field("transformAnim", &GamePlayController::transformAnim);
  c.Field("enemies", &GamePlayController::enemies);
  c.Field("Groundenemies", &GamePlayController::Groundenemies);
  c.Field("currentPlayerName", &GamePlayController::currentPlayerName);
  c.Field("otherControlles", &GamePlayController::otherControlles);
  c.Field("map", &GamePlayController::map);
  c.Field("healthBar", &GamePlayController::healthBar);
  c.Field("totalScore", &GamePlayController::totalScore);
  c.Field("currentScore", &GamePlayController::currentScore);
  c.Field("currentScoreText", &GamePlayController::currentScoreText);
  c.Field("totalScoreText", &GamePlayController::totalScoreText);
  c.Field("gameDialogsScript", &GamePlayController::gameDialogsScript);
  c.Field("prefsList", &GamePlayController::prefsList);
  c.Field("prefsCountList", &GamePlayController::prefsCountList);
  c.Field("previousPos", &GamePlayController::previousPos);
  c.Field("offset", &GamePlayController::offset);
  c.Field("dm", &GamePlayController::dm);
  c.Field("maxHealth", &GamePlayController::maxHealth);
  c.Field("soundSource", &GamePlayController::soundSource);
  c.Field("itemSound", &GamePlayController::itemSound);
  c.Field("buttonSound", &GamePlayController::buttonSound);
  c.Field("destroySounds", &GamePlayController::destroySounds);
  c.Field("cutscene", &GamePlayController::cutscene);
  c.Field("cf2panel", &GamePlayController::cf2panel);
  c.Field("n", &GamePlayController::n);
}

void GamePlayController::Awake() {
  instance = this;
  // A hold left over from the last scene (paused, then MENU) is not this level's.
  PlayHold::Reset();
}

// The index counts from 0 and the warning from 1, so index 2 is reported as level 3. The result
// points into the table itself and stays good only while that vector is not resized; callers must
// handle null.
template <class T>
const T* GamePlayController::LevelEntry(const std::vector<T>& table, const char* name, int index) {
  if (index >= 0 && static_cast<size_t>(index) < table.size()) return &table[index];
  engine::log::Warning("GamePlayController on '", gameObject().name(), "': ", name,
                       " has no entry for level ", index + 1);
  return nullptr;
}

// A missing object costs a warning, not the rest of the sequence; name serves only that message.
void GamePlayController::SetShown(const engine::Ref<engine::GameObject>& object, bool shown,
                                  const char* name) {
  if (engine::GameObject* g = object.Get()) {
    g->SetActive(shown);
    return;
  }
  engine::log::Warning("GamePlayController on '", gameObject().name(), "': ", name, " is not set");
}

// Null means the form has no ForGetHealth or its dm is unset; Update then leaves the bar as it
// was.
DamageManager* GamePlayController::DamageOf(engine::GameObject& form) {
  if (ForGetHealth* health = form.GetComponent<ForGetHealth>())
    if (DamageManager* damage = health->dm.Get()) return damage;
  engine::log::Warning("GamePlayController: form '", form.name(),
                       "' names no damage component (ForGetHealth.dm)");
  return nullptr;
}

void GamePlayController::Start() {
  const int slot = progress::LevelTableIndex("GamePlayController");

  if (slot == 0) {
    // Level 1 opens on its cut scene; skippp brings the robot and the gamepad back.
    SetShown(At(players, kRobot), false, "players[0]");
    SetShown(At(playerCams, kRobot), false, "playerCams[0]");
    SetShown(cutscene, true, "cutscene");
    SetShown(cf2panel, false, "cf2panel");
    SetShown(Groundenemies, false, "Groundenemies");
  }

  // Reset before UpdateText below, which compares it with the target and would otherwise see a
  // leftover score as a win.
  currentScore = 0;
  int form = kRobot;
  if (const int32_t* start = LevelEntry(currentPlayerIndex, "currentPlayerIndex", slot)) {
    // A missing entry or a value such as 3 leaves form at kRobot, so form is a valid form number
    // from here on.
    if (*start >= kRobot && *start <= kBike) {
      form = *start;
    } else {
      engine::log::Warning("GamePlayController on '", gameObject().name(), "': start form ", *start,
                           " is not 0, 1 or 2; starting as the robot");
    }
  }
  // For a vehicle start this is already the vehicle, while currentPlayerName is left at its
  // default "Robot". The Transformation call at the end needs both: the name selects the row from
  // robot to vehicle, and the vehicle's transform says where the change plays.
  currentPlayer = At(players, form);

  if (const int32_t* target = LevelEntry(totalScore, "totalScore", slot))
    if (engine::Text* text = totalScoreText.Get()) text->SetText(std::to_string(*target));
  UpdateText();

  engine::GameObject* player = currentPlayer.Get();
  if (!player) {
    engine::log::Warning("GamePlayController on '", gameObject().name(), "': ", Indexed("players", form),
                         " is not set");
  } else if (const engine::Ref<engine::Transform>* start =
                 LevelEntry(startingPoints, "startingPoints", slot)) {
    // An unset start point leaves the form where the scene has it.
    if (engine::Transform* point = start->Get()) {
      player->transform().SetPosition(point->position());
      player->transform().SetRotation(point->rotation());
    }
  }

  // The character's follow camera opens looking along the start point's heading.
  if (slot >= 0 && static_cast<size_t>(slot) < startingPoints.size())
    for (const auto& cam : playerCams)
      if (engine::GameObject* c = cam.Get())
        if (auto* follow = c->GetComponentInChildren<packages::charcontroller::ThirdPersonCamera>(true))
          follow->startHeading = startingPoints[static_cast<size_t>(slot)];

  // Each form's full armour is what it holds as the level opens (the car's 400 is not the
  // robot's 100), so the bar can measure whichever form is out against its own.
  for (size_t i = 0; i < formMaxHealth_.size(); ++i) {
    engine::GameObject* f = At(players, i).Get();
    const ForGetHealth* health = f ? f->GetComponent<ForGetHealth>() : nullptr;
    const DamageManager* damage = health ? health->dm.Get() : nullptr;
    // 0 marks a form without a damage component. OnSpecificPlayer copies the entry into maxHealth,
    // and Update does not divide by a maximum of 0.
    formMaxHealth_[i] = damage ? static_cast<float>(damage->HP) : 0.0f;
  }
  dm = player ? DamageOf(*player) : nullptr;
  maxHealth = dm ? static_cast<float>(dm->HP) : 0.0f;
  if (packages::minimap::MinimapCanvas* minimap = map.Get())
    minimap->player = player ? &player->transform() : nullptr;

  // The level's objects wake with the clock held.
  TimeController::isGamePaused = true;
  if (const engine::Ref<engine::GameObject>* group = LevelEntry(levels, "levels", slot))
    SetShown(*group, true, "levels entry");
  SetShown(enemies, true, "enemies");
  // Cleared before the opening change or the controls begin, since the flag is meant to cover only
  // the activation above.
  TimeController::isGamePaused = false;

  // A level that starts in a vehicle opens with the robot's change into it, played where the
  // vehicle was put; the controls come with the vehicle at its end.
  if (form == kCar)
    Transformation("Car");
  else if (form == kBike)
    Transformation("Bike");
  else
    ShowControlles();
}

// A car with 300 of 400 left fills 0.75 of the bar, where dividing by the robot's 100 would give
// 3.
void GamePlayController::Update() {
  // The bar measures the form that is out against that form's own maximum (maxHealth follows
  // the form, see OnSpecificPlayer).
  if (engine::Image* bar = healthBar.Get())
    if (DamageManager* damage = dm.Get(); damage && maxHealth > 0)
      bar->SetFillAmount(static_cast<float>(damage->HP) / maxHealth);
}

void GamePlayController::OnDestroy() { RotateBulletVariants(); }

// prefsList and prefsCountList are parallel: entry i of one belongs to entry i of the other. A key
// listed twice moves on twice.
void GamePlayController::RotateBulletVariants() {
  for (size_t i = 0; i < prefsList.size(); ++i) {
    // Every later index would lack a count as well, so the loop ends here with one warning.
    if (i >= prefsCountList.size()) {
      engine::log::Warning("GamePlayController: no variant count for '", prefsList[i], "'");
      break;
    }
    const std::string& key = prefsList[i];
    const int32_t count = prefsCountList[i];
    int32_t variant = engine::PlayerPrefs::GetInt(key);
    // The stored number may not fit the present count: 7 with a count of 3 is read as 0, and 1 is
    // then written. With a count of 0 or less, 0 is written back.
    if (variant < 0 || variant >= count) {
      if (variant != 0)
        engine::log::Warning("GamePlayController: '", key, "' holds ", variant, ", outside 0..", count - 1,
                             "; reading it as 0");
      variant = 0;
    }
    // With a count of 3 the stored value goes 0, 1, 2 and back to 0.
    engine::PlayerPrefs::SetInt(key, variant < count - 1 ? variant + 1 : 0);
  }
}

void GamePlayController::UpdateText() {
  if (engine::Text* text = currentScoreText.Get()) text->SetText(std::to_string(currentScore));
  const int slot = progress::LevelTableIndex("GamePlayController");
  const int32_t* target = LevelEntry(totalScore, "totalScore", slot);
  // Reaching the target exactly wins: with a target of 900, a score of 600 only redraws the text
  // and 900 opens the dialog. Without a table entry there is no target, so no win is reported.
  if (!target || currentScore < *target) return;
  if (GameDialogs* dialogs = gameDialogsScript.Get())
    dialogs->Dia_Success();
  else
    engine::log::Warning("GamePlayController on '", gameObject().name(), "': gameDialogsScript is not set");
}

void GamePlayController::PlayOnce(const engine::AudioClipPtr& clip, const char* what) {
  engine::AudioSource* source = soundSource.Get();
  if (!source) {
    engine::log::Warning("GamePlayController on '", gameObject().name(), "': no soundSource for ", what);
    return;
  }
  // An empty clip is skipped silently, unlike a missing source.
  if (clip) source->PlayOneShot(clip);
}

void GamePlayController::DestroySoundEffects() {
  // Needed before the draw: an empty list has no valid index for destroySounds[n].
  if (destroySounds.empty()) return;
  n = engine::Random::Range(0, static_cast<int>(destroySounds.size()));
  PlayOnce(destroySounds[n], "destroySounds");
}

void GamePlayController::PlayButtonSound() { PlayOnce(buttonSound, "buttonSound"); }

void GamePlayController::HideControlles() {
  // The string made by Indexed lives until SetShown returns, so SetShown must not keep the
  // pointer.
  for (size_t i = 0; i < playerUi.size(); ++i) SetShown(playerUi[i], false, Indexed("playerUi", i).c_str());
  for (size_t i = 0; i < otherControlles.size(); ++i)
    SetShown(otherControlles[i], false, Indexed("otherControlles", i).c_str());
  // The minimap is shrunk to nothing while its object stays active; ShowControlles has to restore
  // the scale.
  if (packages::minimap::MinimapCanvas* minimap = map.Get()) minimap->SetRectScale({0, 0, 0});
}

// Hides all forms and cameras, not just the current ones, so Transformation need not know which
// were out.
void GamePlayController::HidePlayer() {
  for (size_t i = 0; i < players.size(); ++i) SetShown(players[i], false, Indexed("players", i).c_str());
  for (size_t i = 0; i < playerCams.size(); ++i)
    SetShown(playerCams[i], false, Indexed("playerCams", i).c_str());
  HideControlles();
}

// Looks at each group's own active flag, not its parents', and leaves out the minimap.
bool GamePlayController::ControlsShown() const {
  for (const auto& list : {&playerUi, &otherControlles})
    for (const auto& g : *list)
      if (const engine::GameObject* o = g.Get(); o && o->activeSelf()) return true;
  return false;
}

// Only switches things on. After a change of form HideControlles must have run first, or the old
// form's controls would stay up beside the new ones.
void GamePlayController::ShowControlles() {
  engine::GameObject* player = currentPlayer.Get();
  // The null test matters: with no current form and an unset players[0] both sides would be null
  // and the robot's controls would appear.
  if (player && player == At(players, kRobot).Get()) {
    SetShown(At(playerUi, 0), true, "playerUi[0]");
  } else if (player && player == At(players, kCar).Get()) {
    SetShown(At(playerUi, 1), true, "playerUi[1]");
    SetShown(At(playerUi, 3), true, "playerUi[3]");
  } else if (player && player == At(players, kBike).Get()) {
    SetShown(At(playerUi, 2), true, "playerUi[2]");
  }
  for (size_t i = 0; i < otherControlles.size(); ++i)
    SetShown(otherControlles[i], true, Indexed("otherControlles", i).c_str());
  if (packages::minimap::MinimapCanvas* minimap = map.Get()) {
    minimap->SetRectScale({0.75f, 0.75f, 1});
    // Set again on each showing because the form may have changed since the last one.
    minimap->player = player ? &player->transform() : nullptr;
  }
  if (engine::GameObject* group = enemies.Get(); group && !group->activeSelf()) group->SetActive(true);
}

void GamePlayController::skippp() {
  // The cut scene ends once: its own end, SKIP and cutit's 30 s all call here, and a later call
  // would bring the robot back beside the car or bike and ask for a second advert mid-fight.
  if (cutSceneEnded_) return;
  // Set before the work below, so a call that comes back in from one of these steps returns at
  // once.
  cutSceneEnded_ = true;
  SetShown(cutscene, false, "cutscene");
  SetShown(cf2panel, true, "cf2panel");
  SetShown(At(players, kRobot), true, "players[0]");
  SetShown(At(playerCams, kRobot), true, "playerCams[0]");
  SetShown(Groundenemies, true, "Groundenemies");
  // Asked for last, when the scene is already restored, so a missing ADManager costs only the
  // advert.
  if (ADManager* ads = ADManager::instance.Get()) ads->ShowInterstitial();
}
