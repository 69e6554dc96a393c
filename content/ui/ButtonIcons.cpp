#include "content/ui/ButtonIcons.h"

#include <algorithm>
#include <string_view>

#include "content/ui/Widgets.h"
#include "engine/log/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

using engine::GameObject;

namespace {

// Debian 12's icon font (1.6.50) has no robot, fist or pistol: the Android robot head, the pointing
// hand and the gun sight read best in their places.
constexpr ButtonIcon kIconsOfHud[] = {
    {"AttackPunch", 0xF2C7, false},    // hand-pointing-right
    {"AttackKick", 0xF46E, false},     // run: a leg thrown out
    {"AttackSpecial", 0xF241, false},  // flash: the shoulder guns' burst
    {"RobotToCar", 0xF10B, false},     // car
    {"RobotToBike", 0xF37C, false},    // motorbike
    {"CarToRobot", 0xF032, false},     // android
    {"BikeToRobot", 0xF032, false},    // android
    {"CarWeapon", 0xF463, false},      // rocket
    {"BikeWeapon", 0xF1A3, false},     // crosshairs
    {"PauseButton", 0xF3E4, true},     // pause
};

GameObject* FindByName(engine::Transform& under, std::string_view name) {
  for (engine::Transform* child : under.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

void AddIcon(GameObject& button, const ButtonIcon& icon) {
  const auto* rect = button.GetComponent<engine::RectTransform>();
  const float height = rect ? rect->sizeDelta.y : 80;
  GameObject& g = GameObject::Create("Icon", &button.transform());
  engine::RectTransform& r = Fill(g, 4);
  auto& text = g.AddComponent<engine::Text>();
  text.font = kIcons;
  text.SetText(Utf8(icon.codepoint));
  text.richText = false;
  text.wrap = false;
  text.color = kWhite;
  text.alignment = engine::TextAnchor::MiddleCenter;
  auto* caption = button.transform().Find("Label");
  engine::Text* label = caption ? caption->gameObject().GetComponent<engine::Text>() : nullptr;
  if (icon.replacesCaption || !label) {
    text.fontSize = static_cast<int>(height * 0.6f);
    if (label) label->color.a = 0;  // still the button's text for whoever looks it up
    return;
  }
  // The icon over the upper part, the caption under it along the bottom edge.
  const int captionSize = label->fontSize;
  text.fontSize = std::max(24, static_cast<int>(std::min(height - captionSize - 20.0f, height * 0.5f)));
  r.sizeDelta = {-8, -8.0f - static_cast<float>(captionSize) - 4};
  r.anchoredPosition = {0, (static_cast<float>(captionSize) + 4) * 0.5f};
  label->alignment = engine::TextAnchor::LowerCenter;
}

}  // namespace

void AddButtonIcons(GameObject& canvas) {
  engine::Font* font = engine::FontLibrary::Current().Get(kIcons);
  if (!font || font->name() != kIcons) return;  // the fallback face has none of these glyphs
  for (const ButtonIcon& icon : kIconsOfHud)
    if (GameObject* button = FindByName(canvas.transform(), icon.button)) AddIcon(*button, icon);
}

}  // namespace content::ui
