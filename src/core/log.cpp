/*
 * Sends each log line to one process-wide sink, or to stderr while that sink is empty; a capture
 * installs its own sink and later puts the previous one back.
 */
#include "core/log.h"

#include <cstdio>
#include <utility>

namespace lumora {
namespace {

LogSink& current_sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void log_line(std::string_view line) {
  if (const LogSink& sink = current_sink()) {
    sink(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink set_log_sink(LogSink sink) { return std::exchange(current_sink(), std::move(sink)); }

LogCapture::LogCapture()
    : previous_(set_log_sink([this](std::string_view line) { lines_.emplace_back(line); })) {}

// Nested captures must end in reverse order, since each restores the sink it found.
LogCapture::~LogCapture() { set_log_sink(std::move(previous_)); }

bool LogCapture::contains(std::string_view part) const {
  for (const std::string& line : lines_) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace lumora
