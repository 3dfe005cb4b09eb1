#pragma once
// The check results overlay's views of the checking games (check_rules.h).

#include "screens/common/check_rules.h"

namespace lumora::screens::check_results {

using check_rules::CheckView;

// The view of a checking game's draw_type; nullptr for any other code.
inline constexpr auto game_view = &check_rules::view_in<check_rules::kResultViews>;

}  // namespace lumora::screens::check_results
