// Small builders for the screens' UI: placed rectangles, panels, labels and buttons, in canvas
// units of the 1280 x 720 reference screen. The look (colours, fonts) is shared by every scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

inline constexpr engine::Color kPanel{0.04f, 0.06f, 0.09f, 0.78f};
inline constexpr engine::Color kFrame{0.55f, 0.62f, 0.7f, 0.9f};
inline constexpr engine::Color kDim{0, 0, 0, 0.55f};
inline constexpr engine::Color kAccent{1.0f, 0.64f, 0.12f, 1};
inline constexpr engine::Color kBlue{0.14f, 0.45f, 0.85f, 1};
inline constexpr engine::Color kGreen{0.18f, 0.66f, 0.3f, 1};
inline constexpr engine::Color kRed{0.82f, 0.2f, 0.14f, 1};
inline constexpr engine::Color kGrey{0.3f, 0.34f, 0.4f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr const char* kBold = "DejaVuSans-Bold";
// Titles and headings: a tall condensed display face (Debian's fonts-bebas-neue).
inline constexpr const char* kDisplay = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
// Pictures on the buttons, by code point (Debian's fonts-materialdesignicons-webfont).
inline constexpr const char* kIcons =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";
// Corner rounding of panels and buttons, in canvas units.
inline constexpr float kPanelCorner = 14;
inline constexpr float kButtonCorner = 12;

// Where a rectangle sits: anchored (and pivoted) at a fraction of its parent, offset, sized.
struct Box {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 position{0, 0};
  engine::Vector2 size{100, 100};
};

// A screen-space canvas of the 1280 x 720 reference resolution.
engine::GameObject& MakeCanvas(const std::string& name, engine::Transform* parent = nullptr,
                               int sortingOrder = 0);
// An empty node under `parent` that fills it (a group that is shown and hidden as one).
engine::GameObject& Group(const std::string& name, engine::GameObject& parent, bool active = true);
engine::RectTransform& Place(engine::GameObject& object, const Box& box);
// Fills the parent, less `inset` canvas units on every side.
engine::RectTransform& Fill(engine::GameObject& object, float inset = 0);
// A coloured rectangle.
engine::Image& Panel(const std::string& name, engine::GameObject& parent, const Box& box,
                     engine::Color color);
engine::Text& Label(const std::string& name, engine::GameObject& parent, const Box& box,
                    const std::string& text, int fontSize, engine::Color color = kWhite,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
// A heading in the display font, at kDisplayScale times `fontSize`: its capitals are short for
// its size, so it is set larger to stand as tall as the bold face's, up to the box's height (its
// line is one em tall).
inline constexpr float kDisplayScale = 1.2f;
engine::Text& Title(const std::string& name, engine::GameObject& parent, const Box& box, const std::string& text,
                    int fontSize, engine::Color color = kAccent,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A Panel with rounded corners (cards, banners, score boxes).
engine::Image& RoundPanel(const std::string& name, engine::GameObject& parent, const Box& box,
                          engine::Color color, float corner = kPanelCorner);
// UTF-8 of one code point (icon glyphs sit above the basic plane's letters).
std::string Utf8(uint32_t codepoint);
// A framed button's looks without its control: the frame takes the finger and `face` shows the
// pressed tint. The caller adds the control (the gamepad's touch buttons hold rather than click).
struct ButtonParts {
  engine::GameObject& frame;
  engine::Image& face;
};
ButtonParts MakeButtonParts(const std::string& name, engine::GameObject& parent, const Box& box,
                            const std::string& caption, engine::Color fill = kBlue, int fontSize = 26);
// A framed button with a bold caption; its handlers are bound by the caller.
engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, const Box& box,
                           const std::string& caption, engine::Color fill = kBlue, int fontSize = 26);

}  // namespace content::ui
