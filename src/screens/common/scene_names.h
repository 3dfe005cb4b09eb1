/*
 * Gives each scene name as a constant spelt exactly like its text, so a mistyped name stops the
 * build instead of failing a lookup at run time. The views point at string literals, valid for the
 * whole run, and suit the `scene` argument of open_game_overlay.
 */
#pragma once
// The names by which the scene manager finds every screen and overlay.

#include <string_view>

namespace lumora::screens::names {
inline constexpr std::string_view scene_play = "scene_play";
inline constexpr std::string_view scr_home_scroll = "scr_home_scroll";
inline constexpr std::string_view scr_prizeinfo = "scr_prizeinfo";
inline constexpr std::string_view scr_drawhistory = "scr_drawhistory";
inline constexpr std::string_view scr_checking_draw = "scr_checking_draw";
inline constexpr std::string_view check_biglotto_draw = "check_biglotto_draw";
inline constexpr std::string_view scr_analyst1 = "scr_analyst1";
inline constexpr std::string_view scr_favourite = "scr_favourite";
inline constexpr std::string_view check_fav_draw = "check_fav_draw";
inline constexpr std::string_view scr_hot_number = "scr_hot_number";
}  // namespace lumora::screens::names
