#pragma once
// What the check overlays light: the drawn numbers of a record that the current picks hold.
// Each overlay has its own table of views (which balls it draws, which fields it compares);
// the game facts (list file, range, layout) come from the catalogue.

#include <array>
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
  std::string_view ball_image;  // the main balls; no7 of a game with a second zone or special
                                // number is on the catalogue's red ball
  int main_compared = 0;        // main picks are compared with no1..no<main_compared>
  bool second_zone = false;     // second-zone picks are compared with no7
  bool seventh_red = false;     // no7 on the red ball even where the catalogue sets none apart
};

// The view of `code` in an overlay's table, or nullptr.
const CheckView* find_view(std::span<const CheckView> views, int code);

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
