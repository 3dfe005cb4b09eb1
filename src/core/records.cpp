/*
 * Packs a draw's texts end to end in one buffer, where a field runs from the previous field's end
 * to its own. Two bit sets beside it tell an absent field from an empty one and a number from a
 * text. from_fields builds such a record in one go, and a change to a single field unpacks the
 * record and builds it again. The rest matches hot and cold codes, reads integers from saved sets,
 * picks the slot for a new set and hands out shared empty lists.
 */
#include "core/records.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "core/games.h"

namespace lumora {

int draw_field_index(std::string_view name) {
  switch (name.size()) {
    case 3:  // no1 .. no9
      if (name[0] == 'n' && name[1] == 'o' && name[2] >= '1' && name[2] <= '9') {
        return static_cast<int>(DrawField::no1) + (name[2] - '1');
      }
      return -1;
    case 4:  // no10 .. no12
      if (name[0] == 'n' && name[1] == 'o' && name[2] == '1' && name[3] >= '0' && name[3] <= '2') {
        // "no10" gives 4 + 9 + 0 = 13 and "no12" gives 15, the last index.
        return static_cast<int>(DrawField::no1) + 9 + (name[3] - '0');
      }
      return -1;
    case 7:
      return name == "draw_no" ? static_cast<int>(DrawField::draw_no) : -1;
    case 9:
      return name == "draw_type" ? static_cast<int>(DrawField::draw_type) : -1;
    case 12:
      if (name == "draw_date_cn") return static_cast<int>(DrawField::draw_date_cn);
      if (name == "draw_date_en") return static_cast<int>(DrawField::draw_date_en);
      return -1;
    default:
      return -1;
  }
}

std::string_view DrawRecord::no(int k) const {
  // Unchecked, k = 0 would name draw_date_en and k = 13 an index past the last field.
  if (k < 1 || k > kMaxDrawNumbers) return {};
  return text(draw_number_field(k));
}

bool DrawRecord::has_no(int k) const {
  return k >= 1 && k <= kMaxDrawNumbers && has(draw_number_field(k));
}

std::optional<int> DrawRecord::no_value(int k) const {
  if (!has_no(k)) return std::nullopt;
  return numeric_value(no(k));
}

DrawRecord::DrawRecord(const DrawRecord& other)
    : end_(other.end_), present_(other.present_), number_(other.number_) {
  if (other.long_) {
    // The last field's end is the length of all the texts together, so it is also the size of the
    // block to duplicate.
    const std::uint32_t size = other.size();
    long_ = std::make_unique<LongTexts>();
    long_->end = other.long_->end;
    long_->bytes = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(long_->bytes.get(), other.long_->bytes.get(), size);
  } else {
    std::memcpy(inline_, other.inline_, kInline);
  }
}

DrawRecord& DrawRecord::operator=(const DrawRecord& other) {
  // The copy is finished before the move, which cannot throw, so a failed allocation leaves this
  // record as it was.
  if (this != &other) *this = DrawRecord(other);
  return *this;
}

std::string_view DrawRecord::text(DrawField f) const {
  const unsigned i = index(f);
  if (i >= kDrawFieldCount) return {};
  // With draw_no "123" and draw_type "1" the ends are 3 and 4, so draw_type is the one byte at
  // offset 3.
  const std::uint32_t begin = i == 0 ? 0 : end(i - 1);
  return std::string_view(data() + begin, end(i) - begin);
}

FieldKind DrawRecord::kind(DrawField f) const {
  if (!has(f)) return FieldKind::absent;
  return ((number_ >> index(f)) & 1U) ? FieldKind::number : FieldKind::text;
}

namespace {

// Copies a field's text. A draw's texts are a few bytes each: fixed-size moves that may
// overlap cost less than a call to memcpy for each, and read and write only the n bytes.
void copy_text(char* out, const char* in, std::size_t n) {
  // For n = 11 the two moves cover bytes 0-7 and 3-10; bytes 3-7 are written twice with the same
  // values.
  if (n >= 8 && n <= 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + n - 8, in + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + n - 4, in + n - 4, 4);
  } else if (n > 0 && n < 4) {
    // The three indexes are 0, 0, 0 for n = 1, then 0, 1, 1 for n = 2 and 0, 1, 2 for n = 3. An
    // empty text matches no branch, so its pointer is never read.
    out[0] = in[0];
    out[n / 2] = in[n / 2];
    out[n - 1] = in[n - 1];
  } else if (n > 16) {
    std::memcpy(out, in, n);
  }
}

}  // namespace

DrawRecord DrawRecord::from_fields(const std::array<std::string_view, kDrawFieldCount>& texts,
                                   const std::array<FieldKind, kDrawFieldCount>& kinds) {
  DrawRecord r;
  // The first pass only measures and sets the bits, because the total decides which buffer the
  // second pass fills.
  std::size_t total = 0;
  unsigned present = 0, number = 0;
  for (unsigned i = 0; i < kDrawFieldCount; ++i) {
    if (kinds[i] != FieldKind::absent) {
      total += texts[i].size();
      present |= 1U << i;
      if (kinds[i] == FieldKind::number) number |= 1U << i;
    }
  }
  r.present_ = static_cast<std::uint16_t>(present);
  r.number_ = static_cast<std::uint16_t>(number);
  char* out = r.inline_;
  if (total > kInline) {
    r.long_ = std::make_unique<LongTexts>();
    r.long_->bytes = std::make_unique_for_overwrite<char[]>(total);
    out = r.long_->bytes.get();
  }
  std::uint32_t end = 0;
  for (unsigned i = 0; i < kDrawFieldCount; ++i) {
    if ((present >> i) & 1U) {
      copy_text(out + end, texts[i].data(), texts[i].size());
      end += static_cast<std::uint32_t>(texts[i].size());
    }
    // Absent fields get an end too, equal to the one before. That makes their text empty, and lets
    // size() read the last slot even when no12 is missing.
    if (r.long_) {
      r.long_->end[i] = end;
    } else {
      r.end_[i] = static_cast<std::uint8_t>(end);
    }
  }
  return r;
}

// A text of another length moves every later field, so the whole record is rebuilt, and may pass
// from the inline buffer to the heap or back.
DrawRecord& DrawRecord::set(DrawField f, std::string_view value, FieldKind k) {
  if (index(f) >= kDrawFieldCount) return *this;
  std::array<std::string_view, kDrawFieldCount> texts;
  std::array<FieldKind, kDrawFieldCount> kinds;
  for (unsigned i = 0; i < kDrawFieldCount; ++i) {
    texts[i] = text(static_cast<DrawField>(i));
    kinds[i] = kind(static_cast<DrawField>(i));
  }
  // `value` may point into this record, which from_fields reads before it is replaced.
  texts[index(f)] = value;
  kinds[index(f)] = k;
  *this = from_fields(texts, kinds);
  return *this;
}

DrawRecord& DrawRecord::clear(DrawField f) { return set(f, {}, FieldKind::absent); }

DrawRecord& DrawRecord::set_no(int k, std::string_view t, FieldKind kind) {
  if (k < 1 || k > kMaxDrawNumbers) return *this;
  return set(draw_number_field(k), t, kind);
}

std::size_t DrawRecord::heap_bytes() const {
  return long_ ? sizeof(LongTexts) + size() : 0;
}

bool operator==(const DrawRecord& a, const DrawRecord& b) {
  if (a.present_ != b.present_ || a.number_ != b.number_) return false;
  for (unsigned i = 0; i < kDrawFieldCount; ++i) {
    // The ends must match as well as the bytes: "1" then "23" and "12" then "3" both pack to
    // "123", but end at 1, 3 and 2, 3.
    if (a.end(i) != b.end(i)) return false;
  }
  return std::string_view(a.data(), a.size()) == std::string_view(b.data(), b.size());
}

std::optional<int> HotColdRecord::game_code() const {
  if (!draw_type_is_text) return std::nullopt;
  for (int code : accepted_codes(Consumer::hot_cold)) {
    // Compared as text, so "01" matches no game even though its value is 1.
    if (draw_type == std::to_string(code)) return code;
  }
  return std::nullopt;
}

FavValue FavValue::number(int value) { return {FieldKind::number, std::to_string(value)}; }

FavValue FavValue::string(std::string_view text) {
  return {FieldKind::text, std::string(text)};
}

// "-5.0" loses its sign, then its zero fraction, and "5" is read and negated to -5; "5.5" gives
// nothing.
std::optional<int> FavValue::as_int() const {
  if (kind != FieldKind::number) return std::nullopt;
  std::string_view t = text;
  bool negative = false;
  if (!t.empty() && t.front() == '-') {
    negative = true;
    t.remove_prefix(1);
  }
  // An integral JSON number may be written with a zero fraction ("5.0").
  if (auto dot = t.find('.'); dot != std::string_view::npos) {
    if (t.find_first_not_of('0', dot + 1) != std::string_view::npos) return std::nullopt;
    t = t.substr(0, dot);
  }
  std::optional<int> v = numeric_value(t);
  if (!v) return std::nullopt;
  return negative ? -*v : *v;
}

std::optional<int> FavouriteRecord::no(int k) const {
  // The range check comes first because no_field uses at(), which throws for an index outside the
  // array.
  if (k < 1 || k > 8) return std::nullopt;
  return no_field(k).as_int();
}

FavouriteRecord FavouriteRecord::template_record() {
  FavouriteRecord r;
  // An empty string counts as present, unlike a default FavValue, yet as_int() gives nothing for
  // it.
  r.draw_no = FavValue::string("");
  r.drawtype = FavValue::string("");
  for (FavValue& v : r.numbers) v = FavValue::string("");
  r.cdate = std::string();
  r.used = false;
  return r;
}

std::size_t choose_favourite_slot(std::vector<FavouriteRecord>& favs) {
  if (favs.empty()) {
    favs.push_back(FavouriteRecord::template_record());
    return 0;
  }
  // Only the first record decides: with three records and the first in use, a fourth is appended
  // and 3 is returned, whatever the other two hold.
  if (favs.front().used) {
    favs.push_back(FavouriteRecord::template_record());
    return favs.size() - 1;
  }
  return 0;
}

DrawList empty_draw_list() {
  // Built once, on the first call; later calls share the same vector and allocate nothing.
  static const DrawList list = std::make_shared<const std::vector<DrawRecord>>();
  return list;
}

PrizeList empty_prize_list() {
  static const PrizeList list = std::make_shared<const std::vector<PrizeRecord>>();
  return list;
}

HotColdList empty_hotcold_list() {
  static const HotColdList list = std::make_shared<const std::vector<HotColdRecord>>();
  return list;
}

}  // namespace lumora
