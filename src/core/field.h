#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumora {

// How a record field arrived in its JSON. A number keeps its text ("5"), a string its
// content ("05"); a field of any other JSON type (object, array, bool, null) reads as absent.
enum class FieldKind : std::uint8_t { absent, text, number };

// The numeric value of a number field: decimal digits, leading zeros allowed ("05" -> 5).
// Empty, signed, fractional, non-digit or out-of-range text has no value.
std::optional<int> numeric_value(std::string_view text);

}  // namespace lumora
