#include "core/json_codec.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "core/file_io.h"
#include "core/json_reading.h"
#include "log/log.h"

namespace lumora {
namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

namespace {

// The text a number is kept as: the shortest form of the value it parses to (exact for
// integers), not its source text, as the lists have always been read (their files are written
// from it).
class NumberText {
 public:
  std::string_view of(const json::Number& value) {
    char* end = buf_;
    switch (value.type) {
      case od::number_type::signed_integer:
        end = std::to_chars(buf_, buf_ + sizeof buf_, value.signed_integer).ptr;
        break;
      case od::number_type::unsigned_integer:
        end = std::to_chars(buf_, buf_ + sizeof buf_, value.unsigned_integer).ptr;
        break;
      default:
        // Written back by append_number, which keeps a shortest form that looks integral
        // ("155555555555555560000", "-0") a double.
        end = std::to_chars(buf_, buf_ + sizeof buf_, value.floating_point).ptr;
        break;
    }
    return std::string_view(buf_, static_cast<std::size_t>(end - buf_));
  }

 private:
  char buf_[40];
};

// Arrays and objects around a field's value: the list and the record.
constexpr int kFieldDepth = 2;

// Reads a field the decoders keep: a string's text or a number's, absent for anything else
// (which is still checked). `numbers` owns a number's text until the next number read through
// it; a string's text lives as long as the document.
inline error_code read_scalar(od::value& value, NumberText& numbers, std::string_view& text,
                              FieldKind& kind) {
  od::json_type type;
  if (error_code e = value.type().get(type)) return e;
  switch (type) {
    case od::json_type::string:
      kind = FieldKind::text;
      return json::string_text(value, text);
    case od::json_type::number: {
      json::Number number;
      if (error_code e = json::number_value(value, number)) return e;
      text = numbers.of(number);
      kind = FieldKind::number;
      return SUCCESS;
    }
    default:
      text = {};
      kind = FieldKind::absent;
      return json::check_value(value, kFieldDepth);
  }
}

// The index of a draw field whose name stands unescaped at `raw`, its closing quote included,
// or -1 (another field, or a name with escapes). The names of a list's fields are compared
// where they stand: finding where each ends first showed in profiles. Reads at most 13 bytes
// from `raw`: the name's closing quote lies in the document, and its padding follows it.
int raw_draw_field_index(const char* raw) {
  if (raw[0] == 'n' && raw[1] == 'o') {
    if (raw[2] >= '1' && raw[2] <= '9' && raw[3] == '"') {
      return static_cast<int>(DrawField::no1) + (raw[2] - '1');
    }
    if (raw[2] == '1' && raw[3] >= '0' && raw[3] <= '2' && raw[4] == '"') {
      return static_cast<int>(DrawField::no1) + 9 + (raw[3] - '0');
    }
    return -1;
  }
  if (std::memcmp(raw, "draw_", 5) != 0) return -1;
  raw += 5;
  if (std::memcmp(raw, "no\"", 3) == 0) return static_cast<int>(DrawField::draw_no);
  if (std::memcmp(raw, "type\"", 5) == 0) return static_cast<int>(DrawField::draw_type);
  if (std::memcmp(raw, "date_", 5) != 0) return -1;
  raw += 5;
  if (std::memcmp(raw, "cn\"", 3) == 0) return static_cast<int>(DrawField::draw_date_cn);
  if (std::memcmp(raw, "en\"", 3) == 0) return static_cast<int>(DrawField::draw_date_en);
  return -1;
}

// Calls `on_field(key, value)` for every field of `obj` in order, duplicates included (the
// last one read wins where a decoder keeps one).
template <typename OnField>
error_code for_each_field(od::object& obj, OnField&& on_field) {
  for (auto&& f : obj) {
    if (error_code e = f.error()) return e;
    od::field&& field = std::move(f).value_unsafe();  // no copy of the field
    std::string_view key;
    if (error_code e = json::key_text(field, key)) return e;
    if (error_code e = on_field(key, field.value())) return e;
  }
  return SUCCESS;
}

// Decodes draw records one after another. Its scratch arrays live as long as the list's decode
// rather than one record's: clearing them for each of tens of thousands of records showed.
class DrawDecoder {
 public:
  error_code operator()(od::object& obj, std::vector<DrawRecord>& out) {
    kinds_.fill(FieldKind::absent);  // texts_ are read only where a kind is set
    for (auto&& f : obj) {
      if (error_code e = f.error()) return e;
      od::field&& field = std::move(f).value_unsafe();  // no copy of the field
      od::value& value = field.value();
      int i = raw_draw_field_index(field.key().raw());
      if (i < 0) {
        std::string_view key;  // another field, or one whose name has escapes
        if (error_code e = json::key_text(field, key)) return e;
        i = draw_field_index(key);
        if (i < 0) {
          if (error_code e = json::check_value(value, kFieldDepth)) return e;
          continue;
        }
      }
      const auto at = static_cast<std::size_t>(i);
      // Each number field has its own text buffer until the record is built.
      if (error_code e = read_scalar(value, numbers_[at], texts_[at], kinds_[at])) return e;
    }
    out.push_back(DrawRecord::from_fields(texts_, kinds_));  // built once, moved in
    return SUCCESS;
  }

 private:
  std::array<std::string_view, kDrawFieldCount> texts_;
  std::array<FieldKind, kDrawFieldCount> kinds_;
  std::array<NumberText, kDrawFieldCount> numbers_;
};

error_code keep(std::string& text, FieldKind& kind, od::value& value) {
  NumberText numbers;
  std::string_view read;
  if (error_code e = read_scalar(value, numbers, read, kind)) return e;
  text.assign(read);
  return SUCCESS;
}

error_code decode_prize(od::object& obj, std::vector<PrizeRecord>& out) {
  PrizeRecord& r = out.emplace_back();
  r.prize_kind = r.prize_amount_kind = r.prize_unit_kind = FieldKind::absent;
  return for_each_field(obj, [&r](std::string_view key, od::value& value) {
    if (key == "prize") return keep(r.prize, r.prize_kind, value);
    if (key == "prize_amount") return keep(r.prize_amount, r.prize_amount_kind, value);
    if (key == "prize_unit") return keep(r.prize_unit, r.prize_unit_kind, value);
    return json::check_value(value, kFieldDepth);
  });
}

error_code decode_hotcold(od::object& obj, std::vector<HotColdRecord>& out) {
  HotColdRecord& r = out.emplace_back();
  r.numbers_kind = r.total_kind = FieldKind::absent;
  FieldKind draw_type_kind = FieldKind::absent;
  const error_code e =
      for_each_field(obj, [&r, &draw_type_kind](std::string_view key, od::value& value) {
        if (key == "draw_type") return keep(r.draw_type, draw_type_kind, value);
        if (key == "numbers") return keep(r.numbers, r.numbers_kind, value);
        if (key == "total") return keep(r.total, r.total_kind, value);
        return json::check_value(value, kFieldDepth);
      });
  r.draw_type_is_text = draw_type_kind == FieldKind::text;
  return e;
}

error_code fav_value(od::value& value, FavValue& out) {
  NumberText numbers;
  std::string_view read;
  if (error_code e = read_scalar(value, numbers, read, out.kind)) return e;
  out.text.assign(read);
  return SUCCESS;
}

error_code decode_favourite(od::object& obj, std::vector<FavouriteRecord>& out) {
  FavouriteRecord& r = out.emplace_back();
  return for_each_field(obj, [&r](std::string_view key, od::value& value) -> error_code {
    if (key == "draw_no") return fav_value(value, r.draw_no);
    if (key == "drawtype") return fav_value(value, r.drawtype);
    if (key.size() == 3 && key[0] == 'n' && key[1] == 'o' && key[2] >= '1' && key[2] <= '8') {
      return fav_value(value, r.numbers[static_cast<std::size_t>(key[2] - '1')]);
    }
    od::json_type type;
    if (error_code e = value.type().get(type)) return e;
    if (key == "cdate") {
      if (type != od::json_type::string) {
        r.cdate.reset();
        return json::check_value(value, kFieldDepth);
      }
      std::string_view text;
      if (error_code e = json::string_text(value, text)) return e;
      r.cdate = std::string(text);
      return SUCCESS;
    }
    if (key == "used") {
      r.used = false;
      if (type != od::json_type::boolean) return json::check_value(value, kFieldDepth);
      return value.get_bool().get(r.used);
    }
    return json::check_value(value, kFieldDepth);
  });
}

// A real draw takes 150 to 230 bytes of its list.
constexpr std::size_t kDrawBytesAtLeast = 140;

// Heap bytes a std::string holds beyond itself.
std::size_t string_heap(const std::string& s) {
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

std::size_t heap_bytes(const DrawRecord& r) {
  return r.heap_bytes();
}
std::size_t heap_bytes(const PrizeRecord& r) {
  return string_heap(r.prize) + string_heap(r.prize_amount) + string_heap(r.prize_unit);
}
std::size_t heap_bytes(const HotColdRecord& r) {
  return string_heap(r.draw_type) + string_heap(r.numbers) + string_heap(r.total);
}
std::size_t heap_bytes(const FavouriteRecord& r) {
  std::size_t bytes = string_heap(r.draw_no.text) + string_heap(r.drawtype.text);
  for (const FavValue& v : r.numbers) bytes += string_heap(v.text);
  if (r.cdate) bytes += string_heap(*r.cdate);
  return bytes;
}

template <typename Record>
constexpr ListCap cap_of() {
  if constexpr (std::is_same_v<Record, DrawRecord>) return kDrawListCap;
  if constexpr (std::is_same_v<Record, PrizeRecord>) return kPrizeListCap;
  if constexpr (std::is_same_v<Record, HotColdRecord>) return kHotColdListCap;
  if constexpr (std::is_same_v<Record, FavouriteRecord>) return kFavouriteListCap;
}

const char* kind_of(const DrawRecord*) {
  return "draw";
}
const char* kind_of(const PrizeRecord*) {
  return "prize";
}
const char* kind_of(const HotColdRecord*) {
  return "hot and cold";
}
const char* kind_of(const FavouriteRecord*) {
  return "favourites";
}

// Keeps a list within its kind's cap as it is decoded: every record is counted as it comes,
// and the vector grows only by steps the byte bound allows, so a refused list never holds more
// than the bound.
template <typename Record>
class CappedList {
 public:
  explicit CappedList(std::size_t text_bytes)
      : max_bytes_(text_bytes * kCap.bytes_per_byte + kDecodedAllowance) {
    // Room for as many records as a list of real draws of this size holds, give or take:
    // counting the elements first would walk the whole document twice. The other lists are
    // short.
    if constexpr (std::is_same_v<Record, DrawRecord>) {
      grow_to(std::min(text_bytes / kDrawBytesAtLeast, kCap.records));
    }
  }

  // Room for one more record; false (and the refusal) when the cap does not allow it.
  bool make_room() {
    if (records.size() >= kCap.records) return refuse(DecodeRefusal::too_many_records);
    if (records.size() == records.capacity()) {
      std::size_t next = std::min(kCap.records, std::max<std::size_t>(16, 2 * records.capacity()));
      // Short of the bound a doubling would cross, the vector takes what room is left.
      if (!within(next) && heap_ < max_bytes_) next = (max_bytes_ - heap_) / sizeof(Record);
      if (next <= records.size()) return refuse(DecodeRefusal::too_large);
      if (!grow_to(next)) return false;
    }
    return true;
  }
  // Counts the record just added.
  bool added() {
    heap_ += heap_bytes(records.back());
    return within(records.capacity()) || refuse(DecodeRefusal::too_large);
  }

  std::vector<Record> records;
  DecodeRefusal refused = DecodeRefusal::none;

 private:
  static constexpr ListCap kCap = cap_of<Record>();

  bool within(std::size_t capacity) const {
    return capacity * sizeof(Record) + heap_ <= max_bytes_;
  }
  bool grow_to(std::size_t capacity) {
    if (!within(capacity)) return refuse(DecodeRefusal::too_large);
    records.reserve(capacity);
    return true;
  }
  bool refuse(DecodeRefusal why) {
    refused = why;
    return false;
  }

  std::size_t max_bytes_;
  std::size_t heap_ = 0;
};

// Refuses the list, saying why when it is over a cap and nobody asked.
template <typename Record>
std::nullopt_t refuse(DecodeRefusal why, DecodeStats* stats) {
  if (stats) {
    stats->refused = why;
  } else if (why != DecodeRefusal::not_a_list) {
    log_warning(std::string("JSON list of ") + kind_of(static_cast<const Record*>(nullptr)) +
                " records " + describe(why, cap_of<Record>()) + "; refused");
  }
  return std::nullopt;
}

// The whole text must be one JSON array with nothing after it; elements that are not objects
// are skipped (and checked like the rest), objects decoded by `decode_one(object, records)`,
// which appends one record.
// `capacity`: the bytes readable from `data`, at least size + the parser's padding.
template <typename Record, typename DecodeOne>
std::optional<std::vector<Record>> decode_list(od::parser& parser, const char* data,
                                               std::size_t size, std::size_t capacity,
                                               DecodeStats* stats, DecodeOne decode_one) {
  const auto not_a_list = [stats] { return refuse<Record>(DecodeRefusal::not_a_list, stats); };
  if (stats) *stats = DecodeStats{};
  if (size == 0) return not_a_list();  // nothing to parse (and a file buffer never filled)
  od::document doc;
  if (parser.iterate(data, size, capacity).get(doc) != SUCCESS) return not_a_list();
  od::array array;
  if (doc.get_array().get(array) != SUCCESS) return not_a_list();
  CappedList<Record> list(size);
  if (list.refused != DecodeRefusal::none) return refuse<Record>(list.refused, stats);
  std::vector<Record>& records = list.records;
  std::size_t skipped = 0;
  for (auto&& element : array) {
    if (element.error() != SUCCESS) return not_a_list();
    od::value&& value = std::move(element).value_unsafe();  // no copy of the value
    od::json_type type;
    if (value.type().get(type) != SUCCESS) return not_a_list();
    if (type != od::json_type::object) {
      if (json::check_value(value, 1) != SUCCESS) return not_a_list();
      ++skipped;
      continue;
    }
    od::object obj;
    if (value.get_object().get(obj) != SUCCESS) return not_a_list();
    if (!list.make_room()) return refuse<Record>(list.refused, stats);
    if (decode_one(obj, records) != SUCCESS) return not_a_list();
    if (!list.added()) return refuse<Record>(list.refused, stats);
  }
  // Room left over from a list of shorter elements is given back.
  if (records.capacity() - records.size() > records.size() / 4) records.shrink_to_fit();
  // Nothing may follow the list.
  if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS) return not_a_list();
  if (stats) {
    stats->skipped = skipped;
  } else if (skipped > 0) {
    log_warning("JSON list: skipped " + std::to_string(skipped) +
                " element(s) that are not objects");
  }
  return std::move(records);
}

// A text is parsed where it stands when the bytes after it may be read; otherwise a padded
// copy is parsed.
template <typename Record, typename DecodeOne>
std::optional<std::vector<Record>> decode_text(od::parser& parser, std::string_view text,
                                               std::size_t capacity, DecodeStats* stats,
                                               DecodeOne decode_one) {
  if (capacity >= text.size() + simdjson::SIMDJSON_PADDING) {
    return decode_list<Record>(parser, text.data(), text.size(), capacity, stats, decode_one);
  }
  const simdjson::padded_string copy(text);
  return decode_list<Record>(parser, copy.data(), copy.size(), copy.size() + simdjson::SIMDJSON_PADDING,
                             stats, decode_one);
}

// --- writing ---------------------------------------------------------------------------------

void append_escaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      default:
        if (u < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[u >> 4]);
          out.push_back(kHex[u & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
}

// The length of the UTF-8 sequence that a lead byte starts (1 for a stray byte).
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The reader refuses a whole document for one invalid UTF-8 sequence, so a text that holds
// one (only a record built in code can) is written with U+FFFD in its place.
void append_string(std::string& out, std::string_view text) {
  out.push_back('"');
  if (simdjson::validate_utf8(text.data(), text.size())) {
    append_escaped(out, text);
  } else {
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t n = utf8_length(static_cast<unsigned char>(text[i]));
      if (i + n <= text.size() && simdjson::validate_utf8(text.data() + i, n)) {
        append_escaped(out, text.substr(i, n));
        i += n;
      } else {
        out.append("\xEF\xBF\xBD");
        ++i;
      }
    }
  }
  out.push_back('"');
}

// A JSON number by its grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view t) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > start;
  };
  if (i < t.size() && t[i] == '-') ++i;
  if (i < t.size() && t[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == t.size();
}

template <typename Int>
bool parses_whole_as(std::string_view t) {
  Int value{};
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  return error == std::errc() && end == t.data() + t.size();
}

// Writes the number whose text the reader gives back as `text` (NumberText above), and false
// when there is none. The reader takes an integer literal that fits 64 bits as that integer
// and refuses a longer one; it takes every other literal as a double and gives its shortest
// form. So an integral text beyond 64 bits, or "-0", goes out with ".0" added, and a text
// that is not the shortest form of its double (1.50, 05) has no number that reads back as it.
bool append_number(std::string& out, std::string_view text) {
  if (!is_json_number(text)) return false;
  const bool integral = text.find_first_of(".eE") == std::string_view::npos;
  if (integral && text != "-0" &&
      (parses_whole_as<std::int64_t>(text) || parses_whole_as<std::uint64_t>(text))) {
    out.append(text);
    return true;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  char shortest[40];
  const char* shortest_end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
  if (std::string_view(shortest, static_cast<std::size_t>(shortest_end - shortest)) != text) {
    return false;
  }
  out.append(text);
  if (integral) out.append(".0");
  return true;
}

// Writes one scalar; a "number" that no JSON number reads back as is kept as a string, so the
// output is always a document the reader takes, and reads back as the same record.
void append_scalar(std::string& out, std::string_view text, FieldKind kind) {
  if (kind == FieldKind::number && append_number(out, text)) return;
  append_string(out, text);
}

class ObjectWriter {
 public:
  explicit ObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }
  ~ObjectWriter() { out_.push_back('}'); }
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  void field(std::string_view name, std::string_view text, FieldKind kind) {
    if (kind == FieldKind::absent) return;
    key(name);
    append_scalar(out_, text, kind);
  }
  void boolean(std::string_view name, bool value) {
    key(name);
    out_.append(value ? "true" : "false");
  }

 private:
  void key(std::string_view name) {
    if (!first_) out_.push_back(',');
    first_ = false;
    append_string(out_, name);
    out_.push_back(':');
  }

  std::string& out_;
  bool first_ = true;
};

template <typename Record, typename EncodeOne>
std::string encode_list(const std::vector<Record>& records, std::size_t per_record,
                        EncodeOne encode_one) {
  std::string out;
  out.reserve(2 + records.size() * per_record);
  out.push_back('[');
  bool first = true;
  for (const Record& r : records) {
    if (!first) out.push_back(',');
    first = false;
    encode_one(out, r);
  }
  out.push_back(']');
  return out;
}

}  // namespace

struct JsonDecoder::Impl {
  od::parser parser;
  FileBuffer file{simdjson::SIMDJSON_PADDING};

  template <typename Record, typename DecodeOne>
  std::optional<std::vector<Record>> text(const std::string& json, DecodeStats* stats,
                                          DecodeOne decode_one) {
    return decode_text<Record>(parser, json, json.capacity(), stats, decode_one);
  }
  template <typename Record, typename DecodeOne>
  std::optional<std::vector<Record>> file_text(DecodeStats* stats, DecodeOne decode_one) {
    const std::string_view text = file.text();
    return decode_list<Record>(parser, text.data(), text.size(), text.size() + file.padding(),
                               stats, decode_one);
  }
};

JsonDecoder::JsonDecoder() : impl_(std::make_unique<Impl>()) {}
JsonDecoder::~JsonDecoder() = default;

std::optional<std::vector<DrawRecord>> JsonDecoder::draw_list(const std::string& json,
                                                              DecodeStats* stats) {
  return impl_->text<DrawRecord>(json, stats, DrawDecoder());
}

std::optional<std::vector<PrizeRecord>> JsonDecoder::prize_list(const std::string& json,
                                                                DecodeStats* stats) {
  return impl_->text<PrizeRecord>(json, stats, decode_prize);
}

std::optional<std::vector<HotColdRecord>> JsonDecoder::hotcold_list(const std::string& json,
                                                                    DecodeStats* stats) {
  return impl_->text<HotColdRecord>(json, stats, decode_hotcold);
}

std::optional<std::vector<FavouriteRecord>> JsonDecoder::favourites(const std::string& json,
                                                                    DecodeStats* stats) {
  return impl_->text<FavouriteRecord>(json, stats, decode_favourite);
}

bool JsonDecoder::read_file(const std::filesystem::path& path) { return impl_->file.read(path); }

std::string_view JsonDecoder::file_text() const { return impl_->file.text(); }

std::optional<std::vector<DrawRecord>> JsonDecoder::file_draw_list(DecodeStats* stats) {
  return impl_->file_text<DrawRecord>(stats, DrawDecoder());
}

std::optional<std::vector<PrizeRecord>> JsonDecoder::file_prize_list(DecodeStats* stats) {
  return impl_->file_text<PrizeRecord>(stats, decode_prize);
}

std::optional<std::vector<HotColdRecord>> JsonDecoder::file_hotcold_list(DecodeStats* stats) {
  return impl_->file_text<HotColdRecord>(stats, decode_hotcold);
}

std::optional<std::vector<FavouriteRecord>> JsonDecoder::file_favourites(DecodeStats* stats) {
  return impl_->file_text<FavouriteRecord>(stats, decode_favourite);
}

void JsonDecoder::release_buffers() {
  impl_->parser = od::parser{};
  impl_->file.release();
}

void JsonDecoder::reserve(std::size_t bytes) {
  impl_->file.reserve(bytes);
  if (bytes > impl_->parser.capacity() && impl_->parser.allocate(bytes) != SUCCESS) {
    log_warning("JSON decoder: no room for documents of " + std::to_string(bytes) + " bytes");
  }
}

std::size_t json_padding() { return simdjson::SIMDJSON_PADDING; }

std::string describe(DecodeRefusal refusal, const ListCap& cap) {
  switch (refusal) {
    case DecodeRefusal::none:
      return "was decoded";
    case DecodeRefusal::not_a_list:
      return "is not a JSON list";
    case DecodeRefusal::too_many_records:
      return "holds more than " + std::to_string(cap.records) + " records";
    case DecodeRefusal::too_large:
      return "would take more than " + std::to_string(cap.bytes_per_byte) +
             " bytes of memory per byte of text";
  }
  return "is not a JSON list";
}

std::optional<std::vector<DrawRecord>> decode_draw_list(std::string_view json, DecodeStats* stats) {
  od::parser parser;
  return decode_text<DrawRecord>(parser, json, 0, stats, DrawDecoder());
}

std::optional<std::vector<PrizeRecord>> decode_prize_list(std::string_view json,
                                                          DecodeStats* stats) {
  od::parser parser;
  return decode_text<PrizeRecord>(parser, json, 0, stats, decode_prize);
}

std::optional<std::vector<HotColdRecord>> decode_hotcold_list(std::string_view json,
                                                              DecodeStats* stats) {
  od::parser parser;
  return decode_text<HotColdRecord>(parser, json, 0, stats, decode_hotcold);
}

std::optional<std::vector<FavouriteRecord>> decode_favourites(std::string_view json,
                                                              DecodeStats* stats) {
  od::parser parser;
  return decode_text<FavouriteRecord>(parser, json, 0, stats, decode_favourite);
}

std::string encode_favourites(const std::vector<FavouriteRecord>& favs) {
  return encode_list(favs, 120, [](std::string& out, const FavouriteRecord& r) {
    ObjectWriter w(out);
    w.field("draw_no", r.draw_no.text, r.draw_no.kind);
    w.field("drawtype", r.drawtype.text, r.drawtype.kind);
    static constexpr std::string_view kNames[8] = {"no1", "no2", "no3", "no4",
                                                   "no5", "no6", "no7", "no8"};
    for (std::size_t k = 0; k < 8; ++k) {
      w.field(kNames[k], r.numbers[k].text, r.numbers[k].kind);
    }
    if (r.cdate) w.field("cdate", *r.cdate, FieldKind::text);
    w.boolean("used", r.used);
  });
}

std::string encode_draw_list(const std::vector<DrawRecord>& records) {
  return encode_list(records, 160, [](std::string& out, const DrawRecord& r) {
    ObjectWriter w(out);
    for (int i = 0; i < kDrawFieldCount; ++i) {
      const auto f = static_cast<DrawField>(i);
      w.field(kDrawFieldNames[static_cast<std::size_t>(i)], r.text(f), r.kind(f));
    }
  });
}

std::string encode_prize_list(const std::vector<PrizeRecord>& records) {
  return encode_list(records, 64, [](std::string& out, const PrizeRecord& r) {
    ObjectWriter w(out);
    w.field("prize", r.prize, r.prize_kind);
    w.field("prize_amount", r.prize_amount, r.prize_amount_kind);
    w.field("prize_unit", r.prize_unit, r.prize_unit_kind);
  });
}

std::string encode_hotcold_list(const std::vector<HotColdRecord>& records) {
  return encode_list(records, 48, [](std::string& out, const HotColdRecord& r) {
    ObjectWriter w(out);
    // A draw_type that did not arrive as text was a number or absent.
    const FieldKind draw_type_kind = r.draw_type_is_text ? FieldKind::text
                                     : r.draw_type.empty() ? FieldKind::absent
                                                           : FieldKind::number;
    w.field("draw_type", r.draw_type, draw_type_kind);
    w.field("numbers", r.numbers, r.numbers_kind);
    w.field("total", r.total, r.total_kind);
  });
}

}  // namespace lumora
