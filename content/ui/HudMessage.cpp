#include "content/ui/HudMessage.h"

#include "content/ui/Widgets.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {
// In HUD units. Top: left of it the score column ends at 320, right of it the minimap starts
// 170 from the edge, above it the pause button ends at 142 and below it the corner place begins
// (at 215 on the shortest canvas). Corner: the KICK button with its pulse reaches 269 from the
// bottom, the minimap comes down to 212 from the top.
constexpr float kTopLeftEdge = 332, kTopRightEdge = 182, kTopY = 150, kTopHeight = 60;
constexpr float kCornerRight = 30, kCornerBottom = 270;
constexpr engine::Vector2 kCornerSize{440, 48};
constexpr float kThumb = 80, kThumbDp = 48;  // as the HUD's
}  // namespace

void ScaleLikeHud(engine::GameObject& canvas) {
  if (auto* c = canvas.GetComponent<engine::Canvas>()) {
    c->fitSafeArea = true;
    c->minUnitDp = kThumbDp / kThumb;
  }
}

engine::GameObject& HudMessage(const std::string& name, engine::GameObject& parent, HudPlace place, const std::string& text,
                       engine::Color color, bool active, int fontSize) {
  engine::Image& back = ui::Panel(name, parent, {}, {0, 0, 0, 0.7f});
  back.raycastTarget = false;
  engine::RectTransform& r = *back.GetComponent<engine::RectTransform>();
  if (place == HudPlace::Top) {
    // Stretched across: the place is as wide as the screen leaves it.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {(kTopLeftEdge - kTopRightEdge) / 2, -kTopY};
    r.sizeDelta = {-(kTopLeftEdge + kTopRightEdge), kTopHeight};
  } else {
    r.anchorMin = r.anchorMax = r.pivot = {1, 0};
    r.anchoredPosition = {-kCornerRight, kCornerBottom};
    r.sizeDelta = kCornerSize;
  }
  engine::Text& label = ui::Label("Text", back.gameObject(), {}, text,
                                  fontSize > 0 ? fontSize : place == HudPlace::Top ? 16 : 18, color,
                                  engine::TextAnchor::MiddleCenter, true);
  ui::Fill(label.gameObject(), 6);
  label.wrap = true;
  back.gameObject().SetActive(active);
  return back.gameObject();
}

IRON_CLASS(MessageSlot) {}

void MessageSlot::OnEnable() {
  for (const engine::Ref<engine::GameObject>& r : yieldsTo)
    if (const engine::GameObject* g = r.Get(); g && g->activeInHierarchy()) {
      gameObject().SetActive(false);
      return;
    }
  for (const engine::Ref<engine::GameObject>& r : replaces)
    if (engine::GameObject* g = r.Get(); g && g != &gameObject()) g->SetActive(false);
}

void OneMessageAtATime(const std::vector<engine::GameObject*>& messages,
                       const std::vector<engine::GameObject*>& results,
                       const std::vector<engine::GameObject*>& alongside) {
  auto slotOf = [](engine::GameObject& g) -> MessageSlot& {
    auto* slot = g.GetComponent<MessageSlot>();
    return slot ? *slot : g.AddComponent<MessageSlot>();
  };
  for (engine::GameObject* m : messages) {
    if (!m) continue;
    MessageSlot& slot = slotOf(*m);
    for (engine::GameObject* other : messages)
      if (other && other != m) slot.replaces.emplace_back(other);
  }
  for (const auto* group : {&messages, &alongside})
    for (engine::GameObject* m : *group) {
      if (!m) continue;
      for (engine::GameObject* r : results)
        if (r) slotOf(*m).yieldsTo.emplace_back(r);
      for (engine::GameObject* r : results)
        if (r) slotOf(*r).replaces.emplace_back(m);
    }
}

}  // namespace content
