// Frame costs of the widgets, in the software renderer that draws headless screens.
//
//   BM_TableScrollFrame/10 and /100000: one frame of a table view that scrolls a few
//     units each frame (a slow drag), with 10 rows and with 100,000 rows (deep in the
//     list). Only the rows in view are built and drawn, so the two should cost the same.
//   BM_GalleryFrame/N: one whole frame of gallery page N at 640 × 1136 pixels.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/table_view/table_view.h"
#include "widget_gallery/gallery.h"

namespace {

using namespace lumora::platform;

std::unique_ptr<Engine> make_engine() {
  EngineOptions o;
  o.headless = true;
  o.resources = LUMORA_RESOURCE_DIR;
  o.documents = std::filesystem::temp_directory_path() / "lumora_bench_widgets";
  o.screen_w = 640;
  o.screen_h = 1136;
  o.content_w = lumora::gallery::kContentW;
  o.content_h = lumora::gallery::kContentH;
  o.seed = 1;
  return std::make_unique<Engine>(o);
}

void BM_TableScrollFrame(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  auto engine = make_engine();
  engine->fonts().add("Droid Sans", engine->files().resources() / "fonts/lumora-regular.otf");
  engine->scenes().register_scene<Scene>("page");
  engine->scenes().gotoScene("page");
  Group& root = engine->scenes().current_scene()->root();
  constexpr float kRowH = 60;
  // Row i shows the same picture and text as row i % 100, so that both lists draw the
  // same pixels and only the table's own work can differ.
  auto& table = root.add<TableView>(320, 468, rows, kRowH, [](Group& row, int i) {
    const int k = i % 100;
    auto& bg = row.add<Rect>(row.width, row.height - 0.5f, colors::white);
    bg.set_anchor(0, 0);
    row.add<Image>("images/num1to49/" + std::to_string(k % 49 + 1) + ".png", 32, 32).set_position(30, 30);
    std::string caption = "第 ";
    caption += std::to_string(k + 1);
    caption += " 列";
    auto& t = row.add<Text>(caption, "Droid Sans", 15);
    t.set_anchor(0, 0.5f);
    t.set_position(56, 30);
  });
  table.set_position(0, 50);
  // The same to-and-fro in both lists: near the top of the short one, in the middle of
  // the long one.
  const double base = rows > 10 ? kRowH * 100 * (rows / 200) : 0;
  const double span = 120;
  double pos = 0, step = 7;
  for (auto _ : state) {
    pos += step;
    if (pos > span || pos < 0) step = -step, pos += 2 * step;
    table.scroll_to(base + pos);
    benchmark::DoNotOptimize(engine->render_to_surface());
  }
  state.counters["rows_built"] = static_cast<double>(table.built_rows().size());
}
BENCHMARK(BM_TableScrollFrame)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_GalleryFrame(benchmark::State& state) {
  auto engine = make_engine();
  if (!lumora::gallery::start_gallery(*engine)) {
    state.SkipWithError("gallery did not start (resources?)");
    return;
  }
  const auto& pages = lumora::gallery::page_names();
  const std::string& page = pages.at(static_cast<size_t>(state.range(0)));
  engine->scenes().gotoScene(page);
  state.SetLabel(page);
  for (auto _ : state) {
    engine->invalidate();
    benchmark::DoNotOptimize(engine->render_to_surface());
  }
}
BENCHMARK(BM_GalleryFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Keeps the table frames' times as they are reported, to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      std::string name = r.benchmark_name();
      if (name.rfind("BM_TableScrollFrame/10", 0) != 0) continue;
      (name.find("/100000") != std::string::npos ? large : small) = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double small = 0, large = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.small > 0 && reporter.large > 0)
    std::printf("table frame, 100000 rows against 10 rows: %.3f (goal: at most 1.1)\n",
                reporter.large / reporter.small);
  benchmark::Shutdown();
  return 0;
}
