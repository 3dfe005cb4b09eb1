// Start-up's data step (seed check, read and decode of the eight files start-up loads) against
// the time simdjson's DOM parser takes merely to parse the same bytes, on a fixture with the
// whole draw history of every game. Goal: the step takes at most 3x the bare parse, and the
// decoded lists hold less than 3x the JSON's bytes.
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
};

Fixture* g_fixture = nullptr;

// Every data file with the full history from tools/make_data, seeded into a documents
// directory as on any start-up after the first, plus a favourites file of 100 sets.
bool make_fixture(Fixture& f) {
  f.root = lumora::bench::make_temp_root();
  if (f.root.empty()) return false;
  f.resources = f.root / "resources";
  f.documents = f.root / "documents";
  fs::create_directories(f.documents);
  if (!lumora::bench::make_full_history(f.resources)) return false;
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
  simdjson::dom::parser parser;
  for (auto _ : state) {
    for (const simdjson::padded_string& text : g_fixture->loaded) {
      simdjson::dom::element root;
      if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("parse");
      benchmark::DoNotOptimize(root);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_fixture->loaded_bytes));
}

void BM_StartupData(benchmark::State& state) {
  lumora::Utility store(g_fixture->resources, g_fixture->documents);
  for (auto _ : state) {
    auto app = std::make_unique<lumora::MyApp>();
    lumora::seed_and_load(store, *app);
    benchmark::DoNotOptimize(app->power_ball_list);
    state.PauseTiming();
    app.reset();  // the app's lists die outside the timed step, as they never do at start-up
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_fixture->loaded_bytes));
}

// Repeated, and the median kept: the machine is shared, and one slow stretch should not decide
// the ratio.
BENCHMARK(BM_DomParseOnly)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_StartupData)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

// Heap the decoded lists hold, with a fresh app and the decoder gone.
long long list_heap_bytes(const Fixture& f, std::size_t& records) {
  lumora::Utility store(f.resources, f.documents);
  auto app = std::make_unique<lumora::MyApp>();
  const long long before = g_live_bytes.load();
  lumora::seed_and_load(store, *app);
  const long long held = g_live_bytes.load() - before;
  records = app->favourite_draw.size() + app->prizeinfo->size() + app->power_ball_list->size() +
            app->big_lotto_list->size() + app->today_lotto_list->size() +
            app->star_lotto_list->size() + app->doublewin_result->size() +
            app->hotcoldnumber->size();
  return held + static_cast<long long>(sizeof(lumora::MyApp));
}

}  // namespace

int main(int argc, char** argv) {
  Fixture fixture;
  if (!make_fixture(fixture)) return 1;
  g_fixture = &fixture;

  benchmark::Initialize(&argc, argv);
  lumora::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  std::size_t records = 0;
  const long long held = list_heap_bytes(fixture, records);
  const double parse = recorder.times["BM_DomParseOnly"];
  const double step = recorder.times["BM_StartupData"];
  std::printf("\nfixture: %zu bytes of JSON in the eight loaded files, %zu records\n",
              fixture.loaded_bytes, records);
  if (parse > 0 && step > 0) {
    std::printf(
        "DOM parse only: %.3f ms   start-up data step: %.3f ms   ratio %.2f (goal <= 3)%s\n", parse,
        step, step / parse, recorder.medians.size() == 2 ? "   (medians of the repetitions)" : "");
  }
  std::printf("decoded lists hold %lld bytes = %.2f x the JSON (goal < 3)\n", held,
              static_cast<double>(held) / static_cast<double>(fixture.loaded_bytes));

  std::error_code ec;
  fs::remove_all(fixture.root, ec);
  benchmark::Shutdown();
  return 0;
}
