// Start-up's data step (seed check, read and decode of the eight files start-up loads) against
// the time simdjson's DOM parser takes merely to parse the same bytes, on fixtures with the
// whole draw history of every game, once and 16 times over. Goal: the step takes at most 2x
// the bare parse at both sizes (its cost grows with the data, no faster), and the decoded
// lists hold less than 3x the JSON's bytes. The step reuses the app's decoder as every later
// load does; its first run, with a fresh decoder, is shown beside it.
//
//   build/release/bin/bench_startup_data [google benchmark flags]

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/file_io.h"
#include "core/games.h"
#include "core/json_codec.h"
#include "core/myapp.h"
#include "core/startup_data.h"
#include "core/utility.h"

// Live heap bytes, so the memory the decoded lists hold is measured, not estimated.
namespace {
std::atomic<long long> g_live_bytes{0};
}

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  g_live_bytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  g_live_bytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {
namespace fs = std::filesystem;
using lumora::bench::kLoadedFiles;

struct Fixture {
  fs::path root, resources, documents;
  std::vector<simdjson::padded_string> loaded;  // the eight files' bytes
  std::size_t loaded_bytes = 0;
  std::shared_ptr<lumora::JsonDecoder> decoder = std::make_shared<lumora::JsonDecoder>();
};

constexpr int kSizes[] = {1, 16};
Fixture g_fixtures[2];
Fixture& fixture_of(const benchmark::State& state) { return g_fixtures[state.range(0) == 1 ? 0 : 1]; }

// Every data file with the full history from tools/make_data, seeded into a documents
// directory as on any start-up after the first, plus a favourites file of 100 sets.
bool make_fixture(Fixture& f, int times) {
  f.root = lumora::bench::make_temp_root();
  if (f.root.empty()) return false;
  f.resources = f.root / "resources";
  f.documents = f.root / "documents";
  fs::create_directories(f.documents);
  if (!lumora::bench::make_full_history(f.resources, times)) return false;
  std::vector<lumora::FavouriteRecord> favs;
  for (int i = 0; i < 100; ++i) {
    lumora::FavouriteRecord r = lumora::FavouriteRecord::template_record();
    r.drawtype = lumora::FavValue::number(1 + i % 3);
    for (int k = 1; k <= 6; ++k) r.no_field(k) = lumora::FavValue::number(k + i % 30);
    r.used = true;
    favs.push_back(r);
  }
  lumora::write_file_atomic(f.resources / "user_fav.json", lumora::encode_favourites(favs));
  lumora::Utility store(f.resources, f.documents);
  for (std::string_view name : lumora::kSeedOrder) store.setup_FILE(name);
  for (const char* name : kLoadedFiles) {
    auto text = lumora::read_whole_file(f.documents / name);
    if (!text) return false;
    f.loaded_bytes += text->size();
    f.loaded.emplace_back(*text);
  }
  return true;
}

void BM_DomParseOnly(benchmark::State& state) {
  const Fixture& f = fixture_of(state);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    for (const simdjson::padded_string& text : f.loaded) {
      simdjson::dom::element root;
      if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("parse");
      benchmark::DoNotOptimize(root);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.loaded_bytes));
}

// `warm`: the app's decoder has loaded before (every load after the first at start-up).
void startup_data(benchmark::State& state, bool warm) {
  Fixture& f = fixture_of(state);
  lumora::Utility store(f.resources, f.documents);
  for (auto _ : state) {
    auto app = std::make_unique<lumora::MyApp>();
    if (warm) app->json_decoder = f.decoder;
    lumora::seed_and_load(store, *app);
    benchmark::DoNotOptimize(app->power_ball_list());
    state.PauseTiming();
    app.reset();  // the app's lists die outside the timed step, as they never do at start-up
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.loaded_bytes));
}
void BM_StartupData(benchmark::State& state) { startup_data(state, true); }
void BM_StartupDataFreshDecoder(benchmark::State& state) { startup_data(state, false); }

// Repeated, and the median kept: the machine is shared, and one slow stretch should not decide
// the ratio.
BENCHMARK(BM_DomParseOnly)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupData)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupDataFreshDecoder)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);

// Heap the decoded lists hold, with a fresh app and the decoder gone.
long long list_heap_bytes(const Fixture& f, std::size_t& records) {
  lumora::Utility store(f.resources, f.documents);
  auto app = std::make_unique<lumora::MyApp>();
  const long long before = g_live_bytes.load();
  lumora::seed_and_load(store, *app);
  app->json_decoder.reset();  // the decoder's buffers are not the lists'
  const long long held = g_live_bytes.load() - before;
  records = app->favourite_draw.size() + app->prizeinfo->size() + app->power_ball_list()->size() +
            app->big_lotto_list()->size() + app->today_lotto_list()->size() +
            app->star_lotto_list()->size() + app->doublewin_result()->size() +
            app->hotcoldnumber->size();
  return held + static_cast<long long>(sizeof(lumora::MyApp));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 0; i < 2; ++i)
    if (!make_fixture(g_fixtures[i], kSizes[i])) return 1;

  benchmark::Initialize(&argc, argv);
  lumora::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  int status = 0;
  for (int i = 0; i < 2; ++i) {
    const Fixture& fixture = g_fixtures[i];
    const std::string arg = "/" + std::to_string(kSizes[i]);
    std::size_t records = 0;
    const long long held = list_heap_bytes(fixture, records);
    const double parse = recorder.times["BM_DomParseOnly" + arg];
    const double step = recorder.times["BM_StartupData" + arg];
    const double fresh = recorder.times["BM_StartupDataFreshDecoder" + arg];
    std::printf("\n%dx the history: %zu bytes of JSON in the eight loaded files, %zu records\n",
                kSizes[i], fixture.loaded_bytes, records);
    if (parse > 0 && step > 0) {
      std::printf("DOM parse only: %.3f ms   start-up data step: %.3f ms   ratio %.2f (goal <= 2)"
                  "   with a fresh decoder: %.3f ms, ratio %.2f   (medians)\n",
                  parse, step, step / parse, fresh, fresh / parse);
      if (step / parse > 2) status = 1;
    }
    std::printf("decoded lists hold %lld bytes = %.2f x the JSON (goal < 3)\n", held,
                static_cast<double>(held) / static_cast<double>(fixture.loaded_bytes));
  }

  for (const Fixture& f : g_fixtures) {
    std::error_code ec;
    fs::remove_all(f.root, ec);
  }
  benchmark::Shutdown();
  return status;
}
