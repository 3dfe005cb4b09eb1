#pragma once
// Reading values of a simdjson On-Demand document as strictly as a whole-document parse reads
// them. On-Demand checks only what it is asked for, so every value the list decoders pass over
// is walked and checked here: a document with a fault anywhere (a bad atom, number or escape in
// a field nobody reads, brackets that do not match, nesting too deep) is refused whole, as it
// always was.

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lumora::json {

namespace od = simdjson::ondemand;

// Non-empty arrays and objects may nest fewer than this many deep (empty ones do not count):
// the limit of simdjson's document parser, which the lists were read with before.
inline constexpr int kMaxDepth = 1024;

// A number as simdjson's number parser reads it: a signed or unsigned 64-bit integer, or a
// double.
struct Number {
  od::number_type type = od::number_type::signed_integer;
  std::int64_t signed_integer = 0;
  std::uint64_t unsigned_integer = 0;
  double floating_point = 0;
};

// Reads a number value with the parser the document parser uses, so that the same texts are
// taken and refused and read as the same values. (On-Demand's own get_number() loses the value
// of a double with more than 19 significant digits: its slow path writes to a copy.)
simdjson::error_code number_value(od::value& value, Number& number);

// Walks `value` to its end and checks all of it. `depth`: the non-empty arrays and objects
// around it.
simdjson::error_code check_value(od::value& value, int depth);

// True when one of the `n` bytes at `p` is a backslash. Reads 16 bytes from `p` when n <= 16:
// the text lies in a document read with its padding, so they are readable.
inline bool has_backslash(const char* p, std::size_t n) {
  if (n > 16) return std::memchr(p, '\\', n) != nullptr;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  std::uint64_t lo = 0, hi = 0;
  std::memcpy(&lo, p, 8);
  std::memcpy(&hi, p + 8, 8);
  lo ^= kOnes * '\\';  // a backslash becomes a zero byte
  hi ^= kOnes * '\\';
  // Flags zero bytes; a flag above a real zero may be wrong, but then the real one counts.
  std::uint64_t zero_lo = (lo - kOnes) & ~lo & kHighs;
  std::uint64_t zero_hi = (hi - kOnes) & ~hi & kHighs;
  // Only the first n bytes count (little-endian: byte k is bits 8k..8k+7).
  if (n < 8) zero_lo &= (std::uint64_t{1} << (8 * n)) - 1;
  if (n <= 8) {
    zero_hi = 0;
  } else if (n < 16) {
    zero_hi &= (std::uint64_t{1} << (8 * (n - 8))) - 1;
  }
  return (zero_lo | zero_hi) != 0;
}

// The text of a string value. A string without escapes (every real list's) is read where it
// stands in the document; one with escapes is unescaped, which also checks them.
inline simdjson::error_code string_text(od::value& value, std::string_view& text) {
  // The token runs from the opening quote to the next token: the closing quote, then any
  // spaces. Without a backslash inside, the last quote is the closing one.
  const std::string_view token = value.raw_json_token();
  if (token.empty() || token.front() != '"') return simdjson::INCORRECT_TYPE;
  std::size_t close = token.size() - 1;
  while (close > 0 && token[close] != '"') --close;
  if (close == 0) return simdjson::UNCLOSED_STRING;  // not reached after stage 1's checks
  const std::string_view content = token.substr(1, close - 1);
  if (has_backslash(content.data(), content.size())) return value.get_string().get(text);
  od::raw_json_string raw;
  if (simdjson::error_code e = value.get_raw_json_string().get(raw)) return e;  // moves past it
  text = content;
  return simdjson::SUCCESS;
}

// The name of a field, read the same way.
inline simdjson::error_code key_text(od::field& field, std::string_view& key) {
  const char* const start = field.key().raw();
  const char* end = start;
  while (*end != '"' && *end != '\\') ++end;
  if (*end == '\\') return field.unescaped_key().get(key);
  key = std::string_view(start, static_cast<std::size_t>(end - start));
  return simdjson::SUCCESS;
}

}  // namespace lumora::json
