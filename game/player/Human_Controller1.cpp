/*
 * Splits the walking between two ticks: FixedUpdate reads the axes, moves, turns and blends the
 * heading, while Update levels the body and grows the blend weight t. checkRot links them: the
 * moving branches set it, Update ramps t while it holds, and a resting step clears both. Kick and
 * _downstate arm checksound, which makes the next forward step start the footstep clip afresh, and
 * each leaves a coroutine behind to silence the source and fade to Idle.
 */
#include "game/player/Human_Controller1.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "game/level/AuthoredRef.h"
#include "packages/charcontroller/ThirdPersonCharacter.h"
#include "packages/gamepad/VirtualGamepad.h"

IRON_CLASS(Human_Controller1) {
  c.Op("isPlaying", &Human_Controller1::isPlaying);
  c.Op("up", &Human_Controller1::up);
  c.Op("Kick", &Human_Controller1::Kick);
  c.Op("_downstate", &Human_Controller1::_downstate);
  c.Op("wait1", &Human_Controller1::wait1);
  c.Op("wait", &Human_Controller1::wait);
  c.Field("moveSpeed", &Human_Controller1::moveSpeed);
  c.Field("turnSpeed", &Human_Controller1::turnSpeed);
  c.Field("forward", &Human_Controller1::forward);
  c.Field("backward", &Human_Controller1::backward);
  c.Field("left", &Human_Controller1::left);
  c.Field("right", &Human_Controller1::right);
  c.Field("checksound", &Human_Controller1::checksound);
  c.Field("checkRot", &Human_Controller1::checkRot);
  c.Field("t", &Human_Controller1::t);
  c.Field("s", &Human_Controller1::s);
}

namespace {

// An axis as the controller trusts it: NaN reads as rest and anything huge as full deflection.
float Axis(std::string_view name) {
  // The virtual gamepad wins whenever one is found; the engine's own axes are read only without
  // it.
  const packages::gamepad::VirtualGamepad* pad = packages::gamepad::VirtualGamepad::Find();
  const float v = pad ? pad->GetAxis(name) : engine::Input::GetAxis(name);
  // Infinity is caught here as well and reads as rest; only finite values reach the clamp, so 3
  // becomes 1.
  if (!std::isfinite(v)) return 0;
  return engine::math::Clamp(v, -1.0f, 1.0f);
}

}  // namespace

void Human_Controller1::Start() {
  t = 0;
  s = kRampStep;
  Person = GetComponent<engine::Animation>();
  rb = GetComponent<engine::Rigidbody>();
  _audiosource = GetComponent<engine::AudioSource>();
}

void Human_Controller1::Update() {
  // Only the yaw survives, so any pitch or roll that physics or the heading blend left behind is
  // dropped every frame.
  const float yaw = engine::math::EulerAngles(transform().rotation()).y;
  transform().SetRotation(engine::math::Euler(0, yaw, 0));
  if (checkRot) {
    // The step is added per frame, not per second: from 0, 112 additions of 0.009 bring t to about
    // 1.008, and the frame after that pins it to 1.
    if (t < 1)
      t = t + s;
    else
      t = 1;
  }
}

void Human_Controller1::SetSourceEnabled(bool on) {
  if (engine::AudioSource* source = authored::Need(_audiosource, *this, "_audiosource", warnedSource_))
    source->SetEnabled(on);
}

void Human_Controller1::FadeTo(const char* clip) {
  if (engine::Animation* person = Person.Get()) person->CrossFade(clip);
}

// The delta is the displacement for this one physics step, already multiplied by the step time.
// Without a rigid body nothing moves, even if a motor is present. A motor that is disabled or
// reads input itself is passed over, and the body is moved directly.
void Human_Controller1::MoveBy(engine::Vector3 delta) {
  engine::Rigidbody* body = authored::Need(rb, *this, "rb", warnedRb_);
  if (!body) return;
  // A motor on the same body keeps the robot on the ground and lifts it over steps; it takes the
  // move instead of a bare teleport.
  if (auto* motor = GetComponent<packages::charcontroller::ThirdPersonCharacter>();
      motor && motor->isActiveAndEnabled() && !motor->readInput) {
    motor->Move(delta);
    return;
  }
  body->MovePosition(body->position() + delta);
}

void Human_Controller1::FootstepLoop() {
  engine::AudioSource* source = authored::Need(_audiosource, *this, "_audiosource", warnedSource_);
  if (!source) return;
  source->SetEnabled(true);
  source->SetClip(walk);
  // checksound is a one-shot request: clearing it before Play keeps the clip from being restarted
  // on every physics step.
  if (checksound) {
    checksound = false;
    source->Play();
  }
  source->pitch = 0.5f;
  source->loop = true;
}

void Human_Controller1::FixedUpdate() {
  const float V = Axis("Vertical");
  const float H = Axis("Horizontal");
  const float dt = engine::Time::fixedDeltaTime();
  const engine::Vector3 F = transform().forward();

  // The order of the branches sets the priority: the backward flag beats a stick pushed forward,
  // and the forward flag holds walking pace even at full stick.
  if (V < 0 || backward) {
    checkRot = true;
    MoveBy(-F * moveSpeed * dt);
    if (engine::AudioSource* source = authored::Need(_audiosource, *this, "_audiosource", warnedSource_)) {
      source->SetEnabled(true);
      source->SetClip(walk);
      source->pitch = 0.5f;
      source->loop = true;
    }
  } else if ((V > 0 && V <= 0.5f) || forward) {
    checkRot = true;
    MoveBy(F * moveSpeed * dt);
    FootstepLoop();
  } else if (V > 0.5f) {
    // With moveSpeed 4 this is 7.2 m/s, or 0.144 m in a 0.02 s step; the stick picks walk or run
    // but does not scale the speed.
    checkRot = true;
    MoveBy(F * moveSpeed * kRunFactor * dt);
    FootstepLoop();
  }

  // The thresholds are compared in double, against the axis widened from float.
  const double h = static_cast<double>(H);
  // Because of the widening, an axis of 0.8f, held as roughly 0.80000001, already passes the limit
  // of 0.8.
  if (h < -0.8 || engine::Input::GetKeyDown("a") || right) {
    transform().Rotate({0, 1, 0}, -(turnSpeed * dt), engine::Space::Self);
    FadeTo("Walk");
  } else if (h > 0.8 || engine::Input::GetKeyDown("d") || left) {
    transform().Rotate({0, 1, 0}, turnSpeed * dt, engine::Space::Self);
    FadeTo("Walk");
  }

  // This must come before the blend below: a resting step then leaves the heading alone, and the
  // next move ramps up from t = 0 again.
  if (V == 0 && Axis("run") <= 0) {
    checkRot = false;
    t = 0;
    SetSourceEnabled(false);
  }

  if (checkRot) {
    // Each step blends from the current rotation, so t is the share of the remaining gap closed
    // now, not progress along a fixed turn: at t = 0.09 a gap of 10 degrees shrinks by about 0.9.
    if (engine::Transform* reference = authored::Need(targetRotation, *this, "targetRotation", warnedTarget_))
      transform().SetRotation(engine::math::Lerp(transform().rotation(), reference->rotation(), t));
  }
}

bool Human_Controller1::isPlaying(std::string stateName) {
  const engine::Animator* machine = animalPerson.Get();
  if (!machine || machine->layerCount() == 0) return false;
  // A state whose normalized time has reached 1 counts as finished, even while it is still the
  // current one.
  return machine->GetCurrentStateName(0) == stateName && machine->GetCurrentNormalizedTime(0) < 1;
}

void Human_Controller1::up() {
  FadeTo("Idle");
  SetSourceEnabled(false);
}

void Human_Controller1::Kick() {
  checksound = true;
  if (engine::AudioSource* source = authored::Need(_audiosource, *this, "_audiosource", warnedSource_)) {
    source->SetEnabled(true);
    source->pitch = 1;
    source->loop = false;
  }
  StartCoroutine(wait1());
}

void Human_Controller1::_downstate() {
  if (engine::AudioSource* source = authored::Need(_audiosource, *this, "_audiosource", warnedSource_)) {
    // Unlike Kick, this cuts off whatever is sounding before the source is set up again.
    source->Stop();
    source->SetEnabled(true);
    source->pitch = 1;
    source->loop = false;
  }
  checksound = true;
  StartCoroutine(wait());
}

engine::Sequence Human_Controller1::wait1() {
  co_await engine::WaitSeconds(1);
  SetSourceEnabled(false);
  FadeTo("Idle");
}

engine::Sequence Human_Controller1::wait() {
  co_await engine::WaitSeconds(2.7f);
  FadeTo("Idle");
  SetSourceEnabled(false);
}
