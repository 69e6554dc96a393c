// Shattering a 10,000-triangle mesh in 5 passes, beside a bare loop that only sorts the same
// triangles to the sides of the same planes (every part against its plane, once for each side).
// The ratio is the slicer's cost per triangle over the bare side test's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/util/MeshDestroy.h"

using namespace engine;

namespace {

constexpr int kCascades = 5;
constexpr uint64_t kSeed = 11;

struct Scene {
  Scene() : engine(Options()) {
    engine.LoadFixture("Shatter", [&] {
      GameObject& g = GameObject::Create("Statue");
      mesh = Primitives::Sphere(1, 100, 51)->Clone();  // 100 x 50 quads: 10,000 triangles less the poles
      g.AddComponent<MeshFilter>().SetMesh(mesh);
      g.AddComponent<MeshRenderer>();
      md = &g.AddComponent<MeshDestroy>();
      md->CutCascades = kCascades;
    });
    // The passes as the slicer makes them, kept for the bare loop: each pass's parts and planes.
    Random::InitState(kSeed);
    std::vector<Plane> planes;
    md->Cut(MeshDestroy::FromMesh(*mesh), &planes);
    std::vector<MeshDestroy::PartMesh> parts{MeshDestroy::FromMesh(*mesh)};
    size_t next = 0;
    for (int c = 0; c < kCascades; ++c) {
      std::vector<MeshDestroy::PartMesh> cut;
      for (const auto& part : parts) {
        passes.push_back({part.Vertices, part.Triangles, planes[next]});
        cut.push_back(md->GenerateMesh(part, planes[next], true));
        cut.push_back(md->GenerateMesh(part, planes[next], false));
        ++next;
      }
      parts = std::move(cut);
    }
    for (const auto& p : passes)
      for (const auto& list : p.triangles) triangles += 2 * list.size() / 3;
  }
  static EngineOptions Options() {
    EngineOptions o;
    o.seed = kSeed;
    return o;
  }
  struct Pass {
    std::vector<Vector3> vertices;
    std::vector<std::vector<int32_t>> triangles;
    Plane plane;
  };
  Engine engine;
  MeshPtr mesh;
  MeshDestroy* md = nullptr;
  std::vector<Pass> passes;
  size_t triangles = 0;  // triangle side tests of the whole shatter
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Shatter5Cascades_10kTriangles(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    Random::InitState(kSeed);
    std::vector<MeshDestroy::PartMesh> parts = s.md->Cut(MeshDestroy::FromMesh(*s.mesh));
    benchmark::DoNotOptimize(parts.data());
    benchmark::ClobberMemory();
  }
  state.counters["source triangles"] = static_cast<double>(s.mesh->triangleCount());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.triangles));
}

void BM_Baseline_ClassifySameTrianglesSamePlanes(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    long kept = 0;
    for (const Scene::Pass& p : s.passes) {
      const Plane plane = p.plane;
      benchmark::DoNotOptimize(plane);
      for (bool left : {true, false})
        for (const auto& list : p.triangles)
          for (size_t j = 0; j + 2 < list.size(); j += 3) {
            int in = 0;
            for (size_t k = 0; k < 3; ++k)
              in += plane.GetSide(p.vertices[static_cast<size_t>(list[j + k])]) == left ? 1 : 0;
            kept += in;
          }
    }
    benchmark::DoNotOptimize(kept);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.triangles));
}

BENCHMARK(BM_Shatter5Cascades_10kTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_ClassifySameTrianglesSamePlanes)->Unit(benchmark::kMillisecond);

// Prints the slicer's time per triangle over the bare loop's once both have run. With
// --benchmark_repetitions it compares the medians and the best runs and shows each side's spread
// (add --benchmark_enable_random_interleaving so both see the same moments of a busy machine).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const double perIteration = r.GetAdjustedRealTime();
      if (r.benchmark_name().rfind("BM_Shatter", 0) == 0) shatter_.push_back(perIteration);
      if (r.benchmark_name().rfind("BM_Baseline", 0) == 0) bare_.push_back(perIteration);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (shatter_.empty() || bare_.empty()) return;
    std::sort(shatter_.begin(), shatter_.end());
    std::sort(bare_.begin(), bare_.end());
    const double s = Median(shatter_), b = Median(bare_);
    std::printf("shatter / bare classify, per triangle: %.2f (%.3f ms / %.3f ms)\n", s / b, s, b);
    if (shatter_.size() > 1 || bare_.size() > 1)
      std::printf("  over %zu and %zu runs: best against best %.2f; shatter %.3f..%.3f ms, bare %.3f..%.3f ms\n",
                  shatter_.size(), bare_.size(), shatter_.front() / bare_.front(), shatter_.front(),
                  shatter_.back(), bare_.front(), bare_.back());
  }

 private:
  static double Median(const std::vector<double>& sorted) {
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
  std::vector<double> shatter_, bare_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
