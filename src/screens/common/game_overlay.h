#pragma once
// Opening an overlay for one game, and reading which game it was opened for: the one key
// ("draw_type") every game overlay is opened with.

#include <optional>
#include <string_view>

#include "platform/scene/scene_params.h"
#include "screens/common/screen_context.h"

namespace lumora::screens {

inline constexpr std::string_view kGameParam = "draw_type";

// Opens the overlay `scene` over the screen with the game `code` as its parameter and the
// overlay cross-fade; a modal one takes every touch of the screen under it.
void open_game_overlay(ScreenContext& ctx, std::string_view scene, int code, bool modal);

// The game code an overlay was opened with. A missing parameter, or one that is not an
// integer, gives nothing and one log line naming `overlay`: the overlay then shows no game.
std::optional<int> game_code(const platform::SceneParams& params, std::string_view overlay);

}  // namespace lumora::screens
