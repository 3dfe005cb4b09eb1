#pragma once
// What the hot and cold numbers page shows: for four games, the ten most drawn numbers (hot box)
// and the ten least drawn (cold box), each with its count, taken from the stored order of the
// hot and cold list without sorting it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/games.h"
#include "core/records.h"

namespace lumora::screens {

// A box has this many slots in a row, slot 1 on the left.
inline constexpr int kHotColdSlots = 10;

// One filled slot of a box.
struct HotColdSlot {
  int slot = 0;         // 1..kHotColdSlots
  std::string numbers;  // as received
  std::string total;    // as received; written on the count badge
  // "images/num1to49/<numbers>.png", or "" when `numbers` names no number image: such a slot
  // is shown empty, and the text never reaches the image loader.
  std::string image;

  friend bool operator==(const HotColdSlot&, const HotColdSlot&) = default;
};

// The number image that `numbers` names: only a plain decimal 1..49 without a leading zero
// ("7", "49"). Anything else ("0", "05", "50", "-1", "../x", "1e3", "") names none. The text comes
// from the results server, so it must not choose an arbitrary path.
std::optional<std::string> number_image(std::string_view numbers);

// The hot box of `game_code` (1, 2, 3 or 6): up to 10 slots from the front of the game's
// records. 今彩539 (3) skips the "0" entries and fills slots 1, 2, 3, … without a gap; the
// others give the k-th record slot k, a "0" leaving its slot empty.
std::vector<HotColdSlot> hot_numbers(const std::vector<HotColdRecord>& list, int game_code);

// The cold box of `game_code`: the game's last 12 records (11 for 今彩539), from the last one
// backwards; "0" entries skipped, the others fill slots 1, 2, 3, … up to 10.
std::vector<HotColdSlot> cold_numbers(const std::vector<HotColdRecord>& list, int game_code);

// One section of the page, top to bottom: logo, cold title, cold box, hot title, hot box.
struct HotColdSection {
  int game_code = 0;
  std::string_view logo;
  std::string cold_title;  // "images/txt_cold_num_<lang>.png"
  std::string hot_title;   // "images/txt_hot_num_<lang>.png"
  std::vector<HotColdSlot> cold;
  std::vector<HotColdSlot> hot;
};

// The games of the page, in section order (the catalogue's: 大樂透, 威力彩, 大福彩, 今彩539).
inline constexpr auto kHotColdSectionGames = offered_games<Consumer::hot_cold>();

// Every section of the page from the list, for the language code `lang`.
std::vector<HotColdSection> hot_cold_sections(const std::vector<HotColdRecord>& list,
                                              std::string_view lang);

// How many slots of `sections` hold a number that names no number image; the page logs one
// line for the list when there are any.
int slots_without_image(const std::vector<HotColdSection>& sections);

}  // namespace lumora::screens
