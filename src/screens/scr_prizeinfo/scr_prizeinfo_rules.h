#pragma once
// What the prize overlay shows for a game code: the game's logo, its newest draw on the balls,
// and one line per prize tier.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/myapp.h"
#include "core/records.h"
#include "screens/common/ball.h"

namespace lumora::screens {

struct PrizeDraw {
  std::string_view logo;  // "" for a code the overlay does not serve
  // Code 7: two rows of six doublewin balls, no1..no6 over no7..no12. Any other code: one row
  // of six orange balls and the red 7th; code 3 leaves balls 6 and 7 out (shown false, no text).
  std::vector<std::vector<Ball>> rows;
  std::string draw_no_caption;    // "Draw Number:" + draw_no
  std::string draw_date_caption;  // "Draw Date:" + draw_date_cn; "" when the record has none
};

// The list element 1 of which the overlay shows for `draw_type`: 1 power_ball_list,
// 2 big_lotto_list, 3 today_lotto_list, 7 doublewin_result; any other code an empty list.
const DrawList& prize_draw_list(const MyApp& app, int draw_type);

// The overlay's draw part for `draw_type` from the newest record (nullptr: an empty list, which
// shows the balls bare and no captions). A ball whose number the record lacks is left out.
PrizeDraw prize_draw(int draw_type, const DrawRecord* newest, std::string_view lang);

// One prize line: tier, prize per unit, winning units, each as received.
std::array<std::string, 3> prize_line(const PrizeRecord& r);

// Rows of the prize table stand this far apart, the first this far under the column titles.
inline constexpr float kPrizeLineStep = 25;

}  // namespace lumora::screens
