#pragma once
// Reading values of a simdjson On-Demand document as strictly as a whole-document parse reads
// them. On-Demand checks only what it is asked for, so every value the list decoders pass over
// is walked and checked here: a document with a fault anywhere (a bad atom, number or escape in
// a field nobody reads, brackets that do not match, nesting too deep) is refused whole, as it
// always was.

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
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

// The text of a string value. A string without escapes (every real list's) is read where it
// stands in the document; one with escapes is unescaped, which also checks them.
inline simdjson::error_code string_text(od::value& value, std::string_view& text) {
  // The token runs from the opening quote to the next token, spaces included; without a
  // backslash its last quote closes the string.
  const std::string_view token = value.raw_json_token();
  if (token.find('\\') != std::string_view::npos) return value.get_string().get(text);
  od::raw_json_string raw;
  if (simdjson::error_code e = value.get_raw_json_string().get(raw)) return e;  // not a string
  text = token.substr(1, token.rfind('"') - 1);
  return simdjson::SUCCESS;
}

// The name of a field, read the same way.
inline simdjson::error_code key_text(od::field& field, std::string_view& key) {
  // The document was checked for unclosed strings as a whole, so the name's closing quote is
  // there to be found.
  const char* const start = field.key().raw();
  const char* end = start;
  while (*end != '"' && *end != '\\') ++end;
  if (*end == '\\') return field.unescaped_key().get(key);
  key = std::string_view(start, static_cast<std::size_t>(end - start));
  return simdjson::SUCCESS;
}

}  // namespace lumora::json
