#pragma once
// What every target does first with libFuzzer's bytes: the log is silenced once (a finding is a
// crash, not a line), and the bytes are taken as text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "log/log.h"

namespace lumora::fuzz {

inline std::string_view fuzz_input(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    set_log_sink([](LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace lumora::fuzz
