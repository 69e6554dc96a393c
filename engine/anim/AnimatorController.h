// The authored state machine an Animator runs, shared by every animator that uses it (all the
// soldiers run one machine). Content builds it once:
//   auto m = std::make_shared<AnimatorController>();
//   m->AddParameter("Attack", AnimParamType::Int);
//   m->AddState("Idle", 1.0f, true);
//   m->AddState("Punch", 0.8f, false);
//   m->AddTransition("Idle", "Punch").WhenInt("Attack", AnimCompare::Equals, 1);
//   m->AddTransition("Punch", "Idle").AfterExitTime(1.0f);
//   m->AddTransition("", "Dead").WhenTrigger("Die");  // from any state
// A state poses the object's parts with its motion clip, or with the registered clip of its clip
// name (AnimationClips); a transition with a duration cross-fades the poses (the state switches
// at once, only the pose blends).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/ClassInfo.h"

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };
enum class AnimCompare { Equals, NotEqual, Greater, Less };

struct AnimParameter {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultValue = 0;  // numbers as they are, booleans as 0 or 1
};

struct AnimCondition {
  std::string parameter;
  AnimCompare compare = AnimCompare::Equals;
  float threshold = 0;  // bools and triggers compare against 1 (set) or 0
};

// Calls the named operation on every component of the animator's object when the state's
// normalised time passes `time` (each loop of a looping state).
struct AnimEvent {
  float time = 0;
  std::string operation;
  OpArg arg;
};

struct AnimState {
  std::string name;
  std::string clip;  // the clip it plays; the state's name when empty
  float length = 1;  // seconds at speed 1
  bool loop = true;
  float speed = 1;
  std::vector<AnimEvent> events;
  AnimationClipPtr motion;  // played over `length`; none: the registered clip named `clip` (or `name`)
};

struct AnimTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;                // normalised time of `from` at which it may leave
  bool canTransitionToSelf = false;  // only for transitions from any state
  float duration = 0;                // seconds the poses cross-fade

  AnimTransition& When(std::string parameter, AnimCompare compare, float threshold);
  AnimTransition& WhenBool(std::string parameter, bool value);
  AnimTransition& WhenInt(std::string parameter, AnimCompare compare, int value);
  AnimTransition& WhenFloat(std::string parameter, AnimCompare compare, float value);
  AnimTransition& WhenTrigger(std::string parameter);
  AnimTransition& AfterExitTime(float normalizedTime);
  AnimTransition& Over(float seconds);
};

struct AnimLayer {
  std::string name;
  // The parts this layer poses, by path: each entry and everything below it ("Model/Upper" takes
  // the arms and head, so a punch plays over the walking legs). Empty: every part.
  std::vector<std::string> mask;
  std::deque<AnimState> states;  // deques keep references stable while content adds more
  std::string defaultState;      // the first state when empty
  std::deque<AnimTransition> transitions;

  const AnimState* FindState(std::string_view name) const;
  int IndexOf(std::string_view name) const;  // -1 if none
};

class AnimatorController {
 public:
  AnimatorController();

  std::vector<AnimParameter> parameters;
  std::deque<AnimLayer> layers;  // [0] is "Base Layer"

  AnimParameter& AddParameter(std::string name, AnimParamType type, float defaultValue = 0);
  AnimLayer& AddLayer(std::string name);
  AnimState& AddState(std::string name, float lengthSeconds, bool loop, int layer = 0);
  // A state that plays `motion`, with its length and loop flag.
  AnimState& AddState(std::string name, AnimationClipPtr motion, int layer = 0);
  AnimTransition& AddTransition(std::string from, std::string to, int layer = 0);
  // Adds an event to a state added before; logs an error if there is no such state.
  void AddEvent(std::string_view state, float normalizedTime, std::string operation, OpArg arg = {},
                int layer = 0);

  const AnimParameter* FindParameter(std::string_view name) const;

 private:
  AnimLayer& Layer(int index);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
