// The UI of one engine context: lays out every enabled canvas on the screen, draws it through the
// Screen's draw list after the 3D view, and hands pointers (mouse and fingers) to the controls.
// Layout and hit tests need no window: headless runs use the Screen's 1280 x 720.
//
// Pointers, in the input step of each frame: a press goes to the top-most interactable control
// under it (canvases by sorting order, then hierarchy order: later drawn is on top). An image
// with raycastTarget blocks what lies under it, and a press on an image or label inside a control
// goes to that control. Letting go over the control it went down on clicks it; a pointer that
// slides off a button releases it without a click. While fingers touch the screen the mouse
// (which the window emulates from the first finger) is ignored.
//
// Coordinates: pointer positions are pixels from the bottom-left corner, as Input reports them;
// screen quads are pixels from the top-left corner, as they are drawn.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class Canvas;
class DrawList2D;
class GameObject;
class RectTransform;
class Selectable;

struct UiHit {
  GameObject* object = nullptr;   // the top-most object that takes pointers there, if any
  Selectable* control = nullptr;  // the interactable control a press there reaches, if any
};

class UiSystem : public EngineSystem {
 public:
  static constexpr int kDrawOrder = 0;

  UiSystem();
  static UiSystem& Current();

  // The part of the screen free of notches and rounded corners, pixels from the top-left;
  // width 0 (the default) means the whole screen. Canvases with fitSafeArea lay out inside it.
  void SetSafeArea(float x, float y, float w, float h);
  struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
  };
  // The safe area on a screen of width x height pixels: the one set, cut to the screen (a safe
  // area left over from a larger window), or the whole screen.
  PixelRect SafeAreaOn(int width, int height) const;

  // The display's density in dots per inch (160, one dp a pixel, until the window reports one);
  // anything no display has falls back on 160. Canvases with a minUnitDp scale by it.
  void SetDisplayDpi(float dpi);
  float displayDpi() const { return dpi_; }

  // The smallest touch target in dp (0, the default: a control takes pointers on its own
  // rectangle only). A control drawn smaller takes them on a box of at least this size about its
  // centre, moved inside the screen where it would cross the edge, so a small button stays a
  // thumb's target while it keeps its look. Negative and non-finite values count as 0.
  void SetMinTouchDp(float dp);
  float minTouchDp() const { return minTouchDp_; }
  // Where a press reaches `rect`'s control on the current Screen: its rectangle, grown to the
  // touch minimum; pixels from the top-left. None if the rectangle is not under an enabled canvas.
  std::optional<PixelRect> TouchArea(const RectTransform& rect) const;

  // Layout, for the current Screen size. None if the rectangle is not under an enabled canvas.
  std::optional<UiFrame> FrameOf(const RectTransform& rect) const;
  std::optional<UiQuad> ScreenQuad(const RectTransform& rect) const;
  // Where a pointer sits across the rectangle, 0 at its left edge .. 1 at its right, clamped.
  std::optional<float> FractionAcross(const RectTransform& rect, Vector2 pointerPosition) const;

  // The canvases drawn on the current Screen, back to front, each with its root frame.
  struct DrawnCanvas {
    Canvas* canvas;
    UiFrame frame;
  };
  std::vector<DrawnCanvas> DrawnCanvases() const;

  // What a press at a pointer position would reach.
  UiHit HitTest(Vector2 pointerPosition) const;
  bool IsOverUi(Vector2 pointerPosition) const { return HitTest(pointerPosition).object != nullptr; }

  // A finger put down at a pointer position and lifted at once, outside the input step (the
  // console's press): the same hit tests and hooks as a real tap, so whatever lies on top there
  // takes it. Returns the control it went down on, if any.
  Selectable* Tap(Vector2 pointerPosition);

  // Pointers held down this frame.
  std::vector<UiPointer> pointers() const;
  // The held pointers inside the rectangle, whatever lies on top (touch controls ask "is this
  // finger on me").
  std::vector<UiPointer> PointersOver(const RectTransform& rect) const;

  // Fills `list` with every canvas, back to front, for a screen of width x height pixels.
  void Draw(DrawList2D& list, int width, int height);

  void BeforeUpdate() override;
  void SceneUnloading() override;

  // Canvas and Selectable bookkeeping.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void ReleasePointersOf(Selectable& control);
  // Complains once per sprite name.
  void WarnUnknownSprite(const std::string& sprite);

 private:
  struct PointerState {
    UiPointer pointer;
    Ref<Selectable> target;
    bool seen = false;
  };
  struct Area {
    float x, y, w, h;
  };

  Area ScreenArea(const Canvas& canvas, int width, int height) const;
  std::vector<Canvas*> RootCanvases() const;
  Vector2 ToScreen(Vector2 pointerPosition) const;
  // The box a control's quad grows to under the touch minimum, or none when the quad is as big.
  std::optional<PixelRect> GrownTouchBox(const UiQuad& quad) const;
  PointerState* FindPointer(int id);
  void Press(PointerState& p);
  void Move(PointerState& p, Vector2 position);
  void Release(PointerState& p, bool mayClick);
  void LetGo(PointerState& p, bool inside);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<PointerState> pointers_;
  Area safeArea_{0, 0, 0, 0};
  float dpi_ = 160;
  float minTouchDp_ = 0;
  std::unordered_set<std::string> warnedSprites_;
};

}  // namespace engine
