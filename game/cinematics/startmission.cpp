/*
 * Opens a level behind a briefing card and holds play until the mission is started. Start sets the
 * clock pause and the play hold, shows the dialog and launches a coroutine that fills in the story
 * picked by GlobalScripts::CurrLevelIndex. StartMission hides the dialog and releases both, so
 * anything else Start comes to hold needs its release there too.
 */
#include "game/cinematics/startmission.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "game/level/PlayHold.h"
#include "game/level/TimeController.h"
#include "game/progress/GlobalScripts.h"

// An entry's position is its CurrLevelIndex, so the order matters. Neighbouring literals join into
// one story and only a comma ends it: a lost comma would merge two stories and leave the last
// entry null.
const std::array<const char*, 10> startmission::kBriefings{
    "Terrorist organization made latest artificial Intelligence technology based weapons in their secret "
    "laboratory. They sent super robots to destroy the world peace. Destroy those robots.",
    "As you destroyed their powerful tanks enemy launched a most fragile and speedy weapon. Enemy Weaponized "
    "cars are coming with only aim. Destruction Shoot enemy cars.",
    "Enemy is failing in their evil plan. We located its secret lab where they made robots. From this lab we "
    "got information they are sending tanks. Fire missiles and destroy tanks.",
    "Terrorist started the airstrike against your peaceful city. Defend your city well. Tell the terrorist "
    "who "
    "is the more powerful. Destroy terrorist jets and helicopters.",
    "Now enemy is sending waves with combination of multiple weapons. Show your shooting skills and beat the "
    "enemy.",
    "Enemy Jets, Helicopters, Cars and Tanks are coming for you. Kill or be killed.",
    "Show your survival skills and beat this wave of enemy. Destroy terrorist weapons",
    "Face the threat and come out as a hero of the nation. Kill the all",
    "Now they have sent AI controlled Enemies. Can you stand against them? Or they fulfill terrorist desire "
    "of "
    "destruction. Kill that all enemies.",
    "Final wave of terrorist weapons is coming. Do what you are good at. Shoot and destroy all enemies.",
};

IRON_CLASS(startmission) {
  // Start launches the coroutine by this string, so the two must stay the same.
  c.Op("missionstart", &startmission::missionstart);
  c.Op("StartMission", &startmission::StartMission);
  c.Field("missionDialoge", &startmission::missionDialoge);
  c.Field("statementtxt", &startmission::statementtxt);
  c.Field("btnsound", &startmission::btnsound);
}

void startmission::ShowDialog(bool shown) {
  if (engine::GameObject* dialog = missionDialoge.Get())
    dialog->SetActive(shown);
  else
    engine::log::Warning("startmission on '", gameObject().name(), "': missionDialoge is not set");
}

void startmission::Start() {
  TimeController::isGamePaused = true;
  // The player reads the card; the robot stands still behind it.
  PlayHold::Set(PlayHold::By::Briefing, true);
  StartCoroutine("missionstart");
  ShowDialog(true);
}

engine::Sequence startmission::missionstart() {
  co_await engine::WaitSeconds(0);
  ShowDialog(true);
  const int32_t index = GlobalScripts::CurrLevelIndex;
  // Indexes 0 to 9 have a story; 10 or a negative value ends the coroutine here with the dialog up
  // and its text unchanged.
  if (index < 0 || index >= static_cast<int32_t>(kBriefings.size())) co_return;
  if (engine::Text* text = statementtxt.Get())
    text->SetText(kBriefings[static_cast<size_t>(index)]);
  else
    engine::log::Warning("startmission on '", gameObject().name(), "': statementtxt is not set");
}

void startmission::StartMission() {
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) {
    // An unset clip is skipped without a warning, and the mission starts whether or not a sound
    // plays.
    if (btnsound) source->PlayOneShot(btnsound);
  } else {
    engine::log::Warning("startmission on '", gameObject().name(), "': no AudioSource for btnsound");
  }
  ShowDialog(false);
  TimeController::isGamePaused = false;
  // Releases the Briefing reason alone, the one Start set; a hold under Advert is AdvertPause's to
  // end.
  PlayHold::Set(PlayHold::By::Briefing, false);
}
