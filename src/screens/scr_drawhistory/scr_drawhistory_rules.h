#pragma once
// The draw history screen's rules: its five games, what a row of each shows, and the state a
// selection leaves. Plain logic over the draw lists.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "screens/common/draw_row.h"

namespace lumora::screens::draw_history {

// How one game's list is shown here.
struct HistoryGame {
  int code = 0;
  float row_height = 0;
  int upper = 0;  // numbers on a row's upper line; 0: one line
};

// Selector order, left to right.
inline constexpr std::array<HistoryGame, 5> kHistoryGames = {{
    {1, 36, 0},
    {2, 36, 0},
    {3, 36, 0},
    {4, 70, 4},  // 4星彩 over 3星彩
    {7, 70, 6},
}};
inline constexpr int kGameCount = static_cast<int>(kHistoryGames.size());

// The selector's logos, left to right.
std::array<std::string_view, kGameCount> selector_logos();

struct HistoryRow {
  DrawRow draw;
  // Index into draw.lines[0] of the ball that a "+" stands before (the red ball); -1: none.
  int plus_before = -1;
};

// The game of a code, or nullptr for a code the selector does not offer.
const HistoryGame* history_game(int code);

// Row `index` of game `code`, read from `list` as it stands now.
// None when the list has no such element: the feed replaced it with a shorter one while the
// screen was open, and the row stays empty.
std::optional<HistoryRow> history_row(int code, const std::vector<DrawRecord>& list, int index);

// What the screen shows with game `code` chosen: its logo full and the others at half
// opacity, its list the only one shown (both indexed in selector order).
struct Selection {
  int code = 0;
  std::array<float, kGameCount> logo_opacity{};
  std::array<bool, kGameCount> list_visible{};
};
Selection select_game(int code);

}  // namespace lumora::screens::draw_history
