#pragma once
// What the latest results screen shows: one panel per game from the newest record of its list.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/games.h"
#include "core/records.h"
#include "screens/common/ball.h"

namespace lumora::screens {

// The games of the panels, top to bottom (the catalogue's: doublewin, 大樂透, 威力彩,
// 4星彩/3星彩, 今彩539).
inline constexpr auto kHomePanelGames = offered_games<Consumer::home_panel>();

struct HomePanel {
  int game_code = 0;
  // Top to bottom: the game's logo, then (where it has one) the second logo under it.
  std::vector<std::string_view> logos;
  // One row of balls, or for a record of two results (4星彩/3星彩) two: no1..no4 beside the
  // first logo, no5..no7 beside the second.
  std::vector<std::vector<Ball>> rows;
  // One game's panel: the number caption and under it the date caption. Two results:
  // four lines, the "Draw Number:" label, draw_no, the "Draw Date:" label, draw_date_cn; the
  // labels always stand, a missing value leaves its line empty.
  std::vector<std::string> lines;
  int prize_code = 0;  // the game code the prize button carries; 0: the panel has none
};

// The panel of `game_code` from the newest record of its list (nullptr: an empty list, which
// shows the logos and labels only). A number the record lacks leaves its ball out.
HomePanel home_panel(int game_code, const DrawRecord* newest, std::string_view lang);

// The prize file a prize button of `game_code` reads before opening the prize table; "" for a
// game without one.
std::string_view prize_file_for(int game_code);

}  // namespace lumora::screens
