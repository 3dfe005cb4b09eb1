/*
 * Decides which balls a row of the check results has and which of them are lit. game_view finds a
 * game's fixed settings by code, matches compares a draw with the picks, and row_balls joins the
 * two into a list. Slot k - 1 of the lit array belongs to field k of the record.
 */
#include "screens/check_biglotto_draw/check_biglotto_draw_rules.h"

#include <optional>

namespace lumora::screens::check_results {

namespace {

constexpr std::array<GameView, 3> kViews = {{
    {1, "power_ball_list.json", "images/green.png", 6, true, 38, 6, true},
    {2, "big_lotto_list.json", "images/orange.png", 6, true, 49, 7, false},
    {3, "today_lotto_list.json", "images/orange.png", 5, false, 39, 5, false},
}};

// Whether any selected ball with an id in 1..limit equals `value`.
bool picked(const std::vector<NumberBall>& balls, int limit, int value) {
  for (const NumberBall& b : balls) {
    if (b.enabled && b.id >= 1 && b.id <= limit && b.id == value) return true;
  }
  return false;
}

}  // namespace

// The pointer leads into a constant table, so it stays valid for the whole run and the caller must
// not free it.
const GameView* game_view(int draw_type) {
  for (const GameView& g : kViews) {
    if (g.code == draw_type) return &g;
  }
  return nullptr;
}

std::array<bool, kRowBalls> matches(const GameView& g, const DrawRecord& r,
                                    const std::vector<NumberBall>& main,
                                    const std::vector<NumberBall>& second) {
  std::array<bool, kRowBalls> lit{};
  for (int k = 1; k <= g.main_compared && k <= kRowBalls; ++k) {
    // A field without a value leaves its ball dim. The position of a number does not matter, as
    // each one is looked up among all the main picks.
    const std::optional<int> v = r.no_value(k);
    if (v && picked(main, g.main_range, *v)) lit[static_cast<std::size_t>(k - 1)] = true;
  }
  if (g.second_zone) {
    const std::optional<int> v = r.no_value(kRowBalls);
    lit[kRowBalls - 1] = v && picked(second, static_cast<int>(second.size()), *v);
  }
  return lit;
}

std::vector<RowBall> row_balls(const GameView& g, const DrawRecord& r,
                               const std::vector<NumberBall>& main,
                               const std::vector<NumberBall>& second) {
  const std::array<bool, kRowBalls> lit = matches(g, r, main, second);
  std::vector<RowBall> balls;
  const int count = g.main_balls + (g.seventh_red ? 1 : 0);
  // The red ball comes last and reads field kRowBalls, not field k. With 5 main balls and a red
  // one, the sixth ball would skip the fields in between.
  for (int k = 1; k <= count; ++k) {
    const bool red = g.seventh_red && k == count;
    balls.push_back({red ? kRowBalls : k, r.no(red ? kRowBalls : k),
                     red ? kRedBall : g.ball_image,
                     lit[static_cast<std::size_t>((red ? kRowBalls : k) - 1)]});
  }
  return balls;
}

}  // namespace lumora::screens::check_results
