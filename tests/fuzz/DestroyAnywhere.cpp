// destroy_anywhere: seeded random runs that destroy, deactivate, re-enable and spawn objects from
// inside every kind of call the engine makes into game code (frame and physics steps, contacts,
// timed calls, sequences, messages, OnEnable/OnDisable and OnDestroy). Meant for the ASan + UBSan
// build, which turns any use of a freed object into a crash; the run itself checks that whatever
// was destroyed reads as none after its frame. Prints its figures; exit 1 on a broken promise.
//   destroy_anywhere [--seeds N] [--first S] [--frames F]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "engine/time/Sequence.h"

using namespace engine;

namespace {

// Compared with objects.size(), and objects never shrinks, so this limits what a seed makes over
// its whole run, not how many are alive. Only the spawning deed checks it; the opening 24 do not.
constexpr size_t kMaxObjects = 160;

// Serves both as one seed's figures and as the sum over seeds. A new counter also needs its own +=
// at the end of RunSeed.
struct Tally {
  long contacts = 0, destroys = 0, deactivations = 0, activations = 0, toggles = 0, spawns = 0, messages = 0,
       timers = 0;
  long frames = 0, checked = 0, broken = 0;
};

// The run's shared state: everything made so far, what was destroyed, and the dice.
struct World {
  // Every random choice draws from this one generator, so a seed replays its run. Adding, dropping
  // or reordering a draw changes everything that follows for every seed.
  std::mt19937 dice;
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<GameObject>> destroyed;  // must read none once their frame is over
  Tally tally;
  // Deeds currently nested on the call stack; Act raises and lowers it.
  int depth = 0;
  // Needs n of at least 1, since n - 1 wraps around at zero. Act tests objects for empty before it
  // draws a target.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(dice); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(dice); }
};
// Set by RunSeed before the harness exists and cleared after it is gone, because components reach
// their world only through this pointer.
World* world = nullptr;

// Declared ahead because the two need each other: Act spawns objects, and Spawn puts Chaos on
// them.
GameObject& Spawn(Transform* parent);

class Chaos : public Component {
  IRON_COMPONENT(Chaos, Component)

 public:
  void Awake() override { Act(0.05); }
  void OnEnable() override { Act(0.05); }
  void Start() override {
    Act(0.2);
    // The delay runs from 0 to 0.29 s in steps of 0.01.
    if (world->Chance(0.5)) Invoke("OnTimer", static_cast<float>(world->Pick(30)) * 0.01f);
    if (world->Chance(0.5)) StartCoroutine(Wander());
  }
  void FixedUpdate() override { Act(0.02); }
  void Update() override { Act(0.04); }
  void LateUpdate() override { Act(0.02); }
  void OnDisable() override { Act(0.05); }
  void OnDestroy() override { Act(0.3); }
  void OnTriggerEnter(Collider&) override { ++world->tally.contacts, Act(0.5); }
  void OnCollisionEnter(const Collision&) override { ++world->tally.contacts, Act(0.5); }
  void OnCollisionStay(const Collision&) override { Act(0.02); }
  void OnTimer() {
    ++world->tally.timers;
    Act(0.8);
    if (world->Chance(0.5)) Invoke("OnTimer", 0.05f);
  }
  void OnPoke() { Act(0.3); }
  // Up to 20 waits of 0 to 0.18 s, each followed by a likely deed, which may destroy the very
  // object or component whose sequence is running.
  Sequence Wander() {
    for (int i = 0; i < 20; ++i) {
      co_await WaitSeconds(static_cast<double>(world->Pick(10)) * 0.02);
      Act(0.7);
    }
  }

 private:
  // With chance p, one random deed; deeds done from inside deeds are capped.
  void Act(double p) {
    World& w = *world;
    // Depth 0 to 3 may act, so at most four deeds nest: the fourth raises depth to 4 and calls
    // made from it return here. That return comes before any draw.
    if (w.depth > 3 || !w.Chance(p) || w.objects.empty()) return;
    ++w.depth;
    // A copy, not a reference into the vector: a nested deed may spawn, and the growing vector
    // would move its elements.
    Ref<GameObject> target = w.objects[w.Pick(w.objects.size())];
    switch (w.Pick(10)) {
      case 0:
      case 1:
        if (target) w.destroyed.push_back(target);
        Destroy(target);  // none is harmless too
        // Counts attempts, including those on a target that was already none, so this figure can
        // exceed the number of references checked.
        ++w.tally.destroys;
        break;
      case 2:
        if (target) target->SetActive(false), ++w.tally.deactivations;
        break;
      case 3:
        if (target) target->SetActive(true), ++w.tally.activations;
        break;
      case 4:
        if (Chaos* c = target ? target->GetComponent<Chaos>() : nullptr)
          c->SetEnabled(!c->enabled()), ++w.tally.toggles;
        break;
      case 5:
        if (w.objects.size() < kMaxObjects) Spawn(target && w.Chance(0.5) ? &target->transform() : nullptr);
        break;
      case 6:
        if (target) target->SendMessage("OnPoke"), ++w.tally.messages;
        break;
      case 7:
        Invoke("OnTimer", 0);
        break;
      case 8:
        w.destroyed.push_back(Ref<GameObject>(&gameObject()));
        Destroy(&gameObject());
        ++w.tally.destroys;
        break;
      case 9:
        // Removes just the component. The object stays, so it is not put on the destroyed list,
        // though the deed counts as a destroy.
        if (Chaos* c = target ? target->GetComponent<Chaos>() : nullptr) Destroy(c), ++w.tally.destroys;
        break;
    }
    // Goes through the local w and not through a member, as the deed may have destroyed this
    // component.
    --w.depth;
  }
};

// Invoke and SendMessage ask for these by string, so the names here must match those in Act, Start
// and OnTimer.
IRON_CLASS(Chaos) {
  c.Op("OnTimer", &Chaos::OnTimer);
  c.Op("OnPoke", &Chaos::OnPoke);
}

GameObject& Spawn(Transform* parent) {
  World& w = *world;
  GameObject& g = GameObject::Create("Chaos" + std::to_string(w.tally.spawns++), parent);
  // x falls in -4 to 4 and y in 1 to 6, above the ground's top at y = 0. Braces evaluate left to
  // right, which keeps the order of the two draws fixed.
  g.transform().SetPosition({static_cast<float>(w.Pick(9)) - 4.f, 1.f + static_cast<float>(w.Pick(6)), 0});
  switch (w.Pick(3)) {
    case 0:
      g.AddComponent<BoxCollider>();
      g.AddComponent<Rigidbody>();
      break;
    case 1:
      g.AddComponent<SphereCollider>().isTrigger = true;
      break;
    default:
      break;
  }
  g.AddComponent<Chaos>();
  // Some objects carry two, so one can disable or destroy its sibling on the same object.
  if (w.Chance(0.3)) g.AddComponent<Chaos>();
  // Listed last, so a deed that runs during the lines above cannot draw this half-built object as
  // its target.
  w.objects.emplace_back(&g);
  return g;
}

void RunSeed(uint32_t seed, int frames, Tally& total) {
  World w;
  w.dice.seed(seed);
  world = &w;
  {
    // The inner scope ends the harness while w and world still stand, so callbacks made during
    // teardown can still act.
    test::Harness h;
    h.Fixture([&] {
      GameObject& ground = GameObject::Create("Ground");
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.AddComponent<BoxCollider>().size = {40, 1, 40};
      GameObject& zone = GameObject::Create("Zone");
      zone.transform().SetPosition({0, 0.5f, 0});
      auto& box = zone.AddComponent<BoxCollider>();
      box.size = {6, 1, 6};
      box.isTrigger = true;
      for (int i = 0; i < 24; ++i)
        Spawn(i % 3 == 2 && !w.objects.empty() ? &w.objects.back()->transform() : nullptr);
    });
    for (int f = 0; f < frames; ++f) {
      h.Frames(1);
      ++w.tally.frames;
      // An object destroyed twice in a frame is listed and checked twice. Deeds done while the
      // fixture was built are checked after frame 0.
      for (const Ref<GameObject>& gone : w.destroyed) {
        ++w.tally.checked;
        if (gone) {
          ++w.tally.broken;
          std::fprintf(stderr, "destroy_anywhere: seed %u frame %d: a destroyed object still reads as '%s'\n",
                       seed, f, gone->name().c_str());
        }
      }
      // Each entry is judged once, right after its own frame.
      w.destroyed.clear();
    }
  }
  world = nullptr;
  total.contacts += w.tally.contacts;
  total.destroys += w.tally.destroys;
  total.deactivations += w.tally.deactivations;
  total.activations += w.tally.activations;
  total.toggles += w.tally.toggles;
  total.spawns += w.tally.spawns;
  total.messages += w.tally.messages;
  total.timers += w.tally.timers;
  total.frames += w.tally.frames;
  total.checked += w.tally.checked;
  total.broken += w.tally.broken;
}

// Takes a whole non-negative decimal: "12x" stops at the x and is refused, and "-5" parses but
// fails the last test, with out already overwritten.
bool Number(const char* text, long& out) {
  auto [end, err] = std::from_chars(text, text + std::strlen(text), out);
  return err == std::errc() && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  long seeds = 300, first = 1, frames = 90;
  for (int i = 1; i + 1 < argc; i += 2) {
    long* into = std::strcmp(argv[i], "--seeds") == 0    ? &seeds
                 : std::strcmp(argv[i], "--first") == 0  ? &first
                 : std::strcmp(argv[i], "--frames") == 0 ? &frames
                                                         : nullptr;
    if (!into || !Number(argv[i + 1], *into)) {
      std::fprintf(stderr, "usage: destroy_anywhere [--seeds N] [--first S] [--frames F]\n");
      return 2;
    }
  }
  log::SetEchoToStderr(false);  // the chaos provokes warnings on purpose
  Tally total;
  for (long s = first; s < first + seeds; ++s) {
    RunSeed(static_cast<uint32_t>(s), static_cast<int>(frames), total);
    log::ClearRecent();
  }
  std::printf(
      "destroy-anywhere: %ld seeds x %ld frames: %ld contacts, %ld destroys, %ld deactivations, %ld "
      "re-activations, %ld "
      "toggles, %ld spawns, %ld messages, %ld timed calls; %ld destroyed references checked, %ld still "
      "set\n",
      seeds, frames, total.contacts, total.destroys, total.deactivations, total.activations, total.toggles,
      total.spawns, total.messages, total.timers, total.checked, total.broken);
  // Only broken references decide between 0 and 1; bad arguments have already returned 2.
  return total.broken == 0 ? 0 : 1;
}
