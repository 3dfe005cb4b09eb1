#include "core/json_reading.h"

#include <utility>

namespace lumora::json {

using simdjson::error_code;
using simdjson::SUCCESS;

namespace {

// What the number parser writes to. The parser hands a copy of it to its slow path, so it
// writes through a pointer.
class NumberWriter {
 public:
  explicit NumberWriter(Number& out) : out_(&out) {}
  void append_s64(std::int64_t v) {
    out_->type = od::number_type::signed_integer;
    out_->signed_integer = v;
  }
  void append_u64(std::uint64_t v) {
    out_->type = od::number_type::unsigned_integer;
    out_->unsigned_integer = v;
  }
  void append_double(double v) {
    out_->type = od::number_type::floating_point_number;
    out_->floating_point = v;
  }
  void skip_double() {}

 private:
  Number* out_;
};

}  // namespace

error_code number_value(od::value& value, Number& number) {
  // The token is followed by the next token or the document's padding, where the parser stops.
  const std::string_view token = value.raw_json_token();
  NumberWriter writer(number);
  return simdjson::builtin::numberparsing::parse_number(
      reinterpret_cast<const std::uint8_t*>(token.data()), writer);
}

namespace {

// The container's token ends where the next token begins: its closing bracket when empty.
bool is_empty(od::value& value, char closing) {
  const std::string_view token = value.raw_json_token();
  return token.data()[token.size()] == closing;
}

}  // namespace

error_code check_value(od::value& value, int depth) {
  od::json_type type;
  if (error_code e = value.type().get(type)) return e;
  switch (type) {
    case od::json_type::array: {
      // An empty one is left for the iterator to pass (and opens no level); a full one is not
      // entered beyond the limit, where On-Demand keeps no position for it.
      if (is_empty(value, ']')) return SUCCESS;
      if (depth + 1 >= kMaxDepth) return simdjson::DEPTH_ERROR;
      od::array array;
      if (error_code e = value.get_array().get(array)) return e;
      for (auto element : array) {
        od::value v;
        if (error_code e = element.get(v)) return e;
        if (error_code e = check_value(v, depth + 1)) return e;
      }
      return SUCCESS;
    }
    case od::json_type::object: {
      if (is_empty(value, '}')) return SUCCESS;
      if (depth + 1 >= kMaxDepth) return simdjson::DEPTH_ERROR;
      od::object object;
      if (error_code e = value.get_object().get(object)) return e;
      for (auto f : object) {
        od::field field;
        if (error_code e = std::move(f).get(field)) return e;
        std::string_view key;
        if (error_code e = key_text(field, key)) return e;
        if (error_code e = check_value(field.value(), depth + 1)) return e;
      }
      return SUCCESS;
    }
    case od::json_type::string: {
      std::string_view text;
      return string_text(value, text);
    }
    case od::json_type::number: {
      Number number;
      return number_value(value, number);
    }
    case od::json_type::boolean: {
      bool b = false;
      return value.get_bool().get(b);
    }
    case od::json_type::null: {
      bool is_null = false;
      if (error_code e = value.is_null().get(is_null)) return e;
      return is_null ? SUCCESS : simdjson::N_ATOM_ERROR;
    }
  }
  return simdjson::TAPE_ERROR;
}

}  // namespace lumora::json
