/*
 * Works out the balls of one draw row for the check overlays: which fields are shown, with which
 * picture, and whether a pick matches. The view supplies what differs between overlays, while the
 * pick range, ball count and red ball come from the game found by the view's code. row_balls takes
 * its flags from matches, flag k - 1 going with field k, and nothing is kept between calls.
 */
#include "screens/common/check_rules.h"

#include <algorithm>
#include <optional>

#include "screens/common/game_balls.h"

namespace lumora::screens::check_rules {

namespace {

// Whether any selected ball with an id in 1..limit equals `value`.
bool picked(const std::vector<NumberBall>& balls, int limit, int value) {
  for (const NumberBall& b : balls) {
    // The limit stops selected balls beyond the game's range from counting: with limit 38, a
    // selected 45 lights nothing.
    if (b.enabled && b.id >= 1 && b.id <= limit && b.id == value) return true;
  }
  return false;
}

}  // namespace

const CheckView* find_view(std::span<const CheckView> views, int code) {
  for (const CheckView& v : views) {
    if (v.code == code) return &v;
  }
  return nullptr;
}

std::array<bool, kRowBalls> matches(const CheckView& v, const DrawRecord& r,
                                    const std::vector<NumberBall>& main,
                                    const std::vector<NumberBall>& second) {
  std::array<bool, kRowBalls> lit{};
  const GameInfo* g = find_game(v.code);
  if (g == nullptr) return lit;
  for (int k = 1; k <= v.main_compared && k <= kRowBalls; ++k) {
    const std::optional<int> n = r.no_value(k);
    if (n && picked(main, g->pick.main_range, *n)) lit[static_cast<std::size_t>(k - 1)] = true;
  }
  if (v.second_zone) {
    const std::optional<int> n = r.no_value(kRowBalls);
    // Assigned, not merged, so in a game with a second zone the last ball is lit by the second
    // picks alone, whatever the loop above found.
    lit[kRowBalls - 1] = n && picked(second, static_cast<int>(second.size()), *n);
  }
  return lit;
}

std::vector<Ball> row_balls(const CheckView& v, const DrawRecord& r,
                            const std::vector<NumberBall>& main,
                            const std::vector<NumberBall>& second) {
  const GameInfo* g = find_game(v.code);
  if (g == nullptr) return {};
  const std::array<bool, kRowBalls> lit = matches(v, r, main, second);
  // The cap keeps k - 1 inside the lit array even if a layout has more numbers than a row holds.
  const int count = std::min(g->layout.count, kRowBalls);
  std::vector<Ball> balls;
  for (int k = 1; k <= count; ++k) {
    const bool apart = k == g->layout.apart_index && !g->red_ball_image.empty();
    // 大福彩 sets no number apart, yet its seventh is drawn red like the others'.
    const bool red = apart || k == kRowBalls;
    Ball b = record_ball(&r, k, red ? kRedBall : v.ball_image);
    b.shown = true;  // a missing number keeps an empty ball in its place
    b.lit = lit[static_cast<std::size_t>(k - 1)];
    balls.push_back(std::move(b));
  }
  return balls;
}

}  // namespace lumora::screens::check_rules
