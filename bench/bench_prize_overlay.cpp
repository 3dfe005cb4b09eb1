// Opening the prize overlay (build and first frame) on a prize table of 8 tiers and of
// 500,000 (a 31 MB answer), in the same run. Goal: the huge table opens in about the time of
// the small one, since only the lines in view are built and painted.
//
//   build/release/bin/bench_prize_overlay [google benchmark flags]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/lumora_app.h"
#include "bench_support.h"
#include "platform/loop/engine.h"

namespace {

namespace fs = std::filesystem;

// Both tables are made once in make() and kept for the whole run, so building 500,000 records
// never counts towards an opening.
struct Fixture {
  fs::path root;
  std::unique_ptr<lumora::app::LumoraApp> app;  // outlives the engine
  std::unique_ptr<lumora::platform::Engine> engine;
  lumora::PrizeList small, huge;

  static lumora::PrizeList tiers(int n) {
    std::vector<lumora::PrizeRecord> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
      // For i = 3 the record starts "tier 3", "300", "3"; its last three fields stay empty.
      out.push_back({"tier " + std::to_string(i), std::to_string(i * 100), std::to_string(i),
                     {}, {}, {}});
    }
    // The vector is moved, not copied, into one shared read-only list.
    return std::make_shared<const std::vector<lumora::PrizeRecord>>(std::move(out));
  }

  bool make() {
    root = lumora::bench::make_temp_root();
    if (root.empty()) return false;
    const fs::path documents = root / "documents";
    if (!lumora::bench::make_full_history(documents)) return false;
    const lumora::platform::EngineOptions options = lumora::bench::headless_app_options(documents);
    // Made before the app because start() needs it, yet declared after it, so that it is destroyed
    // first.
    engine = std::make_unique<lumora::platform::Engine>(options);
    app = std::make_unique<lumora::app::LumoraApp>(options.results_server);
    if (!app->start(*engine)) return false;
    small = tiers(8);
    huge = tiers(500000);
    return true;
  }

  void open(const lumora::PrizeList& table) {
    // The table goes in before the overlay is shown, so the opening that follows works on it.
    app->myapp().prizeinfo = table;
    lumora::platform::OverlayOptions o;
    o.modal = true;
    o.params.set("draw_type", 2);
    engine->scenes().showOverlay("scr_prizeinfo", o);
    engine->render();
  }
};

// Points to a local of main, set before the benchmarks run; they use it without a null check.
Fixture* g_fixture = nullptr;

void open_bench(benchmark::State& state, const lumora::PrizeList& table) {
  for (auto _ : state) {
    g_fixture->open(table);
    // Closing stays off the clock, and each opening starts with the previous overlay hidden.
    state.PauseTiming();
    g_fixture->engine->scenes().hideOverlay();
    state.ResumeTiming();
  }
}

void BM_OpenEightTiers(benchmark::State& state) { open_bench(state, g_fixture->small); }
void BM_OpenHalfAMillionTiers(benchmark::State& state) { open_bench(state, g_fixture->huge); }

BENCHMARK(BM_OpenEightTiers)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenHalfAMillionTiers)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  Fixture fixture;
  if (!fixture.make()) return 1;
  g_fixture = &fixture;
  benchmark::Initialize(&argc, argv);
  lumora::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  const double small = recorder.times["BM_OpenEightTiers"];
  const double huge = recorder.times["BM_OpenHalfAMillionTiers"];
  // A filter flag may leave one benchmark out; then no ratio is printed and nothing is divided by
  // zero.
  if (small > 0 && huge > 0) {
    std::printf("\nopen and paint: 8 tiers %.3f ms, 500,000 tiers %.3f ms, ratio %.2f (goal about 1)\n",
                small, huge, huge / small);
  }
  // Engine first, then the app, and both before their directory is removed.
  fixture.engine.reset();
  fixture.app.reset();
  std::error_code ec;
  // With ec passed, a failed removal does not throw and is ignored.
  fs::remove_all(fixture.root, ec);
  benchmark::Shutdown();
  // The ratio is only reported: missing the goal does not change the exit status.
  return 0;
}
