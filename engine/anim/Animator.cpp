/*
 * Plays a shared, read-only state machine for one object, keeping its own parameter values and,
 * per layer, the current state, its time and any fade. Update drives a frame: Advance moves each
 * layer's time, fires the events that were passed and then tries the transitions; ApplyPose then
 * hands the clips to the mixer. The setters, Play and CrossFade work on the same records between
 * steps or from inside events. Entries of layers_ match the controller's layers by index, which
 * Rebind sets up again when the controller changes. Event receivers may replace the machine or
 * destroy the component, so stepping checks for that after events.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kShortestState = 1e-4f;  // seconds; a zero length would divide by zero

const std::string& Empty() {
  static const std::string empty;
  return empty;
}

const char* TypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float:
      return "float";
    case AnimParamType::Int:
      return "integer";
    case AnimParamType::Bool:
      return "boolean";
    case AnimParamType::Trigger:
      return "trigger";
  }
  return "?";
}

// Does a point (repeating every 1 when `repeat`) fall in [from, to)? Half-open steps cover the
// time line once, so a point is passed exactly once.
bool Passes(float from, float to, float point, bool repeat) {
  // A step that stands still or runs backwards passes nothing, so reversed playback fires no
  // events.
  if (to <= from) return false;
  if (!repeat) return from <= point && point < to;
  if (to <= point) return false;
  // The first repeat of the point at or after `from`. With point 0.25 and a step from 2.2 to 2.3
  // it is 0.25 + ceil(1.95) = 2.25, which lies below 2.3 and so was passed. The max keeps repeats
  // from being counted before the point itself.
  float first = point + std::ceil(std::max(from, point) - point);
  return first < to;
}
}  // namespace

IRON_CLASS(Animator) {
  c.Op("SetTrigger", &Animator::SetTrigger);
  c.Op("ResetTrigger", &Animator::ResetTrigger);
  c.Op("Rebind", &Animator::Rebind);
  // Bound to PlayState, which takes just a name and so starts the state on layer 0 at time 0.
  c.Op("Play", &Animator::PlayState);
  c.Field("speed", &Animator::speed);
  c.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

Animator::Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  // Bad names are reported here, once per controller set, rather than on each step. The
  // transitions stay in the machine: TakeTransition skips an unknown target, and an unknown source
  // never equals the current state.
  if (controller_) {
    for (const AnimLayer& l : controller_->layers)
      for (const AnimTransition& t : l.transitions) {
        if (l.IndexOf(t.to) < 0)
          log::Error("Animator: a transition of layer '", l.name, "' leads to the unknown state '", t.to,
                     "'");
        if (!t.from.empty() && l.IndexOf(t.from) < 0)
          log::Error("Animator: a transition of layer '", l.name, "' leaves the unknown state '", t.from,
                     "'");
      }
  }
  Rebind();
}

// Drops all run-time values, including parameters that setters created. Without a controller both
// lists stay empty, so layerCount() is 0 and CheckLayer fails; that is why code past CheckLayer
// can use controller_ without a null test. The names in warned_ are kept.
void Animator::Rebind() {
  params_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const AnimParameter& p : controller_->parameters) {
    Param q{p.name, p.type};
    // All three slots are filled from the one float default, and the declared type decides which
    // is read. A default of 2.7 gives f = 2.7, i = 2 and b = true.
    q.f = p.defaultValue;
    q.i = static_cast<int>(p.defaultValue);
    q.b = p.defaultValue != 0;
    params_.push_back(std::move(q));
  }
  for (const AnimLayer& l : controller_->layers) {
    LayerState s;
    // An unknown default state yields -1, which the max turns into the first state. A layer
    // without states keeps -1, and stepping and posing skip it.
    if (!l.states.empty()) s.state = l.defaultState.empty() ? 0 : std::max(0, l.IndexOf(l.defaultState));
    layers_.push_back(s);
  }
}

// ---------------------------------------------------------------- parameters

void Animator::Warn(std::string_view name, const char* what) const {
  // One warning per parameter name, whatever the complaint, because a getter called every frame
  // would flood the log. The list is mutable so that const getters can add to it.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  log::Warning("Animator on '", gameObject().Path(), "': parameter '", name, "' ", what);
}

Animator::Param* Animator::FindParam(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}
const Animator::Param* Animator::FindParam(std::string_view name) const {
  return const_cast<Animator*>(this)->FindParam(name);
}

// Finds the slot a setter may write. A name declared with another type gives null and the set is
// dropped, so setting never changes a parameter's type. The pointer holds only until params_ grows
// or is rebuilt, so callers use it at once.
Animator::Param* Animator::ParamForSet(std::string_view name, AnimParamType type) {
  if (Param* p = FindParam(name)) {
    if (p->type == type) return p;
    Warn(name, (std::string("is a ") + TypeName(p->type) + ", not a " + TypeName(type)).c_str());
    return nullptr;
  }
  Warn(name, "is not declared by the animator's machine; created");
  params_.push_back(Param{std::string(name), type});
  return &params_.back();
}

// Reading never creates a parameter, unlike setting. The callers turn null into 0 or false.
const Animator::Param* Animator::ParamForGet(std::string_view name, AnimParamType type) const {
  const Param* p = FindParam(name);
  if (!p) {
    Warn(name, "does not exist");
    return nullptr;
  }
  if (p->type != type) {
    Warn(name, (std::string("is a ") + TypeName(p->type) + ", not a " + TypeName(type)).c_str());
    return nullptr;
  }
  return p;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = ParamForSet(name, AnimParamType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = ParamForGet(name, AnimParamType::Int);
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = ParamForSet(name, AnimParamType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = ParamForGet(name, AnimParamType::Float);
  return p ? p->f : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = ParamForSet(name, AnimParamType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  // Triggers read as booleans too: set until used up.
  const Param* p = FindParam(name);
  // Tested ahead of ParamForGet, which would warn about the type and return null for a trigger.
  if (p && p->type == AnimParamType::Trigger) return p->b;
  p = ParamForGet(name, AnimParamType::Bool);
  return p && p->b;
}
void Animator::SetTrigger(const std::string& name) {
  if (Param* p = ParamForSet(name, AnimParamType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = ParamForSet(name, AnimParamType::Trigger)) p->b = false;
}
bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

// ---------------------------------------------------------------- states

bool Animator::CheckLayer(int layer, const char* what) const {
  if (layer >= 0 && layer < layerCount()) return true;
  log::Warning(what, ": the animator on '", gameObject().Path(), "' has no layer ", layer,
               controller_ ? "" : " (no machine)");
  return false;
}

const AnimState* Animator::CurrentState(int layer) const {
  if (!CheckLayer(layer, "Animator")) return nullptr;
  const LayerState& s = layers_[static_cast<size_t>(layer)];
  if (s.state < 0) return nullptr;
  return &controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)];
}

// An unknown layer or state changes nothing but the log. A jump ends any fade under way, and a
// negative or NaN time starts at 0. Events between the old and the new time do not fire, since
// only Advance fires them.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!CheckLayer(layer, "Play")) return;
  const AnimLayer& l = controller_->layers[static_cast<size_t>(layer)];
  int index = l.IndexOf(state);
  if (index < 0) {
    log::Warning("Play: the animator on '", gameObject().Path(), "' has no state '", state, "' in layer '",
                 l.name, "'");
    return;
  }
  LayerState& s = layers_[static_cast<size_t>(layer)];
  s.state = index;
  s.time = std::isnan(normalizedTime) ? 0.0f : std::max(0.0f, normalizedTime);
  StartFade(s, -1, 0, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  if (!CheckLayer(layer, "CrossFade")) return;
  // A copy, not a reference: Play overwrites the record and ends its fade, and the old values are
  // needed either to fade from or to put back.
  const LayerState before = layers_[static_cast<size_t>(layer)];
  Play(state, layer, 0);
  LayerState& s = layers_[static_cast<size_t>(layer)];
  if (s.state == before.state && s.time == before.time) {
    s = before;  // an unknown state, or already at the start of it: a fade under way goes on
    return;
  }
  // Play has already put the new state at time 0, so only the outgoing one is recorded here. A
  // layer holds a single outgoing state, so a new fade replaces the source of an earlier one.
  StartFade(s, before.state, before.time, seconds);
}

void Animator::StartFade(LayerState& s, int from, float fromTime, float seconds) {
  // Written as a negated comparison so that a NaN length also counts as no fade. A fadeLength of 0
  // is what the progress getter and ApplyPose read as full weight.
  if (from < 0 || !(seconds > 0)) {
    s.fromState = -1;
    s.fade = s.fadeLength = 0;
    return;
  }
  s.fromState = from;
  s.fromTime = fromTime;
  s.fade = 0;
  s.fadeLength = seconds;
}

float Animator::GetCrossFadeProgress(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 1;
  const LayerState& s = layers_[static_cast<size_t>(layer)];
  return s.fadeLength > 0 ? math::Clamp01(s.fade / s.fadeLength) : 1.0f;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
  const AnimState* s = CurrentState(layer);
  return s ? s->name : Empty();
}

bool Animator::IsInState(std::string_view state, int layer) const {
  const AnimState* s = CurrentState(layer);
  if (!s) return false;
  // Compares indices rather than names, so every form of name that IndexOf accepts works here. An
  // unknown name gives -1, which cannot equal the valid index CurrentState has just confirmed.
  return controller_->layers[static_cast<size_t>(layer)].IndexOf(state) ==
         layers_[static_cast<size_t>(layer)].state;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
  return CurrentState(layer) ? layers_[static_cast<size_t>(layer)].time : 0.0f;
}

const std::string& Animator::GetCurrentClipName(int layer) const {
  const AnimState* s = CurrentState(layer);
  if (!s) return Empty();
  return s->clip.empty() ? s->name : s->clip;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------- running

bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    // A condition on an unknown parameter blocks the transition instead of reading as 0.
    if (!p) return false;
    // A double holds every 32-bit integer exactly, which a float does not, so large integer
    // parameters still compare correctly.
    double v = p->type == AnimParamType::Float ? p->f : p->type == AnimParamType::Int ? p->i : (p->b ? 1 : 0);
    // Integer parameters compare against a whole number: a threshold of 2.6 becomes 3, so Greater
    // needs at least 4.
    double k = p->type == AnimParamType::Int ? std::round(c.threshold) : c.threshold;
    bool holds = false;
    switch (c.compare) {
      case AnimCompare::Equals:
        holds = v == k;
        break;
      case AnimCompare::NotEqual:
        holds = v != k;
        break;
      case AnimCompare::Greater:
        holds = v > k;
        break;
      case AnimCompare::Less:
        holds = v < k;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

AnimationClipPtr Animator::MotionOf(const AnimState& state) {
  if (state.motion) return state.motion;
  // Looked up on each call rather than cached, so a clip registered later is picked up from then
  // on. Callers handle a null result.
  return AnimationClips::Find(state.clip.empty() ? state.name : state.clip);
}

// Sends the state's own events and those of its clip that lie in [from, to). They go out in list
// order, the state's first, not sorted by time. Advance must have stored the new time already,
// because the snapshot below is how a change made by a receiver is noticed.
void Animator::FireEvents(int layer, const AnimState& state, float from, float to) {
  std::vector<AnimEvent> events = state.events;  // a receiver may swap the machine
  // Clip events are in seconds and state events in normalised time, so they are divided by the
  // clip's length: 0.3 s in a 1.2 s clip becomes 0.25. The length test guards that division.
  if (AnimationClipPtr motion = MotionOf(state); motion && motion->length > 0)
    for (const ClipEvent& e : motion->events) events.push_back({e.time / motion->length, e.operation, e.arg});
  if (events.empty()) return;
  const LayerState before = layers_[static_cast<size_t>(layer)];
  Ref<Animator> self(this);
  for (const AnimEvent& e : events) {
    if (!Passes(from, to, e.time, state.loop)) continue;
    gameObject().SendMessage(e.operation, e.arg);
    // A receiver that destroyed us, switched states or replaced the machine ends this step's events.
    if (!self || layer >= layerCount()) return;
    const LayerState& now = layers_[static_cast<size_t>(layer)];
    // Comparing the time as well catches a receiver that restarted the same state.
    if (now.state != before.state || now.time != before.time) return;
  }
}

// Tries the layer's transitions in their listed order and takes the first that fits. `from` and
// `to` are the step Advance just made, which exit times are tested against.
void Animator::TakeTransition(int layer, float from, float to) {
  const AnimLayer& l = controller_->layers[static_cast<size_t>(layer)];
  LayerState& s = layers_[static_cast<size_t>(layer)];
  const AnimState& current = l.states[static_cast<size_t>(s.state)];
  for (int pass = 0; pass < 2; ++pass) {  // from any state first, then from the current one
    for (const AnimTransition& t : l.transitions) {
      const bool fromAny = t.from.empty();
      if (pass == 0 ? !fromAny : (fromAny || l.IndexOf(t.from) != s.state)) continue;
      int target = l.IndexOf(t.to);
      if (target < 0) continue;
      // Without this a condition that stays true, such as a held boolean, would restart the state
      // on every step.
      if (t.from.empty() && target == s.state && !t.canTransitionToSelf) continue;
      if (t.hasExitTime) {
        // A looping state leaves only in the step that crosses the exit time, so the conditions
        // must hold in that step. With exit time 0.9, a step from 1.85 to 1.95 crosses 1.9 and
        // counts; an exit time of 1 or more is crossed once, counted from the state's start. A
        // state that does not loop may leave at any later step too.
        bool reached = current.loop ? Passes(from, to, t.exitTime, t.exitTime < 1) : to >= t.exitTime;
        if (!reached) continue;
      }
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only by the transition that is taken; a rejected one leaves them set
      // for a later step.
      for (const AnimCondition& c : t.conditions)
        if (Param* p = FindParam(c.parameter); p && p->type == AnimParamType::Trigger) p->b = false;
      // Must come before s.state changes, since the old state and its time become the source of
      // the fade.
      StartFade(s, s.state, to, t.duration);
      s.state = target;
      // The rest of the step is dropped. The next step starts at exactly 0, so an event at time 0
      // of the new state still fires.
      s.time = 0;
      return;  // one transition per layer and step
    }
  }
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  // Also keeps the states alive that `l` and `state` refer to while receivers run.
  AnimatorControllerPtr keep = controller_;  // an event receiver may replace it
  Ref<Animator> self(this);
  for (int layer = 0; layer < layerCount(); ++layer) {
    LayerState& s = layers_[static_cast<size_t>(layer)];
    if (s.state < 0) continue;
    const AnimLayer& l = controller_->layers[static_cast<size_t>(layer)];
    if (s.fadeLength > 0 && s.fromState >= 0) {
      const AnimState& old = l.states[static_cast<size_t>(s.fromState)];
      // The outgoing state goes on playing while it fades, but fires no events.
      s.fromTime += dt * speed * old.speed / std::max(old.length, kShortestState);
      // The absolute value lets a fade finish during reversed playback; at speed 0 it stands
      // still.
      s.fade += dt * std::fabs(speed);
      if (s.fade >= s.fadeLength) StartFade(s, -1, 0, 0);
    }
    const AnimState& state = l.states[static_cast<size_t>(s.state)];
    const float from = s.time;
    // Seconds become a share of the state's length: 0.02 s in a 0.8 s state adds 0.025. The time
    // is not capped at 1, so loops can be counted and an end event at 1 can be passed.
    const float to = std::max(0.0f, from + dt * speed * state.speed / std::max(state.length, kShortestState));
    s.time = to;
    const int entered = s.state;
    FireEvents(layer, state, from, to);
    if (!self || controller_ != keep || layer >= layerCount()) return;
    // Read again by index, because a receiver may have rebuilt layers_ and left `s` dangling.
    if (layers_[static_cast<size_t>(layer)].state != entered) continue;  // a receiver chose a state
    TakeTransition(layer, from, to);
  }
}

void Animator::ApplyPose() {
  if (!controller_) return;
  // The clip of a state at a normalised time: looping states wrap, others hold their end.
  const auto add = [this](const AnimState& state, float normalized, float weight,
                          const std::vector<std::string>& mask) {
    AnimationClipPtr motion = MotionOf(state);
    if (!motion || weight <= 0) return;
    // Time 2.25 gives 0.25 in a looping state and 1 in one that holds its end. Scaling by the
    // clip's length then stretches the clip over the state's length.
    const float n = state.loop ? normalized - std::floor(normalized) : math::Clamp01(normalized);
    mixer_.Add(*motion, n * motion->length, weight, &mask);
  };
  // Once per pose, not per layer: the mixer has to remember across layers which parts were already
  // written.
  mixer_.BeginPose();
  for (int layer = 0; layer < layerCount(); ++layer) {
    const LayerState& s = layers_[static_cast<size_t>(layer)];
    if (s.state < 0) continue;
    const AnimLayer& l = controller_->layers[static_cast<size_t>(layer)];
    const float w = s.fadeLength > 0 ? math::Clamp01(s.fade / s.fadeLength) : 1.0f;
    mixer_.Begin(transform(), layer > 0);
    add(l.states[static_cast<size_t>(s.state)], s.time, w, l.mask);
    if (s.fromState >= 0 && w < 1) add(l.states[static_cast<size_t>(s.fromState)], s.fromTime, 1 - w, l.mask);
    mixer_.Apply();
  }
}

void Animator::Update() {
  Ref<Animator> self(this);
  Advance(Time::deltaTime());
  // A receiver may have destroyed or disabled the animator during Advance, and then the parts must
  // be left alone.
  if (self && isActiveAndEnabled()) ApplyPose();
}

void Animator::OnDisable() {
  // Disabling just the component leaves the object active in the hierarchy, and so keeps the
  // state.
  if (!keepStateOnDisable && !gameObject().activeInHierarchy()) Rebind();
}

}  // namespace engine
