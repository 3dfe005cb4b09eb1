#pragma once
// The favourite check overlay's views of the four favourite games: the matching is the check
// results overlay's (check_rules.h); only what this overlay shows differently is here.

#include <array>

#include "screens/common/check_rules.h"

namespace lumora::screens::check_fav {

using check_rules::CheckView;

// Green main balls but for 今彩539's yellow. 威力彩's second-zone pick is compared with no7;
// 大樂透's and 大福彩's main picks with all seven numbers, the seventh on a red ball (the
// catalogue sets no number of 大福彩 apart; this overlay draws it red like the others).
inline constexpr std::array<CheckView, 4> kViews = {{
    {1, "images/green.png", 6, true},
    {2, "images/green.png", 7, false},
    {3, "images/yellow.png", 5, false},
    {6, "images/green.png", 7, false, true},
}};

// The view of draw_type 1, 2, 3 or 6; nullptr for any other code.
inline const CheckView* game_view(int draw_type) {
  return check_rules::find_view(kViews, draw_type);
}

}  // namespace lumora::screens::check_fav
