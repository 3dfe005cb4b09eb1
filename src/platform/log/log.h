#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lumora::platform {

enum class LogLevel { debug, info, warning, error };

// Plain text lines on the console (stderr). Tests swap the sink to read them.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void log(LogLevel level, std::string_view line);
inline void log_debug(std::string_view line) { log(LogLevel::debug, line); }
inline void log_info(std::string_view line) { log(LogLevel::info, line); }
inline void log_warning(std::string_view line) { log(LogLevel::warning, line); }
inline void log_error(std::string_view line) { log(LogLevel::error, line); }

// Lines below this level are dropped (default info; LUMORA_DEBUG=1 in the environment gives debug).
void set_log_level(LogLevel level);
LogLevel log_level();

// Replaces the sink; an empty sink restores the console. Returns the previous sink.
LogSink set_log_sink(LogSink sink);

}  // namespace lumora::platform
