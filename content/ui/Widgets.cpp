/*
 * Builds UI objects in code: the builders create a GameObject under the given parent, size its
 * rectangle through Place or Fill, add the graphic and hand back a reference for further changes.
 * The richer ones stack on the simpler: Title restyles a Label, RoundPanel a Panel, and MakeButton
 * adds the control to what MakeButtonParts assembles. Utf8 stands apart and turns an icon's code
 * point into text that a label can take.
 */
#include "content/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace content::ui {

using engine::GameObject;

GameObject& MakeCanvas(const std::string& name, engine::Transform* parent, int sortingOrder) {
  GameObject& g = GameObject::Create(name, parent);
  auto& canvas = g.AddComponent<engine::Canvas>();
  canvas.referenceResolution = {1280, 720};
  canvas.sortingOrder = sortingOrder;
  return g;
}

GameObject& Group(const std::string& name, GameObject& parent, bool active) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  Fill(g);
  if (!active) g.SetActive(false);
  return g;
}

// Reuses the object's RectTransform if it has one, so it can be called again to move or resize.
// Both anchors are the same point, which makes sizeDelta the plain size. The pivot equals the
// anchor, so offsets run from the matching edge: anchor x 1 with position x -10 leaves the right
// edge 10 units inside the parent's.
engine::RectTransform& Place(GameObject& object, const Box& box) {
  auto* r = object.GetComponent<engine::RectTransform>();
  if (!r) r = &object.AddComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = box.anchor;
  r->pivot = box.anchor;
  r->anchoredPosition = box.position;
  r->sizeDelta = box.size;
  return *r;
}

engine::RectTransform& Fill(GameObject& object, float inset) {
  auto* r = object.GetComponent<engine::RectTransform>();
  if (!r) r = &object.AddComponent<engine::RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = {0, 0};
  // With the anchors stretched over the parent, sizeDelta is the difference from the parent's
  // size: inset 3 gives -6, and the centred pivot splits it into 3 units a side.
  r->sizeDelta = {-2 * inset, -2 * inset};
  return *r;
}

engine::Image& Panel(const std::string& name, GameObject& parent, const Box& box, engine::Color color) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  Place(g, box);
  auto& image = g.AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& Label(const std::string& name, GameObject& parent, const Box& box, const std::string& text,
                    int fontSize, engine::Color color, engine::TextAnchor alignment, bool bold) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  Place(g, box);
  auto& t = g.AddComponent<engine::Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  if (bold) t.font = kBold;
  return t;
}

engine::Text& Title(const std::string& name, GameObject& parent, const Box& box, const std::string& text,
                    int fontSize, engine::Color color, engine::TextAnchor alignment) {
  // Scaled size, capped by the box's height: fontSize 40 becomes 48, but only 44 in a box 44 units
  // tall.
  engine::Text& t =
      Label(name, parent, box, text,
            std::min(static_cast<int>(std::lround(fontSize * kDisplayScale)), static_cast<int>(box.size.y)), color,
            alignment);
  t.font = kDisplay;
  return t;
}

engine::Image& RoundPanel(const std::string& name, GameObject& parent, const Box& box, engine::Color color,
                          float corner) {
  engine::Image& image = Panel(name, parent, box, color);
  image.cornerRadius = corner;
  return image;
}

// Gives one to four bytes by range, and an empty string from 0x110000 up. For example 0xE9 becomes
// C3 A9.
std::string Utf8(uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    // 0xF0001 comes out as F3 B0 80 81.
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

ButtonParts MakeButtonParts(const std::string& name, GameObject& parent, const Box& box,
                            const std::string& caption, engine::Color fill, int fontSize) {
  // The outer image is the frame and takes the finger; the face inside shows the pressed tint.
  engine::Image& frame =
      RoundPanel(name, parent, box, {fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1}, kButtonCorner);
  GameObject& button = frame.gameObject();
  GameObject& faceObject = GameObject::Create("Face", &button.transform());
  Fill(faceObject, 3);
  auto& face = faceObject.AddComponent<engine::Image>();
  face.color = fill;
  face.cornerRadius = kButtonCorner - 3;  // follows the frame's curve inside its 3-unit rim
  // Leaves the finger to the frame, which carries the control.
  face.raycastTarget = false;
  GameObject& labelObject = GameObject::Create("Label", &button.transform());
  Fill(labelObject, 4);
  auto& label = labelObject.AddComponent<engine::Text>();
  label.SetText(caption);
  label.fontSize = fontSize;
  label.color = kWhite;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.font = kBold;
  return {button, face};
}

engine::Button& MakeButton(const std::string& name, GameObject& parent, const Box& box,
                           const std::string& caption, engine::Color fill, int fontSize) {
  ButtonParts parts = MakeButtonParts(name, parent, box, caption, fill, fontSize);
  auto& b = parts.frame.AddComponent<engine::Button>();
  // The member is itself a reference, so this is the address of the Image component and stays good
  // after `parts` goes out of scope.
  b.targetGraphic = &parts.face;
  return b;
}

}  // namespace content::ui
