// Small behaviours scene authors put on objects.
//   DestroyAfterTime  switches its object off half a second after each enabling
//   FalseThis         switches its object off `delay` seconds after each enabling
//   DestroyDelay      destroys its object `delay` seconds after its first run
//   animationchecker  drives the float "runspeed" of its object's state machine from `speed`
//                     (0 stands, 1 forwards, 2 backwards)
//   TexRepeat         scrolls the main texture of its object's material by `speed` widths a second
//                     of game time
//   Rotate            spins its object about its own z axis by a fixed step each frame
//   Lookat            turns its object's forward axis to `player`
//   Takingvalues, ObjectSpawner, GetNozzle  markers without behaviour (`nozzle`: a muzzle point)
#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

class DestroyAfterTime : public engine::Component {
  IRON_COMPONENT(DestroyAfterTime, engine::Component)
 public:
  static constexpr float kDelay = 0.5f;
  void OnEnable() override;
  void FalseIt();
};

class FalseThis : public engine::Component {
  IRON_COMPONENT(FalseThis, engine::Component)
 public:
  float delay = 0;
  void OnEnable() override;
  void FalseIt();
};

class DestroyDelay : public engine::Component {
  IRON_COMPONENT(DestroyDelay, engine::Component)
 public:
  float delay = 0;
  void Start() override;
};

class animationchecker : public engine::Component {
  IRON_COMPONENT(animationchecker, engine::Component)
 public:
  int32_t speed = 0;
  engine::Ref<engine::Animator> anim;
  void Start() override;
  void Update() override;
};

class TexRepeat : public engine::Component {
  IRON_COMPONENT(TexRepeat, engine::Component)
 public:
  float speed = 0;
  engine::MaterialPtr mat;
  void Start() override;
  void Update() override;
};

class Rotate : public engine::Component {
  IRON_COMPONENT(Rotate, engine::Component)
 public:
  // Degrees about the own z axis per frame, whatever the frame rate.
  static constexpr float kStep = -0.8f;
  void Update() override;
};

class Lookat : public engine::Component {
  IRON_COMPONENT(Lookat, engine::Component)
 public:
  engine::Ref<engine::GameObject> player;
  void Update() override;
};

class Takingvalues : public engine::Component {
  IRON_COMPONENT(Takingvalues, engine::Component)
};

class ObjectSpawner : public engine::Component {
  IRON_COMPONENT(ObjectSpawner, engine::Component)
};

class GetNozzle : public engine::Component {
  IRON_COMPONENT(GetNozzle, engine::Component)
 public:
  engine::Ref<engine::Transform> nozzle;
};
