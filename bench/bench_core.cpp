// Engine core figures, each beside a plain baseline in the same binary so the ratio holds on a
// noisy machine. The baselines do the same work as the engine side: the same number of objects of
// the same size behind a real virtual call, the same calls held and fired, the same coroutines
// resumed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <time.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/PlainComponents.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/RandomGenerator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/time/Sequence.h"

using namespace engine;

namespace {

constexpr int kCount = 100'000;

class Ticker : public Component {
  IRON_COMPONENT(Ticker, Component)
 public:
  static inline long total = 0;
  void Update() override { ++total; }
  void Tick() { ++total; }
  Sequence Loop() {
    for (;;) {
      co_await NextFrame();
      ++total;
    }
  }
};

}  // namespace

IRON_CLASS(Ticker) { c.Op("Tick", &Ticker::Tick); }

static void FrameDispatch_Engine(benchmark::State& state) {
  log::SetEchoToStderr(false);
  Engine engine;
  engine.LoadFixture("bench", [] {
    for (int i = 0; i < kCount; ++i) GameObject::Create("t").AddComponent<Ticker>();
  });
  engine.Step(0.f);                       // starts them
  for (auto _ : state) engine.Step(0.f);  // dt 0: no physics steps, just the frame's dispatch
  benchmark::DoNotOptimize(Ticker::total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FrameDispatch_Engine)->Unit(benchmark::kMicrosecond);

// The floor: a virtual call through a list of base pointers over contiguous objects as large as
// the engine's component. The classes live in another translation unit with two subclasses, so
// the call cannot be devirtualised.
static void FrameDispatch_PlainVirtualLoop(benchmark::State& state) {
  long total = 0;
  benchbase::PlainObjects objects(kCount, sizeof(Ticker), &total);
  const std::vector<benchbase::PlainComponent*>& list = objects.list();
  for (auto _ : state)
    for (benchbase::PlainComponent* p : list) p->Update();
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["objectBytes"] = static_cast<double>(objects.stride());
}
BENCHMARK(FrameDispatch_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// Both sides hold 100k calls due within one frame of 0.3 s (under the clock's longest accepted
// frame) and fire all of them in it.
constexpr float kTimedSpan = 0.25f;
constexpr float kTimedStep = 0.3f;

static void TimedCalls_Engine(benchmark::State& state) {
  log::SetEchoToStderr(false);
  Engine engine;
  Ticker* ticker = nullptr;
  engine.LoadFixture("bench", [&] { ticker = &GameObject::Create("t").AddComponent<Ticker>(); });
  engine.Step(0.f);
  RandomGenerator rng(7);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) ticker->Invoke("Tick", rng.Range(0.f, kTimedSpan));
    engine.Step(kTimedStep);  // all of them due in this frame
  }
  if (engine.scheduler().pendingEntries() != 0) state.SkipWithError("timed calls left over after the frame");
  benchmark::DoNotOptimize(Ticker::total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(TimedCalls_Engine)->Unit(benchmark::kMillisecond);

// A heap of callbacks whose storage lives as long as the scheduler, as the engine's queue does:
// after the first round no push allocates, so the rounds compare the work of scheduling and
// firing, not of growing a fresh queue.
static void TimedCalls_PriorityQueueOfCallbacks(benchmark::State& state) {
  struct Entry {
    double due;
    std::function<void()> call;
    bool operator<(const Entry& o) const { return due > o.due; }
  };
  long total = 0;
  RandomGenerator rng(7);
  std::vector<Entry> heap;
  heap.reserve(kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      heap.push_back({rng.Range(0.f, kTimedSpan), [&total] { ++total; }});
      std::push_heap(heap.begin(), heap.end());
    }
    while (!heap.empty()) {
      heap.front().call();
      std::pop_heap(heap.begin(), heap.end());
      heap.pop_back();
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(TimedCalls_PriorityQueueOfCallbacks)->Unit(benchmark::kMillisecond);

static void Sequences_Engine(benchmark::State& state) {
  log::SetEchoToStderr(false);
  Engine engine;
  engine.LoadFixture("bench", [] {
    GameObject& g = GameObject::Create("t");
    for (int i = 0; i < 100; ++i) g.AddComponent<Ticker>();
  });
  engine.Step(0.f);
  auto tickers = FindObjectOfType<Ticker>()->gameObject().GetComponents<Ticker>();
  for (int i = 0; i < kCount; ++i)
    tickers[i % tickers.size()]->StartCoroutine(tickers[i % tickers.size()]->Loop());
  for (auto _ : state) engine.Step(0.f);  // resumes all of them once
  benchmark::DoNotOptimize(Ticker::total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(Sequences_Engine)->Unit(benchmark::kMillisecond);

namespace {
struct Bare {
  struct promise_type {
    Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> h;
};
Bare BareLoop(long* total) {
  for (;;) {
    co_await std::suspend_always{};
    ++*total;
  }
}
}  // namespace

// The floor: resume each handle, nothing else.
static void Sequences_BareCoroutineHandles(benchmark::State& state) {
  long total = 0;
  std::vector<std::coroutine_handle<Bare::promise_type>> handles;
  for (int i = 0; i < kCount; ++i) {
    handles.push_back(BareLoop(&total).h);
    handles.back().resume();
  }
  for (auto _ : state)
    for (auto h : handles) h.resume();
  for (auto h : handles) h.destroy();
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(Sequences_BareCoroutineHandles)->Unit(benchmark::kMillisecond);

// A fair peer of a runner: each entry has a liveness flag that is checked before the resume, and
// every handle is queued again for the next frame.
static void Sequences_RequeueWithLivenessFlag(benchmark::State& state) {
  long total = 0;
  struct Entry {
    std::coroutine_handle<Bare::promise_type> h;
    const bool* alive;
  };
  std::unique_ptr<bool[]> alive(new bool[kCount]);
  std::vector<Entry> current, next;
  for (int i = 0; i < kCount; ++i) {
    alive[i] = true;
    current.push_back({BareLoop(&total).h, &alive[i]});
    current.back().h.resume();
  }
  benchmark::DoNotOptimize(alive.get());
  for (auto _ : state) {
    next.clear();
    for (const Entry& e : current) {
      if (!*e.alive) continue;
      e.h.resume();
      next.push_back(e);
    }
    current.swap(next);
  }
  for (const Entry& e : current) e.h.destroy();
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(Sequences_RequeueWithLivenessFlag)->Unit(benchmark::kMillisecond);

// This thread's CPU time: on a shared machine, time spent descheduled is not teardown's cost.
static double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Teardown: destroy every one of N roots (or N children of one parent) at the end of a frame.
// Each object carries what a scene's objects carry: a mesh filter and renderer (enlisted for
// drawing), a component in the frame list with a timed call pending and a sequence running, and
// every tenth a box collider in the physics world (the city's solids).
static void Teardown(benchmark::State& state, bool children) {
  log::SetEchoToStderr(false);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Engine engine;
    std::vector<GameObject*> made;
    made.reserve(static_cast<size_t>(n));
    engine.LoadFixture("bench", [&] {
      Transform* parent = children ? &GameObject::Create("parent").transform() : nullptr;
      MaterialPtr material = Material::Create("Standard");
      for (int i = 0; i < n; ++i) {
        GameObject& g = GameObject::Create("o", parent);
        g.AddComponent<MeshFilter>().SetSharedMesh(Primitives::Shared(PrimitiveType::Box));
        g.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        Ticker& t = g.AddComponent<Ticker>();
        t.Invoke("Tick", 60);
        t.StartCoroutine(t.Loop());
        if (i % 10 == 0) g.AddComponent<BoxCollider>();
        made.push_back(&g);
      }
    });
    engine.Step(0.f);
    const double start = ThreadSeconds();
    for (GameObject* g : made) Destroy(*g);
    engine.Step(0.f);
    state.SetIterationTime(ThreadSeconds() - start);
    if (engine.liveObjects() != (children ? 2u : 0u)) state.SkipWithError("objects left after teardown");
  }
  state.SetItemsProcessed(state.iterations() * n);
}
static void Teardown_Roots(benchmark::State& state) { Teardown(state, false); }
static void Teardown_ChildrenOfOneParent(benchmark::State& state) { Teardown(state, true); }
BENCHMARK(Teardown_Roots)
    ->Arg(10'000)
    ->Arg(30'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(Teardown_ChildrenOfOneParent)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK_MAIN();
