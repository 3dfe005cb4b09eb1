#pragma once
// The check results overlay's views of the three checking games.

#include <array>

#include "screens/common/check_rules.h"

namespace lumora::screens::check_results {

using check_rules::CheckView;

// 威力彩's second-zone pick is compared with no7; 大樂透's six picks also light its special
// number; every main ball but 威力彩's is orange here.
inline constexpr std::array<CheckView, 3> kViews = {{
    {1, "images/green.png", 6, true},
    {2, "images/orange.png", 7, false},
    {3, "images/orange.png", 5, false},
}};

// The view of draw_type 1, 2 or 3; nullptr for any other code.
inline const CheckView* game_view(int draw_type) {
  return check_rules::find_view(kViews, draw_type);
}

}  // namespace lumora::screens::check_results
