#pragma once
// The check results overlay's rules: what each game shows on a row and which drawn numbers
// the current picks light. Plain logic over a draw record and the pick state.

#include <array>
#include <string_view>
#include <vector>

#include "core/myapp.h"
#include "core/records.h"

namespace lumora::screens::check_results {

inline constexpr int kRowBalls = 7;  // places on a row; a game may leave some empty
inline constexpr float kMatchedOpacity = 1.0f;
inline constexpr float kUnmatchedOpacity = 0.3f;

// How one checking game is shown and compared.
struct GameView {
  int code = 0;
  std::string_view list_file;
  std::string_view ball_image;      // the main balls
  int main_balls = 0;               // no1..no<main_balls> on the main balls
  bool seventh_red = false;         // no7 on "images/red.png"
  int main_range = 0;               // main-zone picks 1..main_range take part
  int main_compared = 0;            // main picks are compared with no1..no<main_compared>
  bool second_zone = false;         // second-zone picks are compared with no7
};

inline constexpr std::string_view kRedBall = "images/red.png";

// The view of draw_type 1, 2 or 3; nullptr for any other code.
const GameView* game_view(int draw_type);

// One place of a row: the stored text of no<field> and whether it is lit.
struct RowBall {
  int field = 0;  // k of no<k>
  std::string_view text;
  std::string_view image;
  bool matched = false;
};

// The balls of a row for record `r`, left to right, lit from the picks as they are now. The
// texts point into `r`.
std::vector<RowBall> row_balls(const GameView& g, const DrawRecord& r,
                               const std::vector<NumberBall>& main,
                               const std::vector<NumberBall>& second);

// Which of no1..no7 the picks light (index k-1 for no<k>).
std::array<bool, kRowBalls> matches(const GameView& g, const DrawRecord& r,
                                    const std::vector<NumberBall>& main,
                                    const std::vector<NumberBall>& second);

}  // namespace lumora::screens::check_results
