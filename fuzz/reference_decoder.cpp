// The list decoders as they read documents through simdjson's DOM parser: the reference the
// On-Demand decoders are held to (fuzz_decode_same). Kept apart from the app's code on purpose.

#include "reference_decoder.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace lumora::fuzz {
namespace dom = simdjson::dom;

namespace {

// A scalar's text and kind as the records keep them. Numbers have lost their source text in the
// parsed document, so they are written back in their shortest form (exact for integers).
struct Scalar {
  std::string_view text;
  FieldKind kind = FieldKind::absent;
};

class NumberText {
 public:
  std::string_view of(dom::element value) {
    char* end = buf_;
    switch (value.type()) {
      case dom::element_type::INT64:
        end = std::to_chars(buf_, buf_ + sizeof buf_, value.get_int64().value_unsafe()).ptr;
        break;
      case dom::element_type::UINT64:
        end = std::to_chars(buf_, buf_ + sizeof buf_, value.get_uint64().value_unsafe()).ptr;
        break;
      default:
        // Written back by append_number, which keeps a shortest form that looks integral
        // ("155555555555555560000", "-0") a double.
        end = std::to_chars(buf_, buf_ + sizeof buf_, value.get_double().value_unsafe()).ptr;
        break;
    }
    return std::string_view(buf_, static_cast<std::size_t>(end - buf_));
  }

 private:
  char buf_[40];
};

// `numbers` owns the text of a number until the next number is read through it.
Scalar scalar(dom::element value, NumberText& numbers) {
  switch (value.type()) {
    case dom::element_type::STRING:
      return {value.get_string().value_unsafe(), FieldKind::text};
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE:
      return {numbers.of(value), FieldKind::number};
    default:
      return {};
  }
}

// Decodes draw records one after another. Its scratch arrays live as long as the list's decode
// rather than one record's: clearing them for each of tens of thousands of records showed.
class DrawDecoder {
 public:
  DrawRecord operator()(dom::object obj) {
    kinds_.fill(FieldKind::absent);  // texts_ are read only where a kind is set
    for (dom::key_value_pair kv : obj) {
      const int i = draw_field_index(kv.key);
      if (i < 0) continue;
      const auto at = static_cast<std::size_t>(i);
      // Draw fields are strings but for the odd number: the string case is kept free of the
      // general scalar's round trip through memory, which showed in profiles.
      switch (kv.value.type()) {
        case dom::element_type::STRING:
          texts_[at] = kv.value.get_string().value_unsafe();
          kinds_[at] = FieldKind::text;
          break;
        case dom::element_type::INT64:
        case dom::element_type::UINT64:
        case dom::element_type::DOUBLE:
          // Each number field has its own text buffer until the record is built.
          texts_[at] = numbers_[at].of(kv.value);
          kinds_[at] = FieldKind::number;
          break;
        default:
          kinds_[at] = FieldKind::absent;
          break;
      }
    }
    return DrawRecord::from_fields(texts_, kinds_);
  }

 private:
  std::array<std::string_view, kDrawFieldCount> texts_;
  std::array<FieldKind, kDrawFieldCount> kinds_;
  std::array<NumberText, kDrawFieldCount> numbers_;
};

void keep(std::string& text, FieldKind& kind, dom::element value) {
  NumberText numbers;
  const Scalar s = scalar(value, numbers);
  text.assign(s.text);
  kind = s.kind;
}

PrizeRecord decode_prize(dom::object obj) {
  PrizeRecord r;
  r.prize_kind = r.prize_amount_kind = r.prize_unit_kind = FieldKind::absent;
  for (dom::key_value_pair kv : obj) {
    if (kv.key == "prize") {
      keep(r.prize, r.prize_kind, kv.value);
    } else if (kv.key == "prize_amount") {
      keep(r.prize_amount, r.prize_amount_kind, kv.value);
    } else if (kv.key == "prize_unit") {
      keep(r.prize_unit, r.prize_unit_kind, kv.value);
    }
  }
  return r;
}

HotColdRecord decode_hotcold(dom::object obj) {
  HotColdRecord r;
  r.numbers_kind = r.total_kind = FieldKind::absent;
  FieldKind draw_type_kind = FieldKind::absent;
  for (dom::key_value_pair kv : obj) {
    if (kv.key == "draw_type") {
      keep(r.draw_type, draw_type_kind, kv.value);
    } else if (kv.key == "numbers") {
      keep(r.numbers, r.numbers_kind, kv.value);
    } else if (kv.key == "total") {
      keep(r.total, r.total_kind, kv.value);
    }
  }
  r.draw_type_is_text = draw_type_kind == FieldKind::text;
  return r;
}

FavValue fav_value(dom::element value) {
  NumberText numbers;
  const Scalar s = scalar(value, numbers);
  return {s.kind, std::string(s.text)};
}

// A field the record does not take is kept with the value as the DOM serializer writes it;
// fuzz_decode_same writes the app's kept texts the same way before comparing.
void keep_field(FavouriteRecord& r, std::string_view key, dom::element value, bool read_name) {
  if (read_name) std::erase_if(r.kept, [key](const KeptField& k) { return k.name == key; });
  r.kept.push_back({std::string(key), simdjson::to_string(value)});
}

FavouriteRecord decode_favourite(dom::object obj) {
  FavouriteRecord r;
  for (dom::key_value_pair kv : obj) {
    const std::string_view key = kv.key;
    const bool scalar = kv.value.is_string() || kv.value.is_number();
    FavValue* field = nullptr;
    if (key == "draw_no") {
      field = &r.draw_no;
    } else if (key == "drawtype") {
      field = &r.drawtype;
    } else if (key.size() == 3 && key[0] == 'n' && key[1] == 'o' && key[2] >= '1' &&
               key[2] <= '8') {
      field = &r.numbers[static_cast<std::size_t>(key[2] - '1')];
    }
    if (field) {
      *field = scalar ? fav_value(kv.value) : FavValue{};
      if (scalar) {
        std::erase_if(r.kept, [key](const KeptField& k) { return k.name == key; });
      } else {
        keep_field(r, key, kv.value, true);
      }
    } else if (key == "cdate") {
      if (kv.value.is_string()) {
        r.cdate = std::string(kv.value.get_string().value_unsafe());
        std::erase_if(r.kept, [key](const KeptField& k) { return k.name == key; });
      } else {
        r.cdate.reset();
        keep_field(r, key, kv.value, true);
      }
    } else if (key == "used") {
      r.used = kv.value.is_bool() && kv.value.get_bool().value_unsafe();
      if (kv.value.is_bool()) {
        std::erase_if(r.kept, [key](const KeptField& k) { return k.name == key; });
      } else {
        keep_field(r, key, kv.value, true);
      }
    } else {
      keep_field(r, key, kv.value, false);
    }
  }
  order_kept_fields(r);
  return r;
}

template <typename Record, typename DecodeOne>
std::optional<std::vector<Record>> decode_list(dom::parser& parser, const char* data,
                                               std::size_t size, bool padded, DecodeStats* stats,
                                               DecodeOne decode_one) {
  dom::element root;
  if (parser.parse(data, size, !padded).get(root) != simdjson::SUCCESS) return std::nullopt;
  dom::array array;
  if (root.get_array().get(array) != simdjson::SUCCESS) return std::nullopt;
  std::vector<Record> records;
  records.reserve(array.size());
  std::size_t skipped = 0;
  for (dom::element element : array) {
    dom::object obj;
    if (element.get_object().get(obj) != simdjson::SUCCESS) {
      ++skipped;
      continue;
    }
    records.push_back(decode_one(obj));
  }
  if (stats) stats->skipped = skipped;
  return records;
}

}  // namespace

std::optional<std::vector<DrawRecord>> reference_draw_list(std::string_view json,
                                                           DecodeStats* stats) {
  dom::parser parser;
  return decode_list<DrawRecord>(parser, json.data(), json.size(), false, stats, DrawDecoder());
}

std::optional<std::vector<PrizeRecord>> reference_prize_list(std::string_view json,
                                                             DecodeStats* stats) {
  dom::parser parser;
  return decode_list<PrizeRecord>(parser, json.data(), json.size(), false, stats, decode_prize);
}

std::optional<std::vector<HotColdRecord>> reference_hotcold_list(std::string_view json,
                                                                 DecodeStats* stats) {
  dom::parser parser;
  return decode_list<HotColdRecord>(parser, json.data(), json.size(), false, stats, decode_hotcold);
}

std::optional<std::vector<FavouriteRecord>> reference_favourites(std::string_view json,
                                                                 DecodeStats* stats) {
  dom::parser parser;
  return decode_list<FavouriteRecord>(parser, json.data(), json.size(), false, stats,
                                      decode_favourite);
}

}  // namespace lumora::fuzz
