/*
 * Drops lines below the current level and hands the rest to the sink, or to stderr when none is
 * set.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lumora::platform {
namespace {

LogLevel initial_level() {
  // Unset, empty or "0" gives info; any other value, even "false", gives debug.
  const char* env = std::getenv("LUMORA_DEBUG");
  return env && std::strcmp(env, "0") != 0 && *env ? LogLevel::debug : LogLevel::info;
}

LogLevel& level_ref() {
  // The environment is read once, at first use; set_log_level() then overwrites the result.
  static LogLevel level = initial_level();
  return level;
}

LogSink& sink_ref() {
  static LogSink sink;
  return sink;
}

}  // namespace

void log(LogLevel level, std::string_view line) {
  if (level < level_ref()) return;
  if (auto& sink = sink_ref()) {
    sink(level, line);
    return;
  }
  // The length is passed because a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void set_log_level(LogLevel level) { level_ref() = level; }
LogLevel log_level() { return level_ref(); }

LogSink set_log_sink(LogSink sink) {
  LogSink old = std::move(sink_ref());
  sink_ref() = std::move(sink);
  return old;
}

}  // namespace lumora::platform
