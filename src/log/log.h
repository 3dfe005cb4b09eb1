#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The one log of the program. It sits below every layer (it needs only the
// standard library), so core and platform both write to it without either
// knowing the other, and one LogCapture reads what any layer said.
namespace lumora {

enum class LogLevel { debug, info, warning, error };

// Plain text lines on the console (stderr). Tests swap the sink to read them.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void write_log(LogLevel level, std::string_view line);
inline void log_debug(std::string_view line) {
  write_log(LogLevel::debug, line);
}
inline void log_info(std::string_view line) {
  write_log(LogLevel::info, line);
}
inline void log_warning(std::string_view line) {
  write_log(LogLevel::warning, line);
}
inline void log_error(std::string_view line) {
  write_log(LogLevel::error, line);
}

// Lines below this level are dropped (default info; LUMORA_DEBUG=1 in the environment gives debug).
void set_log_level(LogLevel level);
LogLevel log_level();

// Replaces the sink; an empty sink restores the console. Returns the previous sink.
LogSink set_log_sink(LogSink sink);

// Collects every line that passes the level while it lives, so tests can check what was said.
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
