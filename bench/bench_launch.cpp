// Time from process start to the first frame of the launch screen, headless, with the whole
// draw history in the data files, against the same machine's bare floor: a process that only
// reads the eight files start-up loads and draws one empty frame. Each sample is a fresh
// process (this executable run again as a child), timed from the spawn to the moment the child
// reports its frame on a pipe. Goal: launch under 2x the floor.
//
//   build/release/bin/bench_launch [google benchmark flags]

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

std::string g_self;
fs::path g_documents;  // seeded once, so every run reads existing files as on a later start
std::vector<double> g_launch_ms, g_floor_ms;

void report(int fd) {
  const char done = 'f';
  if (write(fd, &done, 1) != 1) std::_Exit(3);
}

// The app's start-up up to the launch screen, then its first frame.
int child_launch(const char* documents, int fd) {
  const lumora::platform::EngineOptions options = lumora::bench::headless_app_options(documents);
  lumora::platform::Engine engine(options);
  lumora::app::LumoraApp app(options.results_server);
  if (!app.start(engine)) return 1;
  engine.render();
  report(fd);
  std::_Exit(0);  // teardown is not part of the measure
}

// The floor: the same eight files read whole, and one empty frame.
int child_floor(const char* documents, int fd) {
  std::size_t bytes = 0;
  for (const char* name : kLoadedFiles) {
    std::ifstream in(fs::path(documents) / name, std::ios::binary | std::ios::ate);
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    bytes += static_cast<std::size_t>(in.gcount());
  }
  lumora::platform::Engine engine(lumora::bench::headless_app_options(documents));
  engine.render();
  report(fd);
  std::_Exit(bytes > 0 ? 0 : 2);
}

// Spawns this executable in `mode` and returns the milliseconds until it reports its frame.
double sample(const char* mode) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const std::string fd_text = std::to_string(fds[1]);
  const std::string docs = g_documents.string();
  std::vector<char*> argv = {g_self.data(), const_cast<char*>(mode),
                             const_cast<char*>(docs.c_str()), const_cast<char*>(fd_text.c_str()),
                             nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv.data(), environ);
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

void run_samples(benchmark::State& state, const char* mode, std::vector<double>& into) {
  for (auto _ : state) {
    const double ms = sample(mode);
    if (ms < 0) {
      state.SkipWithError("the child did not report a frame");
      return;
    }
    into.push_back(ms);
    state.SetIterationTime(ms / 1000);
  }
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  run_samples(state, "--child-launch", g_launch_ms);
}
void BM_FloorReadEightFilesAndEmptyFrame(benchmark::State& state) {
  run_samples(state, "--child-floor", g_floor_ms);
}
BENCHMARK(BM_FloorReadEightFilesAndEmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child-launch") == 0) {
    return child_launch(argv[2], std::atoi(argv[3]));
  }
  if (argc == 4 && std::strcmp(argv[1], "--child-floor") == 0) {
    return child_floor(argv[2], std::atoi(argv[3]));
  }
  g_self = fs::canonical("/proc/self/exe").string();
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
  std::printf("median launch to first frame: %.1f ms; floor: %.1f ms; ratio %.2fx (goal < 2x)\n",
              launch, floor, floor > 0 ? launch / floor : 0.0);
  fs::remove_all(g_documents);
  return 0;
}
