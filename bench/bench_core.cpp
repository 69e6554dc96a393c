// Engine core figures, each beside a plain baseline in the same binary so the ratio holds on a
// noisy machine.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/RandomGenerator.h"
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

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainTicker final : PlainBase {
  long* total;
  void Update() override { ++*total; }
};

}  // namespace

IRON_CLASS(Ticker) { c.Op("Tick", &Ticker::Tick); }

static void FrameDispatch_Engine(benchmark::State& state) {
  log::SetEchoToStderr(false);
  Engine engine;
  engine.LoadFixture("bench", [] {
    for (int i = 0; i < kCount; ++i) GameObject::Create("t").AddComponent<Ticker>();
  });
  engine.Step(0.f);  // starts them
  for (auto _ : state) engine.Step(0.f);  // dt 0: no physics steps, just the frame's dispatch
  benchmark::DoNotOptimize(Ticker::total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FrameDispatch_Engine)->Unit(benchmark::kMicrosecond);

static void FrameDispatch_PlainVirtualLoop(benchmark::State& state) {
  long total = 0;
  std::vector<PlainTicker> objects(kCount);
  std::vector<PlainBase*> list;
  for (auto& o : objects) {
    o.total = &total;
    list.push_back(&o);
  }
  for (auto _ : state)
    for (PlainBase* p : list) p->Update();
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(FrameDispatch_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

static void TimedCalls_Engine(benchmark::State& state) {
  log::SetEchoToStderr(false);
  Engine engine;
  Ticker* ticker = nullptr;
  engine.LoadFixture("bench", [&] { ticker = &GameObject::Create("t").AddComponent<Ticker>(); });
  engine.Step(0.f);
  RandomGenerator rng(7);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) ticker->Invoke("Tick", rng.Range(0.f, 1.f));
    engine.Step(1.01f);  // all of them due in this frame
  }
  benchmark::DoNotOptimize(Ticker::total);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(TimedCalls_Engine)->Unit(benchmark::kMillisecond);

static void TimedCalls_PriorityQueueOfCallbacks(benchmark::State& state) {
  struct Entry {
    double due;
    std::function<void()> call;
    bool operator<(const Entry& o) const { return due > o.due; }
  };
  long total = 0;
  RandomGenerator rng(7);
  for (auto _ : state) {
    std::priority_queue<Entry> q;
    for (int i = 0; i < kCount; ++i) q.push({rng.Range(0.f, 1.f), [&total] { ++total; }});
    while (!q.empty()) {
      q.top().call();
      q.pop();
    }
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
  for (int i = 0; i < kCount; ++i) tickers[i % tickers.size()]->StartCoroutine(tickers[i % tickers.size()]->Loop());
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

BENCHMARK_MAIN();
