#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/field.h"

namespace lumora {

// The fields of a draw that the app reads, in the order they are stored and written.
enum class DrawField : std::uint8_t {
  draw_no,
  draw_type,
  draw_date_cn,
  draw_date_en,
  no1,
  no2,
  no3,
  no4,
  no5,
  no6,
  no7,
  no8,
  no9,
  no10,
  no11,
  no12,
};
inline constexpr int kDrawFieldCount = 16;
inline constexpr int kMaxDrawNumbers = 12;
inline constexpr std::array<std::string_view, kDrawFieldCount> kDrawFieldNames = {
    "draw_no", "draw_type", "draw_date_cn", "draw_date_en", "no1",  "no2",  "no3",  "no4",
    "no5",     "no6",       "no7",          "no8",          "no9",  "no10", "no11", "no12"};

// The index of the draw field named `name` (a DrawField's value), or -1 for a field the app
// does not read.
int draw_field_index(std::string_view name);

// The field no<k>, k = 1..12.
constexpr DrawField draw_number_field(int k) {
  return static_cast<DrawField>(static_cast<int>(DrawField::no1) + k - 1);
}

// One draw of one game, as the results server sent it. Every field keeps its text exactly as
// received and whether it was there. The texts of a record share one buffer, held inside the
// record when it is as short as a real draw's: a list holds tens of thousands of records and
// start-up decodes them all, so a heap block per record would cost more than the parse.
class DrawRecord {
 public:
  DrawRecord() = default;
  DrawRecord(const DrawRecord& other);
  DrawRecord& operator=(const DrawRecord& other);
  DrawRecord(DrawRecord&&) noexcept = default;
  DrawRecord& operator=(DrawRecord&&) noexcept = default;
  ~DrawRecord() = default;

  std::string_view draw_no() const { return text(DrawField::draw_no); }
  std::string_view draw_type() const { return text(DrawField::draw_type); }
  std::string_view draw_date_cn() const { return text(DrawField::draw_date_cn); }
  std::string_view draw_date_en() const { return text(DrawField::draw_date_en); }
  bool has_draw_no() const { return has(DrawField::draw_no); }
  bool has_draw_type() const { return has(DrawField::draw_type); }
  bool has_draw_date_cn() const { return has(DrawField::draw_date_cn); }
  bool has_draw_date_en() const { return has(DrawField::draw_date_en); }

  // no<k>, k = 1..12; "" / false / nullopt for any other k.
  std::string_view no(int k) const;
  bool has_no(int k) const;
  std::optional<int> no_value(int k) const;

  std::string_view text(DrawField f) const;
  bool has(DrawField f) const { return (present_ >> index(f)) & 1U; }
  FieldKind kind(DrawField f) const;

  // Setters for tools and tests (the decoder builds records in one go).
  DrawRecord& set(DrawField f, std::string_view text, FieldKind kind = FieldKind::text);
  DrawRecord& clear(DrawField f);
  DrawRecord& set_draw_no(std::string_view t) { return set(DrawField::draw_no, t); }
  DrawRecord& set_draw_type(std::string_view t) { return set(DrawField::draw_type, t); }
  DrawRecord& set_draw_date_cn(std::string_view t) { return set(DrawField::draw_date_cn, t); }
  DrawRecord& set_draw_date_en(std::string_view t) { return set(DrawField::draw_date_en, t); }
  DrawRecord& set_no(int k, std::string_view t, FieldKind kind = FieldKind::text);

  // Builds a record from all its fields at once: texts[i] is field i, used where kinds[i] is
  // not absent.
  static DrawRecord from_fields(const std::array<std::string_view, kDrawFieldCount>& texts,
                                const std::array<FieldKind, kDrawFieldCount>& kinds);

  // Heap bytes the record owns beyond sizeof(DrawRecord), for memory reports.
  std::size_t heap_bytes() const;

  friend bool operator==(const DrawRecord& a, const DrawRecord& b);

 private:
  static constexpr unsigned index(DrawField f) { return static_cast<unsigned>(f); }

  // Room for a full draw's texts (number, type, both dates, a dozen two-digit numbers).
  static constexpr std::size_t kInline = 64;

  // A record whose texts do not fit inside it keeps them, and where each ends, on the heap.
  struct LongTexts {
    std::array<std::uint32_t, kDrawFieldCount> end{};
    std::unique_ptr<char[]> bytes;
  };

  const char* data() const { return long_ ? long_->bytes.get() : inline_; }
  std::uint32_t end(unsigned i) const { return long_ ? long_->end[i] : end_[i]; }
  std::uint32_t size() const { return end(kDrawFieldCount - 1); }

  // Every present field's text, in field order, and where each ends: inside the record when
  // they fit (ends of at most kInline fit a byte), else in long_.
  char inline_[kInline]{};
  std::array<std::uint8_t, kDrawFieldCount> end_{};
  std::unique_ptr<LongTexts> long_;
  std::uint16_t present_ = 0;
  std::uint16_t number_ = 0;  // fields that arrived as JSON numbers
};
// Tens of thousands are held at once.
static_assert(sizeof(DrawRecord) <= 96);

// One prize tier of a draw; texts as received, "" when absent.
struct PrizeRecord {
  std::string prize, prize_amount, prize_unit;
  // How each field arrived, so that re-encoding writes it back the same way.
  FieldKind prize_kind = FieldKind::text, prize_amount_kind = FieldKind::text,
            prize_unit_kind = FieldKind::text;

  friend bool operator==(const PrizeRecord&, const PrizeRecord&) = default;
};

// One counted number of the hot and cold list.
struct HotColdRecord {
  // The game code as received: text, or the text of a JSON number (draw_type_is_text false),
  // or "" when absent. It is compared as text with "1", "2", "3", "6": a number never matches.
  std::string draw_type;
  bool draw_type_is_text = true;
  std::string numbers;
  std::string total;
  // How numbers and total arrived, so that re-encoding writes them back the same way.
  FieldKind numbers_kind = FieldKind::text, total_kind = FieldKind::text;

  // The game code when draw_type is the text of a hot and cold game's code ("1", "2", "3", "6").
  std::optional<int> game_code() const;

  friend bool operator==(const HotColdRecord&, const HotColdRecord&) = default;
};

// A field of a saved set: a JSON number, a JSON string, or absent. Numbers keep their JSON
// text so that the file is written back as it was read.
struct FavValue {
  FieldKind kind = FieldKind::absent;
  std::string text;

  static FavValue number(int value);
  static FavValue string(std::string_view text);
  bool present() const { return kind != FieldKind::absent; }
  bool is_number() const { return kind == FieldKind::number; }
  // The value of a JSON number with an integral value; nothing for text ("5" never matches).
  std::optional<int> as_int() const;

  friend bool operator==(const FavValue&, const FavValue&) = default;
};

// One saved number set of "user_fav.json".
struct FavouriteRecord {
  FavValue draw_no;
  FavValue drawtype;
  std::array<FavValue, 8> numbers;  // no1 .. no8
  std::optional<std::string> cdate;  // never set by the app; carried over when rewritten
  bool used = false;                 // false marks a placeholder slot

  // no<k> (k = 1..8) when it is a JSON number.
  std::optional<int> no(int k) const;
  // The game code when drawtype is a JSON number.
  std::optional<int> drawtype_code() const { return drawtype.as_int(); }
  // no<k> for writing; k = 1..8.
  FavValue& no_field(int k) { return numbers.at(static_cast<std::size_t>(k - 1)); }
  const FavValue& no_field(int k) const { return numbers.at(static_cast<std::size_t>(k - 1)); }

  // A new set: draw_no, drawtype, cdate and no1..no8 all "", used false.
  static FavouriteRecord template_record();

  friend bool operator==(const FavouriteRecord&, const FavouriteRecord&) = default;
};

// Where a new set goes in `favs`: an empty list gets a template as its only element; a list
// whose first record is in use gets a template appended; otherwise the first record (a
// placeholder) is reused in place and keeps the fields the save does not write.
std::size_t choose_favourite_slot(std::vector<FavouriteRecord>& favs);

// Lists are replaced whole, never edited: whoever holds the old pointer keeps it alive.
using DrawList = std::shared_ptr<const std::vector<DrawRecord>>;
using PrizeList = std::shared_ptr<const std::vector<PrizeRecord>>;
using HotColdList = std::shared_ptr<const std::vector<HotColdRecord>>;

// Shared empty lists, so that a list pointer is never null.
DrawList empty_draw_list();
PrizeList empty_prize_list();
HotColdList empty_hotcold_list();

inline DrawList make_draw_list(std::vector<DrawRecord> records) {
  return std::make_shared<const std::vector<DrawRecord>>(std::move(records));
}
inline PrizeList make_prize_list(std::vector<PrizeRecord> records) {
  return std::make_shared<const std::vector<PrizeRecord>>(std::move(records));
}
inline HotColdList make_hotcold_list(std::vector<HotColdRecord> records) {
  return std::make_shared<const std::vector<HotColdRecord>>(std::move(records));
}

}  // namespace lumora
