#pragma once
// What the check overlays light: the drawn numbers of a record that the current picks hold.
// Each overlay's table of views (which balls it draws, which fields it compares) is worked
// out from the catalogue: its games, their main-ball picture there, range and layout.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/games.h"
#include "core/myapp.h"
#include "core/records.h"
#include "screens/common/ball.h"

namespace lumora::screens::check_rules {

inline constexpr int kRowBalls = 7;  // places on a row; a game may leave some empty
inline constexpr std::string_view kRedBall = "images/red.png";

// How one overlay shows and compares one game.
struct CheckView {
  int code = 0;
  std::string_view ball_image;  // the main balls; no7 is always on the red ball
  int main_compared = 0;        // main picks are compared with no1..no<main_compared>
  bool second_zone = false;     // second-zone picks are compared with no7
};

// Main picks are compared with every number but a second zone's: 大樂透's special number
// lights as well.
constexpr CheckView view_of(const GameInfo& g, std::string_view ball_image) {
  const bool second = g.pick.second_range > 0;
  return {g.code, ball_image, second ? g.layout.main_count : g.layout.count, second};
}

// The views of the games `C` offers, each with its main-ball picture on that overlay.
template <Consumer C>
constexpr auto views_of(std::string_view GameInfo::*ball_image) {
  std::array<CheckView, offered_count(C)> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const GameInfo& g = *find_game(offered_games<C>()[i]);
    out[i] = view_of(g, g.*ball_image);
  }
  return out;
}

// The view of `code` in an overlay's table, or nullptr.
const CheckView* find_view(std::span<const CheckView> views, int code);

// The two overlays' tables: the check results overlay's checking games, the favourite check
// overlay's favourite games, each with its main-ball picture there.
inline constexpr auto kResultViews = views_of<Consumer::number_checking>(&GameInfo::check_ball);
inline constexpr auto kFavouriteViews =
    views_of<Consumer::favourite>(&GameInfo::favourite_check_ball);

// The view of `code` in the table `Views`, or nullptr: each overlay's game_view.
template <const auto& Views>
const CheckView* view_in(int code) {
  return find_view(Views, code);
}

// Which of no1..no7 the picks light (index k-1 for no<k>). Main picks count only within the
// game's range; a field that is missing or not a whole number lights nothing.
std::array<bool, kRowBalls> matches(const CheckView& v, const DrawRecord& r,
                                    const std::vector<NumberBall>& main,
                                    const std::vector<NumberBall>& second);

// The balls of a row for record `r`, left to right (the game's numbers, no7 on the red ball
// where the game sets it apart or the view asks for it), lit from the picks as they are now.
std::vector<Ball> row_balls(const CheckView& v, const DrawRecord& r,
                            const std::vector<NumberBall>& main,
                            const std::vector<NumberBall>& second);

}  // namespace lumora::screens::check_rules
