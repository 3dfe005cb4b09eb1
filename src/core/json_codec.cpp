#include "core/json_codec.h"

#include <simdjson.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "core/file_io.h"
#include "log/log.h"

namespace lumora {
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

// The index of a draw record's field name, or -1 for a field the app does not read.
int draw_field_index(std::string_view key) {
  switch (key.size()) {
    case 3:  // no1 .. no9
      if (key[0] == 'n' && key[1] == 'o' && key[2] >= '1' && key[2] <= '9') {
        return static_cast<int>(DrawField::no1) + (key[2] - '1');
      }
      return -1;
    case 4:  // no10 .. no12
      if (key[0] == 'n' && key[1] == 'o' && key[2] == '1' && key[3] >= '0' && key[3] <= '2') {
        return static_cast<int>(DrawField::no1) + 9 + (key[3] - '0');
      }
      return -1;
    case 7:
      return key == "draw_no" ? static_cast<int>(DrawField::draw_no) : -1;
    case 9:
      return key == "draw_type" ? static_cast<int>(DrawField::draw_type) : -1;
    case 12:
      if (key == "draw_date_cn") return static_cast<int>(DrawField::draw_date_cn);
      if (key == "draw_date_en") return static_cast<int>(DrawField::draw_date_en);
      return -1;
    default:
      return -1;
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

FavouriteRecord decode_favourite(dom::object obj) {
  FavouriteRecord r;
  for (dom::key_value_pair kv : obj) {
    const std::string_view key = kv.key;
    if (key == "draw_no") {
      r.draw_no = fav_value(kv.value);
    } else if (key == "drawtype") {
      r.drawtype = fav_value(kv.value);
    } else if (key == "cdate") {
      if (kv.value.is_string()) {
        r.cdate = std::string(kv.value.get_string().value_unsafe());
      } else {
        r.cdate.reset();
      }
    } else if (key == "used") {
      r.used = kv.value.is_bool() && kv.value.get_bool().value_unsafe();
    } else if (key.size() == 3 && key[0] == 'n' && key[1] == 'o' && key[2] >= '1' &&
               key[2] <= '8') {
      r.numbers[static_cast<std::size_t>(key[2] - '1')] = fav_value(kv.value);
    }
  }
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
  if (stats) {
    stats->skipped = skipped;
  } else if (skipped > 0) {
    log_warning("JSON list: skipped " + std::to_string(skipped) +
                " element(s) that are not objects");
  }
  return records;
}

bool has_padding(const std::string& text) {
  return text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING;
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
  dom::parser parser;
  FileBuffer file{simdjson::SIMDJSON_PADDING};
};

JsonDecoder::JsonDecoder() : impl_(std::make_unique<Impl>()) {}
JsonDecoder::~JsonDecoder() = default;

std::optional<std::vector<DrawRecord>> JsonDecoder::draw_list(const std::string& json,
                                                              DecodeStats* stats) {
  return decode_list<DrawRecord>(impl_->parser, json.data(), json.size(), has_padding(json), stats,
                                 DrawDecoder());
}

std::optional<std::vector<PrizeRecord>> JsonDecoder::prize_list(const std::string& json,
                                                                DecodeStats* stats) {
  return decode_list<PrizeRecord>(impl_->parser, json.data(), json.size(), has_padding(json),
                                  stats, decode_prize);
}

std::optional<std::vector<HotColdRecord>> JsonDecoder::hotcold_list(const std::string& json,
                                                                    DecodeStats* stats) {
  return decode_list<HotColdRecord>(impl_->parser, json.data(), json.size(), has_padding(json),
                                    stats, decode_hotcold);
}

std::optional<std::vector<FavouriteRecord>> JsonDecoder::favourites(const std::string& json,
                                                                    DecodeStats* stats) {
  return decode_list<FavouriteRecord>(impl_->parser, json.data(), json.size(), has_padding(json),
                                      stats, decode_favourite);
}

bool JsonDecoder::read_file(const std::filesystem::path& path) { return impl_->file.read(path); }

std::string_view JsonDecoder::file_text() const { return impl_->file.text(); }

std::optional<std::vector<DrawRecord>> JsonDecoder::file_draw_list(DecodeStats* stats) {
  const std::string_view text = impl_->file.text();
  return decode_list<DrawRecord>(impl_->parser, text.data(), text.size(), true, stats,
                                 DrawDecoder());
}

std::optional<std::vector<PrizeRecord>> JsonDecoder::file_prize_list(DecodeStats* stats) {
  const std::string_view text = impl_->file.text();
  return decode_list<PrizeRecord>(impl_->parser, text.data(), text.size(), true, stats,
                                  decode_prize);
}

std::optional<std::vector<HotColdRecord>> JsonDecoder::file_hotcold_list(DecodeStats* stats) {
  const std::string_view text = impl_->file.text();
  return decode_list<HotColdRecord>(impl_->parser, text.data(), text.size(), true, stats,
                                    decode_hotcold);
}

std::optional<std::vector<FavouriteRecord>> JsonDecoder::file_favourites(DecodeStats* stats) {
  const std::string_view text = impl_->file.text();
  return decode_list<FavouriteRecord>(impl_->parser, text.data(), text.size(), true, stats,
                                      decode_favourite);
}

void JsonDecoder::reserve(std::size_t bytes) {
  impl_->file.reserve(bytes);
  if (bytes > impl_->parser.capacity() && impl_->parser.allocate(bytes) != simdjson::SUCCESS) {
    log_warning("JSON decoder: no room for documents of " + std::to_string(bytes) + " bytes");
  }
}

std::size_t json_padding() { return simdjson::SIMDJSON_PADDING; }

std::optional<std::vector<DrawRecord>> decode_draw_list(std::string_view json, DecodeStats* stats) {
  dom::parser parser;
  return decode_list<DrawRecord>(parser, json.data(), json.size(), false, stats, DrawDecoder());
}

std::optional<std::vector<PrizeRecord>> decode_prize_list(std::string_view json,
                                                          DecodeStats* stats) {
  dom::parser parser;
  return decode_list<PrizeRecord>(parser, json.data(), json.size(), false, stats, decode_prize);
}

std::optional<std::vector<HotColdRecord>> decode_hotcold_list(std::string_view json,
                                                              DecodeStats* stats) {
  dom::parser parser;
  return decode_list<HotColdRecord>(parser, json.data(), json.size(), false, stats,
                                    decode_hotcold);
}

std::optional<std::vector<FavouriteRecord>> decode_favourites(std::string_view json,
                                                              DecodeStats* stats) {
  dom::parser parser;
  return decode_list<FavouriteRecord>(parser, json.data(), json.size(), false, stats,
                                      decode_favourite);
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
