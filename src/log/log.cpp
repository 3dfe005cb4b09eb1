/*
 * Passes each line at or above the current level to the installed sink, or to stderr when there is
 * none. Level and sink are shared by the whole program and are created on first use, so code that
 * runs during static initialisation can log too.
 */
#include "log/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace lumora {
namespace {

LogLevel initial_level() {
  const char* env = std::getenv("LUMORA_DEBUG");
  // Unset, empty and exactly "0" give info; other text, even "00", gives debug.
  return env && std::strcmp(env, "0") != 0 && *env ? LogLevel::debug : LogLevel::info;
}

LogLevel& level_ref() {
  static LogLevel level = initial_level();
  return level;
}

LogSink& sink_ref() {
  static LogSink sink;
  return sink;
}

}  // namespace

void write_log(LogLevel level, std::string_view line) {
  if (level < level_ref()) return;
  if (const LogSink& sink = sink_ref()) {
    sink(level, line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void set_log_level(LogLevel level) {
  level_ref() = level;
}
LogLevel log_level() {
  return level_ref();
}

LogSink set_log_sink(LogSink sink) {
  return std::exchange(sink_ref(), std::move(sink));
}

LogCapture::LogCapture()
    : previous_(
          set_log_sink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

// Restores the sink found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() {
  set_log_sink(std::move(previous_));
}

bool LogCapture::contains(std::string_view part) const {
  for (const std::string& line : lines_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace lumora
