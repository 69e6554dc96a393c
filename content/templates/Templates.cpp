/*
 * Builds the explosion, debris spray and smoke column from particle systems on upward-pointing
 * children, and makes two altered explosion sounds. RegisterGameContent is the way in: it hands
 * each builder to the engine under the name spawners use, registers the sounds, then calls on the
 * vehicle and robot registrations. Each builder returns a root that carries its own delayed
 * Destroy, so whoever spawns the effect need not clean it up.
 */
#include "content/templates/Templates.h"

#include "content/templates/VehicleTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/scenes/GameplayRobot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// A one-off burst of `count` particles.
ParticleSystem& Burst(GameObject& g, int count, float lifetime, float speed, float size, Color color,
                      float angle) {
  auto& ps = g.AddComponent<ParticleSystem>();
  ps.main.loop = false;
  ps.main.duration = 0.5f;
  ps.main.startLifetime = lifetime;
  ps.main.startSpeed = speed;
  ps.main.startSpeedSpread = 0.4f;
  ps.main.startSize = size;
  ps.main.startSizeSpread = 0.35f;
  ps.main.startColor = color;
  // Twice the burst leaves headroom, so the cap doesn't cut the burst short.
  ps.main.maxParticles = count * 2;
  // With no steady rate, the single burst at time 0 is all that is emitted.
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, count}};
  ps.shape.angle = angle;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.start = Color::White;
  ps.colorOverLifetime.end = {1, 1, 1, 0};
  return ps;
}

// The spawner poses the copy's root, so the emitters sit on children that point up.
GameObject& Emitter(GameObject& root, const char* name) {
  GameObject& e = GameObject::Create(name, &root.transform());
  e.transform().SetLocalEulerAngles({-90, 0, 0});
  return e;
}

GameObject& Explosion() {
  GameObject& g = GameObject::Create(kExplosion);
  GameObject& fire = Emitter(g, "Fireball");
  fire.transform().SetLocalPosition({0, 1, 0});
  ParticleSystem& flame = Burst(fire, 70, 0.9f, 6, 1.6f, {1, 0.62f, 0.2f, 1}, 70);
  flame.colorOverLifetime.start = {1, 1, 0.8f, 1};
  flame.colorOverLifetime.end = {1, 0.2f, 0.05f, 0};
  flame.sizeOverLifetime.enabled = true;
  flame.sizeOverLifetime.end = 2.2f;
  flame.randomSeed = 11;

  GameObject& sparks = Emitter(g, "Sparks");
  sparks.transform().SetLocalPosition({0, 1, 0});
  ParticleSystem& hot = Burst(sparks, 90, 1.4f, 14, 0.25f, {1, 0.8f, 0.4f, 1}, 60);
  hot.main.gravityModifier = 1;
  hot.randomSeed = 12;

  GameObject& smoke = Emitter(g, "Smoke");
  smoke.transform().SetLocalPosition({0, 1.5f, 0});
  ParticleSystem& cloud = Burst(smoke, 24, 3.2f, 2.2f, 2.4f, {0.22f, 0.21f, 0.2f, 0.7f}, 35);
  cloud.sizeOverLifetime.enabled = true;
  cloud.sizeOverLifetime.end = 2.6f;
  cloud.renderer.texture = "smoke";
  // Additive blending can only brighten what is behind it, so dark grey smoke needs ordinary
  // blending to show.
  cloud.renderer.additive = false;
  cloud.randomSeed = 13;

  // Must outlast the slowest layer, the smoke with its 3.2 s lifetime; raise this along with that
  // lifetime.
  engine::Destroy(g, 4);
  return g;
}

GameObject& DebrisSparks() {
  GameObject& g = GameObject::Create(kDebrisSparks);
  ParticleSystem& ps = Burst(Emitter(g, "Spray"), 60, 1.2f, 9, 0.2f, {0.7f, 0.85f, 1, 1}, 80);
  ps.main.gravityModifier = 1.2f;
  ps.randomSeed = 21;
  engine::Destroy(g, 2);
  return g;
}

GameObject& SmokePuff() {
  GameObject& g = GameObject::Create(kSmokePuff);
  auto& ps = Emitter(g, "Column").AddComponent<ParticleSystem>();
  ps.main.duration = 3;
  ps.main.loop = false;
  ps.main.startLifetime = 3;
  ps.main.startSpeed = 1.6f;
  ps.main.startSize = 1.4f;
  ps.main.startColor = {0.18f, 0.17f, 0.16f, 0.6f};
  ps.main.maxParticles = 80;
  // 14 a second over 3 s gives about 42 particles, well under the cap of 80.
  ps.emission.rateOverTime = 14;
  ps.shape.angle = 15;
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.end = 3;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = {1, 1, 1, 0};
  ps.renderer.texture = "smoke";
  ps.renderer.additive = false;
  ps.randomSeed = 31;
  // The last puffs leave at about 3 s and live 3 s more, so the column is empty by about 6 s.
  engine::Destroy(g, 6.5f);
  return g;
}

// The stock explosion replayed `rate` times as fast (below 1: deeper and longer).
void RegisterResampled(const char* name, float rate) {
  std::shared_ptr<engine::AudioClip> clip = engine::sounds::Make(engine::sounds::kExplosion);
  // The loop below treats one sample as one frame, which holds for mono only. On any other clip
  // the name stays unregistered and a warning is logged.
  if (!clip || clip->samples.empty() || clip->channels != 1) {
    engine::log::Warning("content: no stock explosion to make '", name, "' from");
    return;
  }
  const std::vector<float> in = std::move(clip->samples);
  // The frequency is kept, so the frame count sets the speed: at rate 0.75, 1000 samples become
  // 1333 and play longer and lower.
  const size_t frames = static_cast<size_t>(static_cast<float>(in.size()) / rate);
  clip->samples.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    const float at = static_cast<float>(i) * rate;
    const size_t i0 = static_cast<size_t>(at);
    // Linear interpolation between neighbours: at rate 0.75, frame 3 reads position 2.25, which is
    // 0.75 of sample 2 plus 0.25 of sample 3. The clamp keeps the right-hand neighbour inside the
    // clip at its last sample.
    const size_t i1 = std::min(i0 + 1, in.size() - 1);
    const float f = at - static_cast<float>(i0);
    clip->samples[i] = in[i0] * (1 - f) + in[i1] * f;
  }
  clip->name = name;
  clip->length = static_cast<float>(frames) / static_cast<float>(clip->frequency);
  engine::AudioClips::Register(std::move(clip));
}

}  // namespace

void RegisterGameContent() {
  engine::RegisterTemplate(kExplosion, Explosion);
  engine::RegisterTemplate(kDebrisSparks, DebrisSparks);
  engine::RegisterTemplate(kSmokePuff, SmokePuff);
  // Entry 0 names the stock sound itself, so only the two variants are made here.
  RegisterResampled(kDestroySounds[1], 0.75f);
  RegisterResampled(kDestroySounds[2], 1.3f);
  RegisterVehicleContent();
  RegisterRobotTemplates();
}

}  // namespace content
