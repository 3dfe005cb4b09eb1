#pragma once
// The check results overlay's views of the checking games (威力彩's second-zone pick compared
// with no7, 大樂透's six picks also lighting its special number).

#include "screens/common/check_rules.h"

namespace lumora::screens::check_results {

using check_rules::CheckView;

inline constexpr auto kViews =
    check_rules::views_of<Consumer::number_checking>(&GameInfo::check_ball);

// The view of a checking game's draw_type; nullptr for any other code.
inline const CheckView* game_view(int draw_type) {
  return check_rules::find_view(kViews, draw_type);
}

}  // namespace lumora::screens::check_results
