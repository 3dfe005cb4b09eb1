#pragma once
// The draw history screen's rules: its five games, what a row of each shows, and the state a
// selection leaves. Plain logic over the draw lists.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/games.h"
#include "core/records.h"
#include "screens/common/draw_row.h"

namespace lumora::screens::draw_history {

// How one game's list is shown here.
struct HistoryGame {
  int code = 0;
  float row_height = 0;
  int upper = 0;  // numbers on a row's upper line; 0: one line
};

inline constexpr float kOneLineRow = 36, kTwoLineRow = 70;

// The catalogue's history games in selector order, left to right; a game that wraps its
// numbers (4星彩 over 3星彩, doublewin's twelve) has two-line rows.
constexpr auto history_games() {
  std::array<HistoryGame, offered_count(Consumer::draw_history)> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const GameInfo& g = *find_game(offered_games<Consumer::draw_history>()[i]);
    out[i] = {g.code, g.layout.wrap > 0 ? kTwoLineRow : kOneLineRow, g.layout.wrap};
  }
  return out;
}
inline constexpr auto kHistoryGames = history_games();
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
