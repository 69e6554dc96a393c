/*
 * Asks the store for its save problem on every update and opens the panel once for each new text.
 * A dismissed panel stays closed while the same problem lasts, because Dismiss leaves the
 * remembered text in place.
 */
#include "game/progress/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

IRON_CLASS(SaveNotice) {
  c.Op("Dismiss", &SaveNotice::Dismiss);
  c.Field("notice", &SaveNotice::notice);
  c.Field("message", &SaveNotice::message);
}

void SaveNotice::Awake() { instance = this; }

void SaveNotice::Update() {
  engine::GameObject* panel = notice.Get();
  if (!panel) return;
  const std::string problem = engine::Engine::Current().store().SaveProblem();
  if (problem.empty()) {
    // Saving again: whatever was held has reached the disk.
    if (panel->activeSelf()) panel->SetActive(false);
    // Forgetting the text lets the same problem open the panel again if it returns after a
    // recovery.
    shown.clear();
    return;
  }
  if (problem == shown) return;
  shown = problem;
  if (engine::Text* text = message.Get()) text->SetText("Progress cannot be saved: " + problem);
  panel->SetActive(true);
}

void SaveNotice::Dismiss() {
  if (engine::GameObject* panel = notice.Get()) panel->SetActive(false);
}
