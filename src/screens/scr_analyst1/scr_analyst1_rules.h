#pragma once
// The result analysis screen's rules: its four games with their banner captions, the draw total
// and its parity, what a row shows, and the state a selection leaves. Plain logic over the
// draw lists.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Selector order, left to right; the selector buttons carry the game codes as their ids.
inline constexpr std::array<AnalysisGame, 4> kAnalysisGames = {{
    {1, "威力彩/38樂合彩 (一，四開彩）", 40, 0, true},
    {2, "大樂透/49樂合彩 (二，五開彩）", 40, 0, true},
    {3, "今彩539/39樂合彩 (一至六開彩）", 40, 0, true},
    {4, "4星彩/3星彩", 70, 4, false},
}};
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
