/*
 * Reports a lost level, with this zone's cause, when a collider tagged Player enters. The dialogs
 * are looked up through the MainCamera tag at each such entry; without them only a warning is
 * logged.
 */
#include "game/level/MissionFail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/progress/GameDialogs.h"

IRON_CLASS(MissionFail) {}

void MissionFail::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  engine::log::Info("col");
  engine::GameObject* camera = engine::FindWithTag("MainCamera");
  GameDialogs* dialogs = camera ? camera->GetComponent<GameDialogs>() : nullptr;
  if (!dialogs) {
    engine::log::Warning("MissionFail on '", gameObject().name(),
                         "': no GameDialogs on the MainCamera object");
    return;
  }
  dialogs->Dia_Failed(cause);
}
