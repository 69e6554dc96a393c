/*
 * Builds the data of a state machine: parameters, and layers of states, transitions and events,
 * addressed by name. The adding functions return references so that a caller can set further
 * options, and the transition functions return the transition itself so that calls can be chained.
 * Those references point into vectors and hold only until the next element is added to the same
 * one. Animator reads the result and does the running.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/log/Log.h"

namespace engine {

// Each call adds one more condition, and all of them must hold for the transition to be taken.
AnimTransition& AnimTransition::When(std::string parameter, AnimCompare compare, float threshold) {
  conditions.push_back({std::move(parameter), compare, threshold});
  return *this;
}
AnimTransition& AnimTransition::WhenBool(std::string parameter, bool value) {
  return When(std::move(parameter), AnimCompare::Equals, value ? 1.0f : 0.0f);
}
AnimTransition& AnimTransition::WhenInt(std::string parameter, AnimCompare compare, int value) {
  // Thresholds are floats, so whole numbers beyond 16777216 may lose precision.
  return When(std::move(parameter), compare, static_cast<float>(value));
}
AnimTransition& AnimTransition::WhenFloat(std::string parameter, AnimCompare compare, float value) {
  return When(std::move(parameter), compare, value);
}
AnimTransition& AnimTransition::WhenTrigger(std::string parameter) {
  // A set trigger reads as 1, and taking the transition clears it.
  return When(std::move(parameter), AnimCompare::Equals, 1.0f);
}
AnimTransition& AnimTransition::Over(float seconds) {
  // Negative and NaN durations become 0, which switches without a blend.
  duration = seconds > 0 ? seconds : 0;
  return *this;
}
AnimTransition& AnimTransition::AfterExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

const AnimState* AnimLayer::FindState(std::string_view n) const {
  int i = IndexOf(n);
  return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

// The prefix is dropped only if it equals this layer's name, so a state called "Run.Fast" is still
// found by its full name. Where names repeat, the first state wins. Returns -1 if there is none.
int AnimLayer::IndexOf(std::string_view n) const {
  // "Base Layer.Active" names the state "Active" of the layer "Base Layer".
  if (size_t dot = n.rfind('.'); dot != std::string_view::npos && n.substr(0, dot) == name)
    n = n.substr(dot + 1);
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Every controller starts with a base layer, which Layer relies on for its fallback.
AnimatorController::AnimatorController() { layers.push_back(AnimLayer{"Base Layer", {}, {}, {}}); }

AnimParameter& AnimatorController::AddParameter(std::string name, AnimParamType type, float defaultValue) {
  for (AnimParameter& p : parameters)
    if (p.name == name) {
      // Declaring a name again changes the existing parameter in place, so names added here stay
      // unique.
      p.type = type;
      p.defaultValue = defaultValue;
      return p;
    }
  parameters.push_back({std::move(name), type, defaultValue});
  return parameters.back();
}

AnimLayer& AnimatorController::AddLayer(std::string name) {
  layers.push_back(AnimLayer{std::move(name), {}, {}, {}});
  return layers.back();
}

AnimLayer& AnimatorController::Layer(int index) {
  if (index < 0 || index >= static_cast<int>(layers.size())) {
    log::Warning("AnimatorController: no layer ", index, "; using the base layer");
    // A bad index lands in the base layer, so whatever the caller adds goes there after the
    // warning.
    return layers.front();
  }
  return layers[static_cast<size_t>(index)];
}

AnimState& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop, int layer) {
  AnimLayer& l = Layer(layer);
  AnimState s;
  s.name = std::move(name);
  s.length = lengthSeconds;
  s.loop = loop;
  l.states.push_back(std::move(s));
  return l.states.back();
}

AnimState& AnimatorController::AddState(std::string name, AnimationClipPtr motion, int layer) {
  // Without a clip the state gets one second and loops; Animator then looks for a registered clip
  // by the state's clip or own name. The values are read before the pointer is moved.
  const float length = motion ? motion->length : 1.0f;
  const bool loop = motion ? motion->loop : true;
  AnimState& s = AddState(std::move(name), length, loop, layer);
  s.motion = std::move(motion);
  return s;
}

// An empty `from` means any state. Names are not checked here, so transitions may be added before
// their states; Animator reports unknown ones when it takes the controller.
AnimTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
  AnimLayer& l = Layer(layer);
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  l.transitions.push_back(std::move(t));
  return l.transitions.back();
}

void AnimatorController::AddEvent(std::string_view state, float normalizedTime, std::string operation,
                                  OpArg arg, int layer) {
  AnimLayer& l = Layer(layer);
  // The state must already exist, unlike with transitions; otherwise the event is dropped with an
  // error.
  int i = l.IndexOf(state);
  if (i < 0) {
    log::Error("AnimatorController: no state '", state, "' in layer '", l.name, "' for the event '",
               operation, "'");
    return;
  }
  // Time is a share of the state's length, so 0.5 in a state of 2 s is one second in. Events are
  // kept in the order of adding.
  l.states[static_cast<size_t>(i)].events.push_back({normalizedTime, std::move(operation), std::move(arg)});
}

const AnimParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const AnimParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
