/*
 * Turns the hot and cold list into page sections without sorting it: the hot box reads a game's
 * records from the front, the cold box from the back. Both filter the list through records_of and
 * make their slots with slot_of, which looks up the picture. slots_without_image then counts the
 * slots that got none.
 */
#include "screens/scr_hot_number/scr_hot_number_rules.h"

#include <cstddef>

#include "core/games.h"

namespace lumora::screens {

namespace {

// "0" stands for an entry the server left empty: it is never shown.
constexpr std::string_view kEmptyEntry = "0";

// 今彩539's boxes close up over empty entries and its cold box looks at one candidate fewer.
constexpr int kToday539 = 3;
constexpr std::size_t kColdCandidates = 12;
constexpr std::size_t kColdCandidatesToday539 = 11;

HotColdSlot slot_of(const HotColdRecord& r, int slot) {
  HotColdSlot s;
  s.slot = slot;
  s.numbers = r.numbers;
  s.total = r.total;
  s.image = number_image(r.numbers).value_or("");
  return s;
}

// The game's records, in list order.
std::vector<const HotColdRecord*> records_of(const std::vector<HotColdRecord>& list,
                                             int game_code) {
  // The pointers refer into the caller's list and hold only while it stands unchanged; the slots
  // made from them own their texts.
  std::vector<const HotColdRecord*> out;
  for (const HotColdRecord& r : list) {
    if (r.game_code() == game_code) out.push_back(&r);
  }
  return out;
}

}  // namespace

std::optional<std::string> number_image(std::string_view numbers) {
  // Two characters at most keep the value below 100, and refusing a leading zero gives each number
  // one spelling: "7" passes, "07" does not.
  if (numbers.empty() || numbers.size() > 2 || numbers.front() == '0') return std::nullopt;
  int value = 0;
  for (char c : numbers) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 49) return std::nullopt;
  return "images/num1to49/" + std::string(numbers) + ".png";
}

std::vector<HotColdSlot> hot_numbers(const std::vector<HotColdRecord>& list, int game_code) {
  std::vector<HotColdSlot> out;
  int k = 0;  // the record's place among the game's records, empty entries included
  for (const HotColdRecord* r : records_of(list, game_code)) {
    const bool empty = r->numbers == kEmptyEntry;
    if (game_code == kToday539) {
      if (empty) continue;
      out.push_back(slot_of(*r, static_cast<int>(out.size()) + 1));
      if (out.size() == kHotColdSlots) break;
    } else {
      // The place advances on empty entries too, so a "0" in second place gives slots 1, 3, 4, and
      // the eleventh record ends the loop.
      if (++k > kHotColdSlots) break;
      if (!empty) out.push_back(slot_of(*r, k));
    }
  }
  return out;
}

std::vector<HotColdSlot> cold_numbers(const std::vector<HotColdRecord>& list, int game_code) {
  const std::vector<const HotColdRecord*> records = records_of(list, game_code);
  const std::size_t candidates = game_code == kToday539 ? kColdCandidatesToday539 : kColdCandidates;
  std::vector<HotColdSlot> out;
  for (std::size_t i = 0; i < candidates && i < records.size(); ++i) {
    // Counts back from the end: with 49 records, i = 0 reads index 48 and i = 11 reads index 37.
    // The spare candidates make up for skipped entries; three empty ones among twelve leave nine
    // slots.
    const HotColdRecord& r = *records[records.size() - 1 - i];
    if (r.numbers == kEmptyEntry) continue;
    out.push_back(slot_of(r, static_cast<int>(out.size()) + 1));
    if (out.size() == kHotColdSlots) break;
  }
  return out;
}

std::vector<HotColdSection> hot_cold_sections(const std::vector<HotColdRecord>& list,
                                              std::string_view lang) {
  std::vector<HotColdSection> out;
  for (int code : kHotColdSectionGames) {
    HotColdSection s;
    s.game_code = code;
    if (const GameInfo* game = find_game(code)) s.logo = game->logo;
    s.cold_title = "images/txt_cold_num_" + std::string(lang) + ".png";
    s.hot_title = "images/txt_hot_num_" + std::string(lang) + ".png";
    s.cold = cold_numbers(list, code);
    s.hot = hot_numbers(list, code);
    out.push_back(std::move(s));
  }
  return out;
}

int slots_without_image(const std::vector<HotColdSection>& sections) {
  int n = 0;
  for (const HotColdSection& s : sections) {
    for (const auto* box : {&s.cold, &s.hot}) {
      // Empty entries never became slots, so only texts such as "05" or "50" add one here.
      for (const HotColdSlot& slot : *box) n += slot.image.empty();
    }
  }
  return n;
}

}  // namespace lumora::screens
