#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// One plain line of text for the console (stderr unless a sink is set).
void log_line(std::string_view line);

using LogSink = std::function<void(std::string_view)>;

// Routes log lines to `sink` (an empty sink means stderr again); returns the sink it replaces.
LogSink set_log_sink(LogSink sink);

// Collects every log line while it lives, so tests can check what was said.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // True when some line contains `part`.
  bool contains(std::string_view part) const;

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace lumora
