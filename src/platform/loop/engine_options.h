#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumora::platform {

// The command line of every executable built on the engine:
//   [--headless] [--resources DIR] [--documents DIR] [--results-server URL]
//   [--device MODEL] [--screen WxH] [--seed N] [--script FILE]
struct EngineOptions {
  bool headless = false;
  std::filesystem::path resources;  // empty: <exe dir>/resources
  std::filesystem::path documents;  // empty: SDL's per-user preference path
  std::string results_server;       // carried for the app; empty: its build-time default
  std::string device_model = "Desktop";
  int screen_w = 640, screen_h = 1136;  // the device's pixel size
  std::optional<uint64_t> seed;         // empty: seeded from the clock
  std::optional<std::filesystem::path> script;
  // The logical content size: the app chooses it (from its display profile) after
  // parsing and before creating the engine.
  int content_w = 320, content_h = 568;
  std::string window_title = "Lumora";
  // Values of the extra "--name VALUE" flags the app declared (see parse_options),
  // keyed by the flag without its dashes ("--feed-delay" -> "feed-delay").
  std::map<std::string, std::string> app_values;
  // The value of an app flag, or `fallback` when it was not given.
  std::string app_value(const std::string& flag, std::string fallback = {}) const;
};

struct ParseResult {
  EngineOptions options;
  std::string error;  // empty on success; else one line saying what is wrong
  bool help = false;  // --help was given
  bool ok() const { return error.empty(); }
};

ParseResult parse_options(int argc, const char* const* argv);
// The same, also accepting the app's own "--name VALUE" flags (given as "--name"),
// whose values land in options.app_values. Any other unknown flag is an error.
ParseResult parse_options(int argc, const char* const* argv,
                          const std::vector<std::string>& app_flags);
std::string usage(std::string_view program);
std::string usage(std::string_view program, const std::vector<std::string>& app_flags);

}  // namespace lumora::platform
