/*
 * Runs an effect on the CPU: each Update passes scaled frame time to Simulate, which moves and
 * expires the living particles, then works out how many the rate and bursts owe for the step and
 * hands that number to Emit. playing_ and stopped_ together with time_ decide whether emission
 * goes on. Play, Stop, Clear and IsAlive reach child systems through ForTree, while Simulate and
 * Emit act on this system alone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/EnabledSet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
const Vector3 kGravity{0, -9.81f, 0};

// How many of the points `at + k * period` (k >= 0) fall in [from, to).
int Occurrences(float from, float to, float at, float period, bool repeat) {
  if (to <= from) return 0;
  if (!repeat || period <= 0) return (from <= at && at < to) ? 1 : 0;
  if (to <= at) return 0;
  // Both ends are rounded up, so a point exactly on `from` counts and one on `to` waits for the
  // next step. With at 0.5, period 2 and the span [0, 5), k0 is 0 and k1 is ceil(2.25) = 3: the
  // points 0.5, 2.5 and 4.5.
  float k0 = std::ceil((std::max(from, at) - at) / period);
  float k1 = std::ceil((to - at) / period);
  return std::max(0, static_cast<int>(k1 - k0));
}
}  // namespace

IRON_CLASS(ParticleSystem) {
  c.Op("Play", &ParticleSystem::PlayAll);
  c.Op("Stop", &ParticleSystem::StopAll);
  c.Op("Emit", &ParticleSystem::Emit);
  c.Field("randomSeed", &ParticleSystem::randomSeed);
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren) return;
  for (Transform* child : transform().children())
    for (ParticleSystem* p : child->gameObject().GetComponentsInChildren<ParticleSystem>()) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    // A system that ran out by itself has playing_ false, so it passes this test and restarts.
    if (p.playing_ && !p.stopped_) return;
    // Reseeding makes each run draw the same random sequence. Particles left from an earlier run
    // are not removed.
    p.random_.Seed(p.randomSeed);
    p.time_ = 0;
    p.rateCarry_ = 0;
    p.playing_ = true;
    p.stopped_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& p) {
    p.stopped_ = true;
    p.playing_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::EmittingSelf() const {
  return playing_ && !stopped_ && (main.loop || time_ < main.duration);
}
bool ParticleSystem::isEmitting() const { return EmittingSelf(); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  // ForTree is not const because it hands out mutable systems; this callback only reads them.
  const_cast<ParticleSystem*>(this)->ForTree(withChildren,
                                             [&](ParticleSystem& p) { alive = alive || p.AliveSelf(); });
  return alive;
}

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform().position();
  const Quaternion rotation = transform().rotation();
  // The tangent grows without bound towards 90 degrees, hence the limit of 89.
  const float spread = std::tan(math::Clamp(shape.angle, 0.0f, 89.0f) * math::kDeg2Rad);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
    // A point in the unit disc, scaled by the tangent and placed one unit ahead, gives a direction
    // inside the cone: at 45 degrees the spread is 1, so the disc's rim lies 45 degrees off
    // forward.
    Vector2 off = random_.InsideUnitCircle() * spread;
    Vector3 dir = math::Normalized(rotation * Vector3(off.x, off.y, 1));
    Particle p;
    p.position = origin;
    // Spread draws come after the direction, and only when asked for, so effects without
    // spread keep their old sequence of random numbers.
    float speed = main.startSpeed, size = main.startSize;
    // A speed of 5 with a spread of 0.2 gives 4 to 6.
    if (main.startSpeedSpread > 0) speed *= 1 + main.startSpeedSpread * random_.Range(-1.0f, 1.0f);
    if (main.startSizeSpread > 0) size *= 1 + main.startSizeSpread * random_.Range(-1.0f, 1.0f);
    p.velocity = dir * speed;
    p.lifetime = main.startLifetime;
    p.size = size;
    p.color = main.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Written this way round so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0)) return;
  const Vector3 pull = kGravity * main.gravityModifier * dt;
  // Living particles move and expire before new ones are emitted, so a new particle stays at the
  // origin with age 0 until the next step.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += pull;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (EmittingSelf()) {
    const float from = time_;
    // A single cycle is cut at its end: at time 4.9 of 5, a step of 0.3 emits for 0.1 seconds
    // only. A looping one may run past the end, and Occurrences then counts bursts of the next
    // cycle.
    const float to = main.loop ? time_ + dt : std::min(time_ + dt, main.duration);
    if (emission.enabled) {
      // The fraction carries over between steps. At 10 per second and steps of 0.016, each adds
      // 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
      rateCarry_ += std::max(0.0f, emission.rateOverTime) * (to - from);
      int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      for (const Burst& b : emission.bursts)
        n += b.count * Occurrences(from, to, b.time, main.duration, main.loop);
      Emit(n);
    }
    time_ = time_ + dt;
    if (main.loop && main.duration > 0) time_ = std::fmod(time_, main.duration);
  } else if (playing_) {
    time_ += dt;
  }
  // A finished cycle with nothing left alive stops by itself.
  if (playing_ && !EmittingSelf() && particles_.empty()) playing_ = false;
}

namespace {
float LifeShare(const ParticleSystem::Particle& p) {
  // A lifetime of zero counts as fully aged, which avoids dividing by zero.
  return p.lifetime > 0 ? math::Clamp01(p.age / p.lifetime) : 1;
}
}  // namespace

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!colorOverLifetime.enabled) return p.color;
  Color k = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, LifeShare(p));
  return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  if (!sizeOverLifetime.enabled) return p.size;
  return p.size * math::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, LifeShare(p));
}

void ParticleSystem::OnEnable() {
  EnabledSet<ParticleSystem>::Add(*this);
  // Children are left out here; each system follows its own playOnAwake when enabled.
  if (main.playOnAwake) Play(false);
}

// The playing state and particles are kept, so a system disabled in mid-play goes on from there
// when enabled again.
void ParticleSystem::OnDisable() { EnabledSet<ParticleSystem>::Remove(*this); }

void ParticleSystem::Update() { Simulate(Time::deltaTime() * main.simulationSpeed); }

}  // namespace engine
