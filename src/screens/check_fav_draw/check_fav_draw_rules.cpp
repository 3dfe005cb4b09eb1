#include "screens/check_fav_draw/check_fav_draw_rules.h"

namespace lumora::screens::check_fav {

namespace {
constexpr int kDaifullchoi = 6;
constexpr std::string_view kSeventhBall = "images/red.png";
}  // namespace

std::vector<Ball> row_balls(const CheckView& v, const DrawRecord& r,
                            const std::vector<NumberBall>& main,
                            const std::vector<NumberBall>& second) {
  std::vector<Ball> balls = check_rules::row_balls(v, r, main, second);
  // The catalogue sets no number of 大福彩 apart; this overlay draws its seventh red all the
  // same, as it does for the other seven-number rows.
  if (v.code == kDaifullchoi && balls.size() == check_rules::kRowBalls) {
    balls.back().image = kSeventhBall;
  }
  return balls;
}

}  // namespace lumora::screens::check_fav
