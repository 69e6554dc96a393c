/*
 * Turns input that arrives at any moment into one fixed picture per frame. Key, button and touch
 * calls only queue events; BeforeUpdate clears the last frame's edges, plays the queue through
 * Apply, then samples the pointer's movement and eases the keyboard axes. The getters read that
 * result and change nothing. Axis values, the pointer position and Reset skip the queue and act at
 * once. The easing runs after the queue, so a key pressed this frame already moves its axis.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// The cast to unsigned char is needed because std::tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// With a step of 0.06, turning from 0.8 toward -1 gives -0.06 at once, while letting go (target 0)
// eases from 0.8 to 0.74.
float MoveAxis(float current, float target, float maxStep) {
  // Turning to the other side starts from the middle, as a key pad feels snappier that way.
  if (target != 0 && current != 0 && (target > 0) != (current > 0)) current = 0;
  return math::MoveTowards(current, target, maxStep);
}
}  // namespace

void InputSystem::InjectKey(std::string_view key, bool down) {
  std::string name = Lower(key);
  if (name.empty()) {
    log::Warning("Input: a key needs a name");
    return;
  }
  pending_.push_back({Kind::Key, std::move(name), down});
}

// Apply indexes mouseButtons_ without a check of its own, so a bad number has to be stopped here.
void InputSystem::InjectMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) {
    log::Warning("Input: no pointer button ", button);
    return;
  }
  // The "#" keeps button 0 apart from the key "0" when BeforeUpdate counts changes by name.
  pending_.push_back({Kind::Mouse, "#" + std::to_string(button), down, button});
}

void InputSystem::SetAxis(std::string_view axis, float value) {
  // NaN survives addition, so it would spoil the keys' share of the axis too.
  if (std::isnan(value)) value = 0;
  auto it = axes_.find(axis);
  if (it == axes_.end())
    axes_.emplace(std::string(axis), value);
  else
    it->second = value;
}

void InputSystem::BeginTouch(int fingerId, Vector2 position) {
  pending_.push_back({Kind::TouchBegin, "@" + std::to_string(fingerId), true, fingerId, position});
}
void InputSystem::MoveTouch(int fingerId, Vector2 position) {
  pending_.push_back({Kind::TouchMove, "@" + std::to_string(fingerId), true, fingerId, position});
}
// Carries no position: the touch ends where its last move left it, so a final position must be
// queued as a move first.
void InputSystem::EndTouch(int fingerId) {
  pending_.push_back({Kind::TouchEnd, "@" + std::to_string(fingerId), false, fingerId});
}
void InputSystem::CancelTouch(int fingerId) {
  pending_.push_back({Kind::TouchCancel, "@" + std::to_string(fingerId), false, fingerId});
}

void InputSystem::SetMouseSensitivity(float scale) {
  // Zero, negative, infinite and NaN scales are ignored and the old one stays.
  if (std::isfinite(scale) && scale > 0) sensitivity_ = scale;
}

void InputSystem::SetMousePosition(Vector2 pixels) {
  // A first sighting is where the pointer is, not how far it went: read as a movement from the
  // last place known (or from the corner), it swung the view by hundreds of pixels.
  if (!mouseKnown_) mouseSampled_ = pixels;
  mouseKnown_ = true;
  mouse_ = pixels;
}

// Edges are cleared along with held states, so a key let go here never shows in GetKeyUp. The
// pointer's position, its capture and the sensitivity stay as they are.
void InputSystem::Reset() {
  // A press left in the queue would hold its key again on the next frame.
  pending_.clear();
  keys_.clear();
  for (Button& b : mouseButtons_) b = {};
  axes_.clear();
  smoothHorizontal_ = smoothVertical_ = 0;
  mouseDelta_ = {0, 0};
  relative_ = {0, 0};
  // Movement made before the reset must not show up in the next frame's delta.
  mouseSampled_ = mouse_;
  touches_.clear();
}

// ---------------------------------------------------------------- reads

const InputSystem::Button* InputSystem::FindKey(std::string_view key) const {
  // The map compares string views directly, so the usual lower-case lookup builds no string. Null
  // means the key has had no event applied since the last Reset, which the getters read as not
  // held.
  auto it = keys_.find(key);
  if (it != keys_.end()) return &it->second;
  // Names are stored in lower case; only build a lower-case copy when the caller used capitals.
  if (std::none_of(key.begin(), key.end(),
                   [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
    return nullptr;
  it = keys_.find(Lower(key));
  return it == keys_.end() ? nullptr : &it->second;
}

bool InputSystem::GetKey(std::string_view key) const {
  const Button* b = FindKey(key);
  return b && b->held;
}
bool InputSystem::GetKeyDown(std::string_view key) const {
  const Button* b = FindKey(key);
  return b && b->down;
}
bool InputSystem::GetKeyUp(std::string_view key) const {
  const Button* b = FindKey(key);
  return b && b->up;
}
bool InputSystem::anyKey() const {
  // Released keys keep their entry in the map, so the flag has to be tested, not the map's size.
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.second.held; }) ||
         std::any_of(std::begin(mouseButtons_), std::end(mouseButtons_),
                     [](const Button& b) { return b.held; });
}
bool InputSystem::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.second.down; }) ||
         std::any_of(std::begin(mouseButtons_), std::end(mouseButtons_),
                     [](const Button& b) { return b.down; });
}

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouseButtons_[button].held;
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouseButtons_[button].down;
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouseButtons_[button].up;
}

float InputSystem::Injected(std::string_view axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

// Two keys for one direction count once: D and right against A give 1 - 1 = 0, where an uncapped
// sum would give 1.
float InputSystem::KeyAxisRaw(std::string_view axis) const {
  auto held = [this](const char* k) { return GetKey(k) ? 1.0f : 0.0f; };
  if (axis == "Horizontal")
    return std::min(1.0f, held("d") + held("right")) - std::min(1.0f, held("a") + held("left"));
  if (axis == "Vertical")
    return std::min(1.0f, held("w") + held("up")) - std::min(1.0f, held("s") + held("down"));
  return 0;
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
  if (axis == "Horizontal" || axis == "Vertical")
    return math::Clamp(Injected(axis) + KeyAxisRaw(axis), -1.0f, 1.0f);
  if (axis == "Mouse X" || axis == "Mouse Y") {
    // Only the pointer's share is switched off; a value set with SetAxis still passes. Twenty
    // pixels at sensitivity 1 read as 2, as this axis is not clamped.
    const bool looks = captured_ || !lookNeedsCapture_;
    const float moved = axis == "Mouse X" ? mouseDelta_.x : mouseDelta_.y;
    return Injected(axis) + (looks ? moved * kMouseAxisScale * sensitivity_ : 0);
  }
  return Injected(axis);
}

// Only the keys' share is smoothed; the set value is added as it is.
float InputSystem::GetAxis(std::string_view axis) const {
  if (axis == "Horizontal") return math::Clamp(Injected(axis) + smoothHorizontal_, -1.0f, 1.0f);
  if (axis == "Vertical") return math::Clamp(Injected(axis) + smoothVertical_, -1.0f, 1.0f);
  return GetAxisRaw(axis);
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    log::Warning("Input: no touch ", index, " (", touchCount(), " touching)");
    return {};
  }
  return touches_[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- frame

Touch* InputSystem::FindTouch(int fingerId) {
  // The pointer returned holds only until touches_ gains or loses an entry.
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void InputSystem::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::Key:
    case Kind::Mouse: {
      // The first event for a key creates its entry here.
      Button& b = e.kind == Kind::Key ? keys_[e.key] : mouseButtons_[e.index];
      if (b.held == e.down) return;  // a repeat of the state it is already in
      b.held = e.down;
      (e.down ? b.down : b.up) = true;
      return;
    }
    case Kind::TouchBegin:
      // A finger already listed restarts in place, which keeps one entry per finger; FindTouch
      // would never reach a second one.
      if (Touch* t = FindTouch(e.index))
        *t = {e.index, e.position, {0, 0}, TouchPhase::Began};
      else
        touches_.push_back({e.index, e.position, {0, 0}, TouchPhase::Began});
      return;
    case Kind::TouchMove:
      // A move that follows the end in the same frame is dropped, so the touch still reads as
      // ended.
      if (Touch* t = FindTouch(e.index);
          t && (t->phase == TouchPhase::Stationary || t->phase == TouchPhase::Moved ||
                t->phase == TouchPhase::Began)) {
        // Uses the old position, so it must come before the next line. Moves from x 100 to 103 and
        // then 110 add up to 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // Began outlasts a move in the same frame, or a component would miss the start of the
        // touch.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      }
      return;
    case Kind::TouchEnd:
    case Kind::TouchCancel:
      if (Touch* t = FindTouch(e.index))
        t->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      return;
  }
}

void InputSystem::BeforeUpdate() {
  // Last frame's edges are over; ended touches leave, the rest hold still until moved.
  for (auto& [name, b] : keys_) b.down = b.up = false;
  for (Button& b : mouseButtons_) b.down = b.up = false;
  // Runs before the queue is played, so a touch that ends in this frame can still be read until
  // the next.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }

  // One press, release, touch start or touch end per key, button or finger per frame; a second
  // one, and whatever follows it for the same key, waits for the next frame. Moves add up.
  std::vector<Event> later;
  // For press, release, press of one key, the first press applies now, the release next frame and
  // the second press the frame after.
  std::set<std::string> changed, waiting;
  std::vector<Event> events;
  events.swap(pending_);
  for (Event& e : events) {
    const bool change = e.kind != Kind::TouchMove;
    // Moves wait too once their finger has a waiting event, so a move never overtakes the touch
    // start before it.
    if (waiting.count(e.key) || (change && changed.count(e.key))) {
      waiting.insert(e.key);
      later.push_back(std::move(e));
      continue;
    }
    // A repeat that Apply ignores also uses up the key's change for this frame.
    if (change) changed.insert(e.key);
    Apply(e);
  }
  // Held-back events go to the front, ahead of those injected later, which keeps each key's order.
  pending_.insert(pending_.begin(), std::make_move_iterator(later.begin()),
                  std::make_move_iterator(later.end()));

  // A captured pointer stands still on the screen; the platform reports its movement instead.
  mouseDelta_ = captured_ ? relative_ : mouse_ - mouseSampled_;
  // Cleared even when not captured, so old motion does not swing the view once capture starts.
  relative_ = {0, 0};
  mouseSampled_ = mouse_;

  // At 0.02 seconds a frame the step is 3 * 0.02 = 0.06, so an axis needs a third of a second from
  // 0 to 1.
  const float step = kAxisSensitivity * Engine::Current().clock().unscaledDeltaTime;
  smoothHorizontal_ = MoveAxis(smoothHorizontal_, KeyAxisRaw("Horizontal"), step);
  smoothVertical_ = MoveAxis(smoothVertical_, KeyAxisRaw("Vertical"), step);
}

}  // namespace engine
