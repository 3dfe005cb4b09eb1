// Time from process start to the first frame of the launch screen, headless (or, with
// --window, in a window: run under xvfb-run where there is no display), with the whole
// draw history in the data files, against the same machine's bare floor in the same run: a
// separate SDL-only program that reads the eight files start-up loads and draws one empty
// frame. Each sample is a fresh process (launch_app_first_frame, linked as the app is, or
// launch_bare_first_frame), timed from the spawn to the moment it reports its frame on a
// pipe. The two are sampled in turns, so a busy moment of a shared machine weighs on both
// alike. Goal: launch at most 1.3x the floor headless, 1.1x in a window.
//
//   build/release/bin/bench_launch [--window] [google benchmark flags]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/lumora_app.h"
#include "bench_support.h"
#include "core/games.h"
#include "platform/loop/engine.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using lumora::bench::kLoadedFiles;

fs::path g_bin;  // where the two children are
fs::path g_documents;  // seeded once, so every run reads existing files as on a later start
std::vector<double> g_launch_ms, g_floor_ms;
bool g_window = false;

// Spawns the child `program` and returns the milliseconds until it reports its frame.
double sample(const char* program) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const std::string fd_text = std::to_string(fds[1]);
  const std::string docs = g_documents.string();
  const std::string path = (g_bin / program).string();
  const bool bare = std::strcmp(program, "launch_bare_first_frame") == 0;
  std::vector<std::string> args = {path};
  if (g_window) args.emplace_back("--window");
  args.push_back(docs);
  if (bare) {
    const lumora::platform::EngineOptions o = lumora::bench::headless_app_options(docs);
    args.push_back(std::to_string(o.screen_w));
    args.push_back(std::to_string(o.screen_h));
  }
  args.push_back(fd_text);
  if (bare)
    for (const char* name : kLoadedFiles) args.emplace_back(name);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  double ms = -1;
  char c = 0;
  if (rc == 0 && read(fds[0], &c, 1) == 1) {
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count();
  }
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return ms;
}

// Each iteration is one pair, the floor and the app in alternating order; the iteration's
// time is the app's.
void BM_LaunchToFirstFrameBesideTheFloor(benchmark::State& state) {
  bool floor_first = true;
  for (auto _ : state) {
    double floor = -1, launch = -1;
    if (floor_first) floor = sample("launch_bare_first_frame");
    launch = sample("launch_app_first_frame");
    if (!floor_first) floor = sample("launch_bare_first_frame");
    floor_first = !floor_first;
    if (floor < 0 || launch < 0) {
      state.SkipWithError("a child did not report a frame");
      return;
    }
    g_floor_ms.push_back(floor);
    g_launch_ms.push_back(launch);
    state.SetIterationTime(launch / 1000);
  }
  state.counters["floor_ms"] = lumora::bench::median(g_floor_ms);
}
BENCHMARK(BM_LaunchToFirstFrameBesideTheFloor)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  g_bin = fs::canonical("/proc/self/exe").parent_path();
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
    g_window = true;
    argv[1] = argv[0];
    --argc, ++argv;
  }
  g_documents = lumora::bench::make_temp_root();
  if (g_documents.empty()) return 1;
  for (std::string_view name : lumora::kSeedOrder) {
    fs::copy_file(fs::path(LUMORA_RESOURCE_DIR) / name, g_documents / name);
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double launch = lumora::bench::median(g_launch_ms);
  const double floor = lumora::bench::median(g_floor_ms);
  std::size_t bytes = 0;
  for (const char* name : kLoadedFiles) bytes += fs::file_size(g_documents / name);
  std::printf("data files: %.1f MB in the eight loaded files\n", static_cast<double>(bytes) / 1e6);
  std::printf("median launch to first frame (%s): %.1f ms; bare SDL floor: %.1f ms; ratio %.2fx "
              "(goal <= %.1fx)\n",
              g_window ? "window" : "headless", launch, floor, floor > 0 ? launch / floor : 0.0,
              g_window ? 1.1 : 1.3);
  fs::remove_all(g_documents);
  return 0;
}
