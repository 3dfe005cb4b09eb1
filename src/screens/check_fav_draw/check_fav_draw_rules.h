#pragma once
// The favourite check overlay's views of the favourite games: the matching is the check
// results overlay's (check_rules.h); only the main balls' pictures differ.

#include "screens/common/check_rules.h"

namespace lumora::screens::check_fav {

using check_rules::CheckView;

// The view of a favourite game's draw_type; nullptr for any other code.
inline constexpr auto game_view = &check_rules::view_in<check_rules::kFavouriteViews>;

}  // namespace lumora::screens::check_fav
