#pragma once
// The result analysis screen's rules: its four games with their banner captions, the draw total
// and its parity, what a row shows, and the state a selection leaves. Plain logic over the
// draw lists.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/games.h"
#include "core/records.h"
#include "screens/common/draw_row.h"

namespace lumora::screens::analysis {

struct AnalysisGame {
  int code = 0;
  std::string_view caption;  // on the banner while the game is selected
  float row_height = 0;
  int upper = 0;          // numbers on a row's upper line; 0: one line
  bool analysed = false;  // rows carry the draw total and its parity
};

inline constexpr float kOneLineRow = 40, kTwoLineRow = 70;

// The catalogue's analysis games in selector order, left to right. The number games (those
// with picks) are analysed; a game that wraps its numbers (4星彩 over 3星彩) has two-line rows.
constexpr auto analysis_games() {
  std::array<AnalysisGame, offered_count(Consumer::analysis)> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const GameInfo& g = *find_game(offered_games<Consumer::analysis>()[i]);
    out[i] = {g.code, g.analysis_caption, g.layout.wrap > 0 ? kTwoLineRow : kOneLineRow,
              g.layout.wrap, g.pick.main_range > 0};
  }
  return out;
}
inline constexpr auto kAnalysisGames = analysis_games();
inline constexpr int kGameCount = static_cast<int>(kAnalysisGames.size());

// The game of a code, or nullptr for a code the selector does not offer.
const AnalysisGame* analysis_game(int code);

// The banner caption of a game code; "" for a code the selector does not offer.
std::string_view banner_caption(int code);

// The selector's images, left to right.
std::array<std::string_view, kGameCount> selector_images();

// The sum of no1..no7 (威力彩, 大樂透: the second-zone and special numbers count) or no1..no5
// (今彩539) by numeric value. None for the star games, and for a record with any of those
// numbers missing or not a decimal whole number: such a row shows no total rather than a
// wrong one.
std::optional<long long> draw_total(int code, const DrawRecord& r);

enum class Parity { even, odd };
Parity parity(long long total);
// "images/even_number.png" or "images/odd_number.png".
std::string_view marker_image(Parity p);

struct AnalysisRow {
  DrawRow draw;
  bool analysed = false;   // the Total and Even Number columns stand on the row
  std::string total;       // the draw total; "" when there is none
  std::string_view marker;  // the parity marker image; "" when there is no total
};

// Row `index` of game `code`, read from `list` as it stands now. None when the list has no
// such element (the feed shortened it while the screen was open): the row stays empty.
std::optional<AnalysisRow> analysis_row(int code, const std::vector<DrawRecord>& list, int index);

// What the screen shows with game `code` chosen: its caption on the banner, its button full and
// the others at half opacity, its table the only one shown.
struct Selection {
  int code = 0;
  std::string_view caption;
  std::array<float, kGameCount> button_opacity{};
  std::array<bool, kGameCount> table_visible{};
};
Selection select_game(int code);

}  // namespace lumora::screens::analysis
