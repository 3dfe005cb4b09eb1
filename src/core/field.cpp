/*
 * Converts text to an int in two passes, a digit check and then the conversion.
 */
#include "core/field.h"

#include <charconv>

namespace lumora {

std::optional<int> numeric_value(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars alone would take "-5" as a value; this loop refuses the sign.
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace lumora
