// Small builders for UI fixtures: a canvas and rectangles placed by anchors, and where a pointer
// has to go to land on a rectangle.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

struct Place {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position{0, 0};
  engine::Vector2 size{100, 100};
};

inline engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
  engine::GameObject& g = engine::GameObject::Create(name);
  g.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return g;
}

inline engine::GameObject& MakeRect(const std::string& name, engine::GameObject& parent, const Place& p) {
  engine::GameObject& g = engine::GameObject::Create(name, &parent.transform());
  auto& r = g.AddComponent<engine::RectTransform>();
  r.anchorMin = p.anchorMin;
  r.anchorMax = p.anchorMax;
  r.pivot = p.pivot;
  r.anchoredPosition = p.position;
  r.sizeDelta = p.size;
  return g;
}

// A centred rectangle of `size` whose centre is `center` pixels from the screen's top-left.
inline Place At(engine::Vector2 center, engine::Vector2 size) {
  Place p;
  p.anchorMin = p.anchorMax = {0, 1};
  p.position = {center.x, -center.y};
  p.size = size;
  return p;
}

// The pointer position (bottom-left origin) at the centre of an object's rectangle.
inline engine::Vector2 PointerOn(engine::GameObject& g, engine::Vector2 offset = {0, 0}) {
  const auto* r = g.GetComponent<engine::RectTransform>();
  const engine::Vector2 c = engine::UiSystem::Current().ScreenQuad(*r)->Center() + offset;
  return {c.x, static_cast<float>(engine::Screen::Current().height) - c.y};
}

}  // namespace uitest
