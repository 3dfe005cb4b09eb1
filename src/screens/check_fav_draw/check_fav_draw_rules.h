#pragma once
// The favourite check overlay's views of the favourite games: the matching is the check
// results overlay's (check_rules.h); only the main balls' pictures differ.

#include "screens/common/check_rules.h"

namespace lumora::screens::check_fav {

using check_rules::CheckView;

inline constexpr auto kViews =
    check_rules::views_of<Consumer::favourite>(&GameInfo::favourite_check_ball);

// The view of a favourite game's draw_type; nullptr for any other code.
inline const CheckView* game_view(int draw_type) {
  return check_rules::find_view(kViews, draw_type);
}

}  // namespace lumora::screens::check_fav
