// An effect made of many short-lived particles (sparks, smoke, pickups). The particles are
// simulated in scaled time whether or not anything draws them, so IsAlive tells the truth.
//   main.duration         seconds of one emission cycle
//   main.loop             start a new cycle at the end of each one
//   main.startLifetime    seconds each particle lives
//   main.startSpeed       metres per second, along the shape's cone
//   main.startSize, main.startColor
//   main.gravityModifier  share of the world's gravity acting on the particles
//   main.simulationSpeed  multiplies the frame time
//   main.maxParticles     emission stops while this many are alive
//   main.playOnAwake      enabling the object starts the effect
//   emission.rateOverTime particles per second while emitting
//   emission.bursts       `count` particles at `time` seconds into each cycle
//   shape.angle           half-angle of the emission cone about the object's forward axis, degrees
//   main.startSpeedSpread, main.startSizeSpread  each particle's speed and size vary by up to
//                         this share either way (0: all alike)
//   colorOverLifetime     when enabled, multiplies the start colour: `start` at birth to `end` at death
//   sizeOverLifetime      when enabled, multiplies the start size: `start` at birth to `end` at death
//   renderer.texture      sprite of the camera-facing quads; renderer.additive adds light (sparks,
//                         fire) instead of covering (smoke)
//   randomSeed            seed of the effect's own random numbers (the game's stream is not touched)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/RandomGenerator.h"

namespace engine {

class ParticleSystem : public Component {
  IRON_COMPONENT(ParticleSystem, Component)

 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };
  struct Burst {
    float time = 0;
    int count = 10;
  };
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White;
    float gravityModifier = 0;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    bool playOnAwake = true;
    float startSpeedSpread = 0;
    float startSizeSpread = 0;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
  };
  struct ShapeModule {
    float angle = 25;
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White;
    Color end{1, 1, 1, 0};
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1;
    float end = 1;
  };
  struct RendererModule {
    std::string texture = "particle";
    bool additive = true;
  };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  RendererModule renderer;
  uint64_t randomSeed = 1;

  // Starts a new cycle from time 0; a playing system just goes on.
  void Play(bool withChildren = true);
  // Stops emitting; the particles alive live out their lifetime unless cleared.
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // By name from scenes and messages: with the children.
  void PlayAll() { Play(true); }
  void StopAll() { Stop(true); }
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Particles alive or still to come, here or (withChildren) in any active child system.
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // What a particle looks like now, with the over-lifetime modules applied.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // Moves this system alone on by `dt` seconds; the frame step uses the scaled frame time.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class F>
  void ForTree(bool withChildren, F&& f);
  bool EmittingSelf() const;
  bool AliveSelf() const { return EmittingSelf() || !particles_.empty(); }

  std::vector<Particle> particles_;
  RandomGenerator random_;
  float time_ = 0;
  float rateCarry_ = 0;  // fraction of a particle owed by the rate
  bool playing_ = false;
  bool stopped_ = true;  // no emission until the next Play
};

}  // namespace engine
