// Runs an authored state machine (AnimatorController): per layer one current state whose
// normalised time advances with the scaled frame time over the state's length, transitions on
// parameters and exit times, and events that call operations by name. A disabled animator
// stands still. Deactivating its object resets it (parameters and states), so showing the object
// again restarts the animation. Each frame it poses the object's parts with the clips of its
// current states (see AnimatorController); later layers override the parts they animate, and a
// later layer's cross-fade blends from what the layers beneath it posed.
//   speed               multiplies every state's speed
//   keepStateOnDisable  deactivating the object keeps parameters and states
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
  IRON_COMPONENT(Animator, Component)

 public:
  explicit Animator(AnimatorControllerPtr controller = nullptr);

  float speed = 1;
  bool keepStateOnDisable = false;

  const AnimatorControllerPtr& controller() const { return controller_; }
  // Takes the machine's parameters with their defaults and each layer's default state.
  void SetController(AnimatorControllerPtr controller);

  // A parameter the machine does not declare is created on first set, with a warning.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Stays set until a transition uses it up or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(std::string_view name) const;

  // Jumps to the state ("Run" or "Base Layer.Run") at a normalised time.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  // Switches to the state at time 0 and blends the pose over from the current one.
  void CrossFade(std::string_view state, float seconds, int layer = 0);
  void PlayState(const std::string& state) { Play(state); }  // by name from scenes and events
  const std::string& GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  // 0 at the state's start, 1 at its end; looping states go on counting (2.5 = mid third loop).
  float GetCurrentNormalizedTime(int layer = 0) const;
  const std::string& GetCurrentClipName(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view layerName) const;  // -1 if none

  // Back to the declared defaults and every layer's default state at time 0.
  void Rebind();
  // Moves the machine on by `dt` seconds; the frame step does this with the scaled frame time.
  void Advance(float dt);
  // Poses the parts from the current states (the frame step does this right after Advance).
  void ApplyPose();
  // Weight of the current state's pose in a layer, 0..1 (below 1 while a cross-fade runs).
  float GetCrossFadeProgress(int layer = 0) const;

  void Update() override;
  void OnDisable() override;

 private:
  struct Param {
    std::string name;
    AnimParamType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = -1;
    float time = 0;
    int fromState = -1;  // the state being faded out, if any
    float fromTime = 0;
    float fade = 0;  // seconds into the cross-fade
    float fadeLength = 0;
  };

  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  Param* ParamForSet(std::string_view name, AnimParamType type);
  const Param* ParamForGet(std::string_view name, AnimParamType type) const;
  const AnimState* CurrentState(int layer) const;
  bool CheckLayer(int layer, const char* what) const;
  bool ConditionsHold(const AnimTransition& t) const;
  void FireEvents(int layer, const AnimState& state, float from, float to);
  void TakeTransition(int layer, float from, float to);
  void Warn(std::string_view name, const char* what) const;
  static AnimationClipPtr MotionOf(const AnimState& state);
  void StartFade(LayerState& s, int from, float fromTime, float seconds);

  AnimatorControllerPtr controller_;
  std::vector<Param> params_;
  std::vector<LayerState> layers_;
  mutable std::vector<std::string> warned_;  // parameter names already complained about
  PoseMixer mixer_;
};

}  // namespace engine
