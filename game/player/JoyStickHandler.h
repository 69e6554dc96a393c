// Listens to the touch joystick's move and move-end events, which every joystick raises, and
// picks out the ones of "playerjoystick". It is subscribed exactly while it is enabled.
//   footstepsound, audio  a footstep clip and source for what a move may one day play
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class JoyStickHandler : public engine::Component {
  IRON_COMPONENT(JoyStickHandler, engine::Component)

 public:
  static constexpr const char* kJoystickName = "playerjoystick";

  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::Animator> anim;
  engine::AudioClipPtr footstepsound;
  engine::Ref<engine::AudioSource> audio;
  bool soundcheck = false;

  // The event handlers, bound by name so that they are added and removed by value.
  void OnJoystickMove(std::string joystickName);
  void OnJoystickMoveEnd(std::string joystickName);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  int playerMoves() const { return playerMoves_; }
  int playerMoveEnds() const { return playerMoveEnds_; }

 private:
  int playerMoves_ = 0, playerMoveEnds_ = 0;
  void Unsubscribe();
};
