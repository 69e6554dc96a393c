// GamePlayController's form switching: a request hides the current form and plays the change on
// the transformation object where it stood; OnSpecificPlayer, called at the end of that sequence,
// shows the new form a little above the old spot with its controls.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/DamageManager.h"
#include "game/level/GamePlayController.h"
#include "game/level/TransformationHandler.h"
#include "game/player/RoboEffectsController.h"

namespace {

struct Change {
  const char* from;
  const char* to;
  int32_t playerIndex, animIndex, nextPlayer;
  int form;  // index into players of the new current form
};

// One row per change the form buttons offer.
constexpr std::array<Change, 4> kChanges{{
    {"Robot", "Car", 1, 1, 1, 1},
    {"Robot", "Bike", 0, 0, 0, 2},
    {"Car", "Robot", 3, 3, 3, 0},
    {"Bike", "Robot", 2, 1, 2, 0},
}};

bool KnownForm(const std::string& name) { return name == "Robot" || name == "Car" || name == "Bike"; }

}  // namespace

bool GamePlayController::RobotInAttack() {
  engine::GameObject* robot = players.empty() ? nullptr : players[0].Get();
  if (!robot) return false;
  const RoboEffectsController* attacks = robot->GetComponent<RoboEffectsController>();
  return attacks && attacks->inAttack;
}

void GamePlayController::Transformation(std::string nextPlayer) {
  if (nextPlayer == currentPlayerName) return;
  // The robot's flag counts whatever the form: no change of form while an attack runs.
  if (RobotInAttack()) return;
  // Nor while a change plays: the form it would leave is not where the change is, and the
  // change's end would place the wrong form.
  if (engine::GameObject* anim = transformAnim.Get(); anim && anim->activeSelf()) return;
  if (!KnownForm(nextPlayer)) {
    engine::log::Warning("GamePlayController on '", gameObject().name(), "': no form named '", nextPlayer,
                         "' (Robot, Car or Bike)");
    return;
  }
  const Change* row = nullptr;
  for (const Change& c : kChanges)
    if (currentPlayerName == c.from && nextPlayer == c.to) row = &c;
  if (!row) {
    // Car to bike and back: no control offers it, and no model plays it. The vehicle stays as it
    // is rather than vanishing into a change that brings the same form back.
    engine::log::Info("GamePlayController: no change from ", currentPlayerName, " to ", nextPlayer,
                      "; change to the robot first");
    return;
  }
  engine::GameObject* current = currentPlayer.Get();
  engine::GameObject* anim = transformAnim.Get();
  TransformationHandler* handler = anim ? anim->GetComponent<TransformationHandler>() : nullptr;
  if (!current || !handler) {
    engine::log::Warning("GamePlayController on '", gameObject().name(), "': cannot change form (",
                         !current ? "no current form" : "transformAnim has no TransformationHandler", ")");
    return;
  }
  previousPos = &current->transform();

  HidePlayer();

  handler->playerIndex = row->playerIndex;
  handler->animIndex = row->animIndex;
  handler->NextPlayer = row->nextPlayer;
  currentPlayerName = nextPlayer;
  currentPlayer = static_cast<size_t>(row->form) < players.size() ? players[row->form]
                                                                  : engine::Ref<engine::GameObject>();

  anim->transform().SetPosition(previousPos->position());
  anim->transform().SetRotation(previousPos->rotation());
  anim->SetActive(true);
}

void GamePlayController::OnSpecificPlayer() {
  if (engine::GameObject* anim = transformAnim.Get()) anim->SetActive(false);
  engine::GameObject* player = currentPlayer.Get();
  if (!player) {
    engine::log::Warning("GamePlayController on '", gameObject().name(), "': the new form '",
                         currentPlayerName, "' is not set");
    return;
  }
  if (engine::Transform* was = previousPos.Get()) {
    player->transform().SetPosition(was->position() + offset);
    player->transform().SetRotation(was->rotation());
  } else {
    engine::log::Warning("GamePlayController: the form left behind is gone; '", player->name(),
                         "' appears where it was");
  }
  // A vehicle parked at speed when it was last hidden must not shoot off from its new spot.
  if (engine::Rigidbody* body = player->GetComponent<engine::Rigidbody>(); body && !body->isKinematic) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  dm = DamageOf(*player);
  for (size_t i = 0; i < players.size() && i < formMaxHealth_.size(); ++i)
    if (players[i].Get() == player) maxHealth = formMaxHealth_[i];

  ShowControlles();

  for (size_t i = 0; i < players.size(); ++i) {
    if (players[i].Get() != player) continue;
    player->SetActive(true);
    if (i < playerCams.size())
      if (engine::GameObject* cam = playerCams[i].Get()) cam->SetActive(true);
  }
}
