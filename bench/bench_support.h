#pragma once
// What the benchmarks share: data files with the whole draw history, the app's headless
// engine options, and a reporter that keeps each benchmark's time for the closing summary.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <simdjson.h>

#include <functional>
#include <memory>

#include "app/config.h"
#include "app/lumora_app.h"
#include "core/file_io.h"
#include "platform/loop/engine.h"
#include "platform/loop/engine_options.h"
#include "platform/widgets/table_view/table_view.h"

namespace lumora::bench {

// The eight files start-up loads.
inline constexpr const char* kLoadedFiles[] = {
    "user_fav.json",         "biglotto_prizeinfo.json", "power_ball_list.json",
    "big_lotto_list.json",   "today_lotto_list.json",   "star_lotto_list.json",
    "doublewin_result.json", "hotcoldnumber.json"};

// A fresh directory under the system's temporary directory; empty when none could be made.
// The caller removes it.
inline std::filesystem::path make_temp_root() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumora-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

// Every data file, with the whole draw history (`times` over), written into `out` by
// tools/make_data.
inline bool make_full_history(const std::filesystem::path& out, int times = 1) {
  const auto quoted = [](const std::filesystem::path& p) { return "'" + p.string() + "'"; };
  const std::filesystem::path source = LUMORA_SOURCE_DIR;
  const std::filesystem::path games = std::filesystem::path(LUMORA_BINARY_DIR) / "generated/games.json";
  const std::string command = "python3 " + quoted(source / "tools" / "make_data") + " --games " +
                              quoted(games) + " --history " +
                              quoted(source / "data" / "history") + " --out " + quoted(out) +
                              " --full --times " + std::to_string(times);
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "make_data failed: %s\n", command.c_str());
    return false;
  }
  return true;
}

// The app's engine options: headless on the default device, with the build's resources and an
// address where nothing answers (no answer matters before the frames measured).
inline platform::EngineOptions headless_app_options(const std::filesystem::path& documents) {
  platform::EngineOptions o;
  o.headless = true;
  o.resources = LUMORA_RESOURCE_DIR;
  o.documents = documents;
  o.results_server = "http://127.0.0.1:9";
  o.seed = 1;
  app::apply_display_profile(o);
  return o;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Keeps each benchmark's time per iteration for the summary: the median of its repetitions
// where there are several.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name +
                               (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
        times[name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = run.GetAdjustedRealTime();
        medians.insert(name);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;  // by name ("BM_X", or "BM_X/16" with an argument), in ms
  std::set<std::string> medians;        // the benchmarks whose time is a median
};

// The app started headless over documents holding every data file with the whole history
// (`times` over), and the bytes of one list file for a plain parse to be compared with.
struct HistoryApp {
  std::filesystem::path root;
  std::filesystem::path list_path;  // the list file in the documents directory
  simdjson::padded_string list;
  std::unique_ptr<app::LumoraApp> app;  // outlives the engine
  std::unique_ptr<platform::Engine> engine;

  // `before_start` may add files to the documents directory before the app reads it.
  bool start(const char* list_file, int times = 1,
             const std::function<bool(const std::filesystem::path&)>& before_start = {}) {
    root = make_temp_root();
    if (root.empty()) return false;
    const std::filesystem::path documents = root / "documents";
    if (!make_full_history(documents, times)) return false;
    list_path = documents / list_file;
    auto text = read_whole_file(list_path);
    if (!text) return false;
    list = simdjson::padded_string(*text);
    if (before_start && !before_start(documents)) return false;
    const platform::EngineOptions options = headless_app_options(documents);
    engine = std::make_unique<platform::Engine>(options);
    app = std::make_unique<app::LumoraApp>(options.results_server);
    return app->start(*engine);
  }
};

// The two check overlays' benchmark loop: the fixture's open() (the overlay built, its list
// read and decoded, or reused while the file is unchanged, its first rows made) and, with
// `paint`, its first frame; closing the overlay is left out of the time. With `changed`, the
// list file's modification time moves before every opening, so each one decodes it again.
template <typename OverlayFixture>
void open_overlay_loop(benchmark::State& state, OverlayFixture& fixture, bool paint,
                       bool changed = false) {
  for (auto _ : state) {
    if (changed) {
      state.PauseTiming();
      std::error_code ec;
      std::filesystem::last_write_time(
          fixture.list_path,
          std::filesystem::last_write_time(fixture.list_path, ec) + std::chrono::seconds(1), ec);
      state.ResumeTiming();
    }
    fixture.open();
    if (paint) {
      fixture.engine->render();
    } else {
      benchmark::DoNotOptimize(fixture.overlay());
    }
    state.PauseTiming();
    fixture.engine->scenes().hideOverlay();
    state.ResumeTiming();
  }
  if (!paint)
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.list.size()));
}

// A plain simdjson parse of `bytes`, the floor an opening or a data step is measured against.
inline void parse_only(benchmark::State& state, const simdjson::padded_string& bytes) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(bytes).get(root) != simdjson::SUCCESS) state.SkipWithError("parse");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The closing summary of an overlay benchmark at `times` the history, after the runs of
// BM_DomParseOnly, BM_OpenOverlay, BM_OpenChanged and BM_OpenOverlayAndPaint (each with the
// size as its argument): what the frame after opening holds, and the openings against their
// goals. `steps` names what an opening does. False when a goal is missed.
template <typename OverlayFixture>
bool report_overlay(OverlayFixture& fixture, int times, const char* list_file, const char* steps,
                    std::map<std::string, double>& ms) {
  bool ok = true;
  const std::string arg = "/" + std::to_string(times);
  fixture.open();
  fixture.engine->render();
  const auto* overlay = fixture.overlay();
  if (overlay && overlay->table()) {
    const platform::TableView& table = *overlay->table();
    const std::size_t built = table.built_rows().size();
    const int in_view = static_cast<int>(std::ceil(table.height / table.row_height())) + 1;
    std::printf("\n%dx: %s: %zu bytes, %zu draws; rows built after opening: %zu (at most %d "
                "fit the view)\n",
                times, list_file, fixture.list.size(), overlay->draw_count(), built, in_view);
    ok = static_cast<int>(built) <= in_view && overlay->draw_count() > 0;
  } else {
    std::printf("\n%dx: the overlay did not open\n", times);
    ok = false;
  }
  const double parse = ms["BM_DomParseOnly" + arg], open = ms["BM_OpenOverlay" + arg];
  const double changed = ms["BM_OpenChanged" + arg], open_1x = ms["BM_OpenOverlay/1"];
  const double paint = ms["BM_OpenOverlayAndPaint" + arg];
  if (parse > 0 && changed > 0) {
    std::printf("DOM parse only: %.3f ms   open a changed file (%s): %.3f ms   ratio %.2f (goal "
                "<= 2)\n",
                parse, steps, changed, changed / parse);
    ok &= changed / parse <= 2;
  }
  if (open > 0 && open_1x > 0) {
    std::printf("open an unchanged file: %.3f ms   against 1x: %.2f (goal <= 1.2)\n", open,
                open / open_1x);
    ok &= open / open_1x <= 1.2;
  }
  if (paint > 0) std::printf("open and paint the first frame: %.3f ms\n", paint);
  return ok;
}

// The main of an overlay benchmark: makes each fixture at its size, runs the benchmarks, prints
// each size's summary (report_overlay) and removes the fixtures' files. 1 when a goal is
// missed or a fixture cannot be made.
template <typename OverlayFixture, std::size_t N>
int run_overlay_benchmarks(int argc, char** argv, OverlayFixture (&fixtures)[N],
                           const int (&sizes)[N], const char* list_file, const char* steps) {
  for (std::size_t i = 0; i < N; ++i)
    if (!fixtures[i].make(sizes[i])) return 1;
  benchmark::Initialize(&argc, argv);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  int status = 0;
  for (std::size_t i = 0; i < N; ++i) {
    OverlayFixture& fixture = fixtures[i];
    if (!report_overlay(fixture, sizes[i], list_file, steps, recorder.times)) status = 1;
    fixture.engine.reset();  // the screens hold the app's context until the engine ends
    fixture.app.reset();
    std::error_code ec;
    std::filesystem::remove_all(fixture.root, ec);
  }
  benchmark::Shutdown();
  return status;
}

}  // namespace lumora::bench
