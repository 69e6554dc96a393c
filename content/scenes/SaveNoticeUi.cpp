#include "content/scenes/SaveNoticeUi.h"

#include "content/ui/Widgets.h"
#include "engine/core/Template.h"
#include "game/progress/SaveNotice.h"

namespace content {

void EnsureSaveNotice() {
  if (SaveNotice::instance) return;
  using namespace engine;
  // Over every scene's own canvases, just below the top row of the HUD (score, clock, pause,
  // map), where no button of the game sits.
  GameObject& canvas = ui::MakeCanvas("SaveNoticeCanvas", nullptr, 100);
  auto& watcher = canvas.AddComponent<SaveNotice>();
  SaveNotice::instance = &watcher;  // before its Awake: the scene being built may ask again
  Image& panel = ui::Panel("SaveNotice", canvas, {{0.5f, 1}, {0, -96}, {640, 58}}, ui::kPanel);
  GameObject& p = panel.gameObject();
  ui::Panel("SaveNoticeBar", p, {{0, 0.5f}, {0, 0}, {8, 58}}, ui::kRed);
  watcher.message = &ui::Label("SaveNoticeText", p, {{0, 0.5f}, {22, 0}, {530, 50}}, "", 19, ui::kWhite,
                               TextAnchor::MiddleLeft);
  Button& close = ui::MakeButton("SaveNoticeDismiss", p, {{1, 0.5f}, {-8, 0}, {76, 42}}, "OK", ui::kGrey, 18);
  close.onClick.AddBinding(Ref<Component>(&watcher), "Dismiss");
  p.SetActive(false);
  watcher.notice = &p;
  DontDestroyOnLoad(canvas);
}

}  // namespace content
