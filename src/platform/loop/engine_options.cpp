/*
 * Turns argv into an EngineOptions and builds the matching usage line. parse_options walks the
 * arguments once and returns at the first error, with the options set so far still in the result,
 * so they are complete only when ok() is true. The number helpers just return false on bad text;
 * the parser words the message.
 */
#include "platform/loop/engine_options.h"

#include <charconv>

namespace lumora::platform {
namespace {

// The whole string must be digits: a sign, a space, a trailing "px" or a value beyond 64 bits
// fails.
bool parse_uint(std::string_view s, uint64_t& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first x, so "1x2x3" fails on "2x3". w and h are written only once both sides pass,
// so a bad value leaves the defaults in place.
bool parse_size(std::string_view s, int& w, int& h) {
  size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  uint64_t a = 0, b = 0;
  if (!parse_uint(s.substr(0, x), a) || !parse_uint(s.substr(x + 1), b)) return false;
  // Checked while still 64 bits wide, so the casts below cannot truncate.
  if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

std::string EngineOptions::app_value(const std::string& flag, std::string fallback) const {
  // Stripped as the parser strips its keys, so "--feed-delay" and "feed-delay" find the same
  // entry.
  std::string key = flag;
  while (!key.empty() && key.front() == '-') key.erase(key.begin());
  auto it = app_values.find(key);
  return it == app_values.end() ? fallback : it->second;
}

std::string usage(std::string_view program) {
  return usage(program, {});
}

std::string usage(std::string_view program, const std::vector<std::string>& app_flags) {
  std::string u = std::string(program) +
                  " [--headless] [--resources DIR] [--documents DIR] [--results-server URL]\n"
                  "       [--device MODEL] [--screen WxH] [--seed N] [--script FILE]";
  for (const auto& f : app_flags) u += " [" + f + " VALUE]";
  return u;
}

ParseResult parse_options(int argc, const char* const* argv) {
  return parse_options(argc, argv, {});
}

ParseResult parse_options(int argc, const char* const* argv,
                          const std::vector<std::string>& app_flags) {
  ParseResult r;
  EngineOptions& o = r.options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--headless") {
      o.headless = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      r.help = true;
      continue;
    }
    static constexpr std::string_view with_value[] = {
        "--resources", "--documents", "--results-server", "--device",
        "--screen",    "--seed",      "--script"};
    bool known = false;
    for (auto name : with_value) known |= arg == name;
    bool app_flag = false;
    // An engine flag wins over an app flag of the same name, whose value then never reaches
    // app_values.
    for (const auto& name : app_flags) app_flag |= !known && arg == name;
    if (!known && !app_flag) {
      r.error = "unknown option: " + std::string(arg);
      return r;
    }
    if (i + 1 >= argc) {
      r.error = "missing value after " + std::string(arg);
      return r;
    }
    // Taken whatever it looks like: "--seed --headless" reads "--headless" as the seed and fails
    // there.
    std::string_view value = argv[++i];
    if (app_flag) {
      std::string key(arg);
      while (!key.empty() && key.front() == '-') key.erase(key.begin());
      o.app_values[key] = std::string(value);
    } else if (arg == "--resources") {
      o.resources = std::string(value);
    } else if (arg == "--documents") {
      o.documents = std::string(value);
    } else if (arg == "--results-server") {
      o.results_server = std::string(value);
    } else if (arg == "--device") {
      o.device_model = std::string(value);
    } else if (arg == "--screen") {
      if (!parse_size(value, o.screen_w, o.screen_h)) {
        r.error = "bad --screen (want WxH, e.g. 640x1136): " + std::string(value);
        return r;
      }
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!parse_uint(value, seed)) {
        r.error = "bad --seed (want a whole number): " + std::string(value);
        return r;
      }
      o.seed = seed;
    } else if (arg == "--script") {
      o.script = std::string(value);
    }
  }
  return r;
}

}  // namespace lumora::platform
