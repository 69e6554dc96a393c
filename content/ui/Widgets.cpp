/*
 * Assembles UI objects in code. Apart from MakeCanvas, the builders set a rectangle through Place
 * or Fill, and those that draw then add their graphic. The larger ones rest on the smaller:
 * MakeButton adds a control to what MakeButtonParts builds, and that starts from a Panel.
 */
#include "content/ui/Widgets.h"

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

// The rectangle is set before the group is hidden, so it already fills its parent when it is first
// shown.
GameObject& Group(const std::string& name, GameObject& parent, bool active) {
  GameObject& g = GameObject::Create(name, &parent.transform());
  Fill(g);
  if (!active) g.SetActive(false);
  return g;
}

// With both anchors on one point, sizeDelta is the size itself. The pivot shares that point, so
// anchor {1, 0.5} with position {-20, 0} puts the right edge 20 units inside the parent's right
// edge.
engine::RectTransform& Place(GameObject& object, const Box& box) {
  auto* r = object.GetComponent<engine::RectTransform>();
  if (!r) r = &object.AddComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = box.anchor;
  r->pivot = box.anchor;
  r->anchoredPosition = box.position;
  r->sizeDelta = box.size;
  return *r;
}

// With the anchors at opposite corners, sizeDelta is added to the parent's size: an inset of 3 in
// a parent 200 wide gives 200 - 6 = 194, centred by the pivot. An existing RectTransform is reused
// and overwritten.
engine::RectTransform& Fill(GameObject& object, float inset) {
  auto* r = object.GetComponent<engine::RectTransform>();
  if (!r) r = &object.AddComponent<engine::RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 0.5f};
  r->anchoredPosition = {0, 0};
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

// Without `bold` the text keeps the font it was created with.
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

// The frame is the fill at 45% brightness and stays opaque whatever the fill's alpha.
ButtonParts MakeButtonParts(const std::string& name, GameObject& parent, const Box& box,
                            const std::string& caption, engine::Color fill, int fontSize) {
  // The outer image is the frame and takes the finger; the face inside shows the pressed tint.
  engine::Image& frame = Panel(name, parent, box, {fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f, 1});
  GameObject& button = frame.gameObject();
  GameObject& faceObject = GameObject::Create("Face", &button.transform());
  // Leaves a border of 3 units where the darker frame shows.
  Fill(faceObject, 3);
  auto& face = faceObject.AddComponent<engine::Image>();
  face.color = fill;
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

// The button sits on the frame object but tints the face, so the border keeps its colour while
// pressed.
engine::Button& MakeButton(const std::string& name, GameObject& parent, const Box& box,
                           const std::string& caption, engine::Color fill, int fontSize) {
  ButtonParts parts = MakeButtonParts(name, parent, box, caption, fill, fontSize);
  auto& b = parts.frame.AddComponent<engine::Button>();
  b.targetGraphic = &parts.face;
  return b;
}

}  // namespace content::ui
