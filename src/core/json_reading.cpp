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

// The first element or field of a container opens a level; an empty one opens none.
error_code open_level(bool& opened, int depth) {
  if (opened) return SUCCESS;
  opened = true;
  return depth + 1 >= kMaxDepth ? simdjson::DEPTH_ERROR : SUCCESS;
}

}  // namespace

error_code check_value(od::value& value, int depth) {
  od::json_type type;
  if (error_code e = value.type().get(type)) return e;
  switch (type) {
    case od::json_type::array: {
      od::array array;
      if (error_code e = value.get_array().get(array)) return e;
      bool opened = false;
      for (auto element : array) {
        od::value v;
        if (error_code e = element.get(v)) return e;
        if (error_code e = open_level(opened, depth)) return e;
        if (error_code e = check_value(v, depth + 1)) return e;
      }
      return SUCCESS;
    }
    case od::json_type::object: {
      od::object object;
      if (error_code e = value.get_object().get(object)) return e;
      bool opened = false;
      for (auto f : object) {
        od::field field;
        if (error_code e = std::move(f).get(field)) return e;
        if (error_code e = open_level(opened, depth)) return e;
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
