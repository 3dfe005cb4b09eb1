// Handling one full-history list answer (decode, replace the list in myapp,
// rewrite its file) against the time simdjson's DOM parser takes merely to
// parse the same body, in the same run. The body is the largest of the five
// lists over the whole draw history, held as the HTTP client hands it over
// (with the parser's padding as spare capacity). The file write is also timed
// alone, since it flushes to disk and so depends on the machine's storage.
//
//   build/release/bin/bench_feed_answer [google benchmark flags]

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "core/file_io.h"
#include "core/games.h"
#include "core/json_codec.h"
#include "core/myapp.h"
#include "core/utility.h"
#include "feed/answer_store.h"
#include "feed/endpoints.h"
#include "log/log.h"
#include "platform/http/http_client.h"

namespace {
namespace fs = std::filesystem;

struct Fixture {
  fs::path root, documents;
  int code = 0;               // the dispatch code of the list in `answer`
  std::string file;           // its data file
  lumora::platform::HttpResult answer;
  std::size_t records = 0;
};

Fixture* g_fixture = nullptr;

bool make_fixture(Fixture& f) {
  f.root = lumora::bench::make_temp_root();
  if (f.root.empty()) return false;
  f.documents = f.root / "documents";
  fs::create_directories(f.documents);
  const fs::path history = f.root / "history";
  if (!lumora::bench::make_full_history(history)) return false;
  for (const lumora::feed::ListEndpoint& e : lumora::feed::kListEndpoints) {
    const lumora::GameInfo* game = lumora::find_game(e.dispatch_code);
    if (!game) return false;
    const std::string name(game->data_file);
    auto text = lumora::read_whole_file(history / name, lumora::json_padding());
    if (!text) return false;
    if (text->size() <= f.answer.body.size()) continue;
    f.code = e.dispatch_code;
    f.file = name;
    f.answer.body = std::move(*text);
  }
  f.answer.transport_ok = true;
  f.answer.status = 200;
  f.answer.has_body = !f.answer.body.empty();
  auto decoded = lumora::decode_draw_list(f.answer.body);
  f.records = decoded ? decoded->size() : 0;
  return f.records > 0;
}

void BM_SimdjsonParse(benchmark::State& state) {
  simdjson::dom::parser parser;
  const std::string& body = g_fixture->answer.body;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(body.data(), body.size(), false).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("parse");
    }
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// The decode into records alone (each iteration's list freed, as the handler
// frees the list it replaces).
void BM_DecodeOnly(benchmark::State& state) {
  lumora::JsonDecoder decoder;
  for (auto _ : state) {
    auto records = decoder.draw_list(g_fixture->answer.body);
    if (!records) state.SkipWithError("decode");
    benchmark::DoNotOptimize(records);
  }
}

void BM_HandleListAnswer(benchmark::State& state) {
  lumora::MyApp app;
  lumora::Utility store(g_fixture->root, g_fixture->documents);
  lumora::feed::AnswerStore answers(app, store);
  for (auto _ : state) {
    answers.list_answer(g_fixture->code, g_fixture->answer);
    benchmark::DoNotOptimize(app.draw_list(g_fixture->code));
  }
  if (app.draw_list(g_fixture->code)->size() != g_fixture->records) {
    state.SkipWithError("the list was not replaced");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_fixture->answer.body.size()));
}

void BM_WriteListFileOnly(benchmark::State& state) {
  const fs::path target = g_fixture->documents / g_fixture->file;
  for (auto _ : state) {
    if (!lumora::write_file_atomic(target, g_fixture->answer.body)) state.SkipWithError("write");
  }
}

// Repeated, and the median kept: the machine is shared, and one slow stretch
// should not decide the ratio.
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_HandleListAnswer)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_WriteListFileOnly)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  Fixture fixture;
  if (!make_fixture(fixture)) return 1;
  g_fixture = &fixture;
  // The handler's count line would be written once per iteration.
  lumora::set_log_sink([](lumora::LogLevel, std::string_view) {});

  benchmark::Initialize(&argc, argv);
  lumora::bench::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  lumora::set_log_sink({});

  const double parse = recorder.times["BM_SimdjsonParse"];
  const double handle = recorder.times["BM_HandleListAnswer"];
  const double decode = recorder.times["BM_DecodeOnly"];
  const double write = recorder.times["BM_WriteListFileOnly"];
  std::printf("\nanswer: %s, %zu bytes, %zu records%s\n", fixture.file.c_str(),
              fixture.answer.body.size(), fixture.records,
              recorder.medians.empty() ? "" : "; times are medians of the repetitions");
  if (parse > 0 && handle > 0) {
    std::printf("simdjson parse: %.3f ms   handling the answer: %.3f ms   ratio %.2f\n", parse,
                handle, handle / parse);
    if (decode > 0) {
      std::printf("decode into records alone: %.3f ms, ratio %.2f\n", decode, decode / parse);
    }
    if (write > 0 && write < handle) {
      std::printf("of which the flushed file write: %.3f ms; without it: %.3f ms, ratio %.2f\n",
                  write, handle - write, (handle - write) / parse);
    }
  }

  std::error_code ec;
  fs::remove_all(fixture.root, ec);
  benchmark::Shutdown();
  return 0;
}
