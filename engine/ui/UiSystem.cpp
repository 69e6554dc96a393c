#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/DisplayDensity.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
bool TakesPointers(const GameObject& g) {
  if (const Selectable* s = g.GetComponent<Selectable>(); s && s->enabled()) return true;
  if (const Image* i = g.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
  if (const Text* t = g.GetComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
  return false;
}

// The canvas at the top of `object`'s chain: the highest enabled canvas above or on it.
Canvas* RootCanvasOf(const GameObject& object) {
  // The walk does not stop at the first match: an enabled canvas further up overwrites the one
  // found before it, so the highest remains.
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}
}  // namespace

UiSystem::UiSystem() {
  Engine& e = Engine::Current();
  // Pointers are read after the input step has taken this frame's presses: make sure the input
  // system exists (and so runs) before this one.
  e.System<InputSystem>();
  // Looked up on every call, so the screen never holds on to a system that is gone.
  e.System<Screen>().AddProducer(
      [](DrawList2D& list, int width, int height) {
        if (Engine* current = Engine::TryCurrent())
          if (UiSystem* ui = current->FindSystem<UiSystem>()) ui->Draw(list, width, height);
      },
      kDrawOrder);
}

UiSystem& UiSystem::Current() { return Engine::Current().System<UiSystem>(); }

void UiSystem::SetSafeArea(float x, float y, float w, float h) { safeArea_ = {x, y, w, h}; }

UiSystem::PixelRect UiSystem::SafeAreaOn(int width, int height) const {
  const float sw = static_cast<float>(width), sh = static_cast<float>(height);
  const Area& s = safeArea_;
  // The negated comparisons catch NaN as well as zero and negative sizes, and the sum can be
  // finite only if the four values are.
  if (!(s.w > 0) || !(s.h > 0) || !std::isfinite(s.x + s.y + s.w + s.h)) return {0, 0, sw, sh};
  // The edges are clamped, not the size: {0, 100, 1200, 2000} on a 1080 x 1920 screen becomes {0,
  // 100, 1080, 1820}.
  const float x0 = std::clamp(s.x, 0.f, sw), y0 = std::clamp(s.y, 0.f, sh);
  const float x1 = std::clamp(s.x + s.w, 0.f, sw), y1 = std::clamp(s.y + s.h, 0.f, sh);
  if (x1 - x0 < 1 || y1 - y0 < 1) return {0, 0, sw, sh};  // nothing of it on this screen
  return {x0, y0, x1 - x0, y1 - y0};
}

void UiSystem::SetDisplayDpi(float dpi) {
  if (!(dpi >= kLowestDpi && dpi <= kHighestDpi)) {
    log::Warning("UI: a display density of ", dpi, " dpi is not believable; using ", kBaselineDpi);
    dpi = kBaselineDpi;
  }
  dpi_ = dpi;
}

void UiSystem::SetMinTouchDp(float dp) { minTouchDp_ = std::isfinite(dp) && dp > 0 ? dp : 0; }

std::optional<UiSystem::PixelRect> UiSystem::GrownTouchBox(const UiQuad& quad) const {
  if (!(minTouchDp_ > 0)) return std::nullopt;
  const float side = minTouchDp_ * dpi_ / 160;
  const Vector2 lo = quad.Min(), hi = quad.Max();
  if (hi.x - lo.x >= side && hi.y - lo.y >= side) return std::nullopt;
  const Screen& screen = Engine::Current().System<Screen>();
  // Grown about the centre on each short side, then slid back onto the screen: a finger cannot
  // land past the edge, and the slide keeps the whole drawn control inside the box.
  auto grow = [&](float a, float b, float extent) {
    const float w = std::max(b - a, side);
    float from = (a + b - w) / 2;
    if (w <= extent) from = std::clamp(from, 0.f, extent - w);
    return std::pair{from, w};
  };
  const auto [x, w] = grow(lo.x, hi.x, static_cast<float>(screen.width));
  const auto [y, h] = grow(lo.y, hi.y, static_cast<float>(screen.height));
  return PixelRect{x, y, w, h};
}

std::optional<UiSystem::PixelRect> UiSystem::TouchArea(const RectTransform& rect) const {
  std::optional<UiQuad> quad = ScreenQuad(rect);
  if (!quad) return std::nullopt;
  if (std::optional<PixelRect> grown = GrownTouchBox(*quad)) return grown;
  const Vector2 lo = quad->Min(), size = quad->Size();
  return PixelRect{lo.x, lo.y, size.x, size.y};
}

void UiSystem::AddCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  for (const Ref<Canvas>& c : canvases_)
    if (c.Get() == &canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    if (!c || !c->isActiveAndEnabled() || c->destroyPending()) continue;
    if (RootCanvasOf(c->gameObject()) != c) continue;  // drawn inside its parent canvas
    roots.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep the order in which they were added. Drawing
  // and hit tests share this order.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

std::vector<UiSystem::DrawnCanvas> UiSystem::DrawnCanvases() const {
  const Screen& screen = Engine::Current().System<Screen>();
  std::vector<DrawnCanvas> out;
  for (Canvas* canvas : RootCanvases()) {
    const Area a = ScreenArea(*canvas, screen.width, screen.height);
    out.push_back({canvas, CanvasFrame(*canvas, a.x, a.y, a.w, a.h, dpi_)});
  }
  return out;
}

UiSystem::Area UiSystem::ScreenArea(const Canvas& canvas, int width, int height) const {
  if (canvas.fitSafeArea) {
    const PixelRect s = SafeAreaOn(width, height);
    return {s.x, s.y, s.w, s.h};
  }
  return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

Vector2 UiSystem::ToScreen(Vector2 p) const {
  return {p.x, static_cast<float>(Engine::Current().System<Screen>().height) - p.y};
}

// ---------------------------------------------------------------- layout queries

std::optional<UiFrame> UiSystem::FrameOf(const RectTransform& rect) const {
  const GameObject& object = rect.gameObject();
  Canvas* root = RootCanvasOf(object);
  if (!root) return std::nullopt;
  std::vector<const GameObject*> chain;  // below the canvas, top down
  for (const Transform* t = &object.transform(); t && &t->gameObject() != &root->gameObject();
       t = t->parent())
    chain.push_back(&t->gameObject());
  // The chain was collected from the object upwards, but a child's frame depends on its parent's,
  // so it is turned round before ChildFrame is applied.
  std::reverse(chain.begin(), chain.end());
  const Screen& screen = Engine::Current().System<Screen>();
  const Area a = ScreenArea(*root, screen.width, screen.height);
  UiFrame frame = CanvasFrame(*root, a.x, a.y, a.w, a.h, dpi_);
  for (const GameObject* g : chain)
    if (const RectTransform* r = g->GetComponent<RectTransform>()) frame = ChildFrame(frame, *r);
  return frame;
}

std::optional<UiQuad> UiSystem::ScreenQuad(const RectTransform& rect) const {
  std::optional<UiFrame> f = FrameOf(rect);
  if (!f) return std::nullopt;
  return f->Quad();
}

std::optional<float> UiSystem::FractionAcross(const RectTransform& rect, Vector2 pointerPosition) const {
  std::optional<UiFrame> f = FrameOf(rect);
  // There is no answer for a rectangle without width or a transform that cannot be inverted.
  // Otherwise, with min.x -50 and max.x 50, a local x of 25 gives 75 / 100 = 0.75.
  if (!f || !f->toScreen.Invertible() || !(f->max.x > f->min.x)) return std::nullopt;
  const Vector2 local = f->toScreen.Inverse(ToScreen(pointerPosition));
  return math::Clamp01((local.x - f->min.x) / (f->max.x - f->min.x));
}

namespace {
// The control a press on `object` goes to: the object's or the nearest one above it.
Selectable* ControlOf(GameObject* object) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (Selectable* s = t->gameObject().GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}
}  // namespace

UiHit UiSystem::HitTest(Vector2 pointerPosition) const {
  const Vector2 p = ToScreen(pointerPosition);
  const Screen& screen = Engine::Current().System<Screen>();
  // The top-most object drawn under the pointer, and the top-most control drawn below the touch
  // minimum whose grown box holds it, each with its place in the drawing order.
  GameObject* top = nullptr;
  GameObject* grown = nullptr;
  int order = 0, topOrder = -1, grownOrder = -1;
  for (Canvas* canvas : RootCanvases()) {
    const Area a = ScreenArea(*canvas, screen.width, screen.height);
    WalkUiTree(canvas->gameObject(), CanvasFrame(*canvas, a.x, a.y, a.w, a.h, dpi_),
               [&](GameObject& g, const UiFrame& frame) {
                 ++order;
                 if (!TakesPointers(g)) return;
                 const UiQuad quad = frame.Quad();
                 if (quad.Contains(p)) {
                   top = &g;
                   topOrder = order;
                   return;
                 }
                 if (const Selectable* s = g.GetComponent<Selectable>(); s && s->enabled())
                   if (std::optional<PixelRect> box = GrownTouchBox(quad))
                     if (p.x >= box->x && p.x < box->x + box->w && p.y >= box->y && p.y < box->y + box->h) {
                       grown = &g;
                       grownOrder = order;
                     }
               });
  }
  // A control drawn under the pointer keeps it; the ground around a small control is its own
  // unless something that blocks pointers is drawn over it.
  Selectable* control = ControlOf(top);
  if (grown && !control && grownOrder > topOrder) {
    top = grown;
    control = ControlOf(grown);
  }
  UiHit hit;
  hit.object = top;
  // A greyed-out control still takes the press, and does nothing with it.
  if (control && control->IsInteractable()) hit.control = control;
  return hit;
}

std::vector<UiPointer> UiSystem::pointers() const {
  std::vector<UiPointer> out;
  for (const PointerState& p : pointers_) out.push_back(p.pointer);
  return out;
}

std::vector<UiPointer> UiSystem::PointersOver(const RectTransform& rect) const {
  std::vector<UiPointer> out;
  std::optional<UiQuad> quad = ScreenQuad(rect);
  // FrameOf does not look at whether the object is active, so that is tested here.
  if (!quad || !rect.gameObject().activeInHierarchy()) return out;
  for (const PointerState& p : pointers_)
    if (quad->Contains(ToScreen(p.pointer.position))) out.push_back(p.pointer);
  return out;
}

// ---------------------------------------------------------------- drawing

void UiSystem::Draw(DrawList2D& list, int width, int height) {
  Engine& e = Engine::Current();
  // A new painter for each draw starts with no remembered image owners. Sharing it between the
  // canvases lets a control on one drive an image on another drawn later.
  UiPainter painter(list, e.System<TextureLibrary>(), e.System<FontLibrary>(), *this);
  for (Canvas* canvas : RootCanvases()) {
    const Area a = ScreenArea(*canvas, width, height);
    painter.Paint(canvas->gameObject(), CanvasFrame(*canvas, a.x, a.y, a.w, a.h, dpi_));
  }
}

void UiSystem::WarnUnknownSprite(const std::string& sprite) {
  if (warnedSprites_.insert(sprite).second)
    log::Warning("UI: no sprite named '", sprite, "'; drawing a plain rectangle");
}

// ---------------------------------------------------------------- pointers

UiSystem::PointerState* UiSystem::FindPointer(int id) {
  // The result points into pointers_ and holds only until an entry is added or erased.
  for (PointerState& p : pointers_)
    if (p.pointer.id == id) return &p;
  return nullptr;
}

// Ties the pointer to the control under it. Without one the target stays empty, and the pointer is
// followed without sending events. The count and the frame number are set before the handler runs,
// so OnPointerDown finds them up to date.
void UiSystem::Press(PointerState& p) {
  Selectable* control = HitTest(p.pointer.position).control;
  if (!control) return;
  p.target = control;
  ++control->pointers_;
  control->pressFrame_ = Engine::Current().clock().frameCount;
  const UiPointer pointer = p.pointer;
  Engine::Current().Guarded(*control, "OnPointerDown", [&] { control->OnPointerDown(pointer); });
}

void UiSystem::LetGo(PointerState& p, bool inside) {
  Selectable* control = p.target.Get();
  // Cleared before the handler runs, so if OnPointerUp leads to ReleasePointersOf, this pointer no
  // longer matches and is not released twice.
  p.target.Reset();
  if (!control) return;
  control->pointers_ = std::max(0, control->pointers_ - 1);
  control->releaseFrame_ = Engine::Current().clock().frameCount;
  const UiPointer pointer = p.pointer;
  Engine::Current().Guarded(*control, "OnPointerUp", [&] { control->OnPointerUp(pointer, inside); });
}

// Updates the position, then decides whether the hold goes on. A control that is no longer
// interactable is let go, and so is one that HitTest no longer returns, unless it keeps pointers
// that leave it. OnDrag runs only when the position changed.
void UiSystem::Move(PointerState& p, Vector2 position) {
  p.pointer.delta = position - p.pointer.position;
  p.pointer.position = position;
  Selectable* control = p.target.Get();
  if (!control) return;
  if (!control->IsInteractable()) {
    LetGo(p, false);
    return;
  }
  if (!control->KeepsPointerOutside() && HitTest(position).control != control) {
    LetGo(p, false);  // slid off: no click, even if it comes back
    return;
  }
  if (p.pointer.delta != Vector2(0, 0)) {
    const UiPointer pointer = p.pointer;
    Engine::Current().Guarded(*control, "OnDrag", [&] { control->OnDrag(pointer); });
  }
}

void UiSystem::Release(PointerState& p, bool mayClick) {
  Selectable* control = p.target.Get();
  if (!control) return;
  // Worked out before LetGo, because OnPointerUp may move, cover or disable the control.
  const bool inside = mayClick && control->IsInteractable() && HitTest(p.pointer.position).control == control;
  // OnPointerUp may destroy the control; the Ref is then empty and the click is dropped.
  Ref<Selectable> still(control);
  LetGo(p, inside);
  if (inside && still) {
    const UiPointer pointer = p.pointer;
    Engine::Current().Guarded(*control, "OnPointerClick", [&] { control->OnPointerClick(pointer); });
  }
}

Selectable* UiSystem::Tap(Vector2 pointerPosition) {
  // A finger id no touch screen hands out, so a tap never meets a finger that is really down.
  constexpr int kTapFinger = 1 << 20;
  // No finger lands beyond the screen's edge, whatever a control laid out there would say.
  const Screen& screen = Engine::Current().System<Screen>();
  if (!(pointerPosition.x >= 0 && pointerPosition.y >= 0 && pointerPosition.x < static_cast<float>(screen.width) &&
        pointerPosition.y < static_cast<float>(screen.height)))
    return nullptr;
  PointerState tap;
  tap.pointer = {kTapFinger, pointerPosition, pointerPosition, {0, 0}};
  Press(tap);
  Ref<Selectable> took = tap.target;
  Release(tap, true);
  return took.Get();
}

void UiSystem::ReleasePointersOf(Selectable& control) {
  for (PointerState& p : pointers_)
    if (p.target.Get() == &control) LetGo(p, false);
}

void UiSystem::BeforeUpdate() {
  InputSystem& in = Input::State();
  // Starts a mark and sweep: a pointer that neither the touches nor the mouse confirm in this
  // frame is let go and erased at the end.
  for (PointerState& p : pointers_) p.seen = false;

  // Fingers. A new pointer may move the others in memory: find them by id each time.
  const int touches = in.touchCount();
  for (int i = 0; i < touches; ++i) {
    const Touch t = in.GetTouch(i);
    PointerState* p = FindPointer(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      // The same finger id begins again while its old entry is still held: the old hold ends
      // without a click and the entry is reused.
      if (p) Release(*p, false);
      if (!p) {
        pointers_.push_back({});
        p = &pointers_.back();
      }
      p->pointer = {t.fingerId, t.position, t.position, {0, 0}};
      p->target.Reset();
      p->seen = true;
      Press(*p);
      continue;
    }
    if (!p) {  // down before the UI was watching: follow it, but it presses nothing
      // The final true marks the new entry as seen; without it the sweep below would erase it in
      // this same frame.
      if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
        pointers_.push_back({{t.fingerId, t.position, t.position, {0, 0}}, {}, true});
      continue;
    }
    p->seen = true;
    Move(*p, t.position);
    // Move may have run handlers, so the entry is looked up again. Clearing seen leaves the
    // removal to the sweep, and the vector is not shortened during the loop.
    if (PointerState* q = FindPointer(t.fingerId);
        q && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) {
      Release(*q, t.phase == TouchPhase::Ended);
      q->seen = false;  // gone
    }
  }

  // The mouse, unless fingers are down.
  const Vector3 m3 = in.mousePosition();
  const Vector2 mouse{m3.x, m3.y};
  PointerState* m = FindPointer(UiPointer::kMouse);
  // A mouse pointer starts only in the frame the button goes down, so a button that was already
  // held when the last finger lifted presses nothing.
  if (!m && in.GetMouseButtonDown(0) && touches == 0) {
    pointers_.push_back({{UiPointer::kMouse, mouse, mouse, {0, 0}}, {}, true});
    Press(pointers_.back());
  } else if (m) {
    m->seen = true;
    Move(*m, mouse);
    if (PointerState* q = FindPointer(UiPointer::kMouse); q && !in.GetMouseButton(0)) {
      // A click needs the button's release to be reported in this frame; a button that is merely
      // no longer held lets go without one.
      Release(*q, in.GetMouseButtonUp(0));
      q->seen = false;
    }
  }

  // Pointers that went away without a release (input reset) let go without a click.
  for (PointerState& p : pointers_)
    if (!p.seen) LetGo(p, false);
  // Erasing comes after LetGo, since an entry dropped while it still held a control would leave
  // that control's pointer count too high.
  std::erase_if(pointers_, [](const PointerState& p) { return !p.seen; });
}

void UiSystem::SceneUnloading() {
  // The controls are going; fingers still down press nothing new until lifted.
  for (PointerState& p : pointers_) LetGo(p, false);
}

}  // namespace engine
