/*
 * Builds balls field by field; a missing number still yields a ball, so the places in a row stay
 * fixed.
 */
#include "screens/common/game_balls.h"

#include <string>

namespace lumora::screens {

Ball record_ball(const DrawRecord* r, int k, std::string_view image) {
  Ball b;
  b.image = image;
  b.field = k;
  b.shown = r != nullptr && r->has_no(k);
  if (b.shown) b.text = std::string(r->no(k));
  return b;
}

std::vector<Ball> game_balls(const GameInfo& g, const DrawRecord* r, int first, int last) {
  std::vector<Ball> out;
  for (int k = first; k <= last; ++k) {
    // Without a red ball image the number set apart stays on the game's ordinary ball.
    const bool apart = k == g.layout.apart_index && !g.red_ball_image.empty();
    out.push_back(record_ball(r, k, apart ? g.red_ball_image : g.ball_image));
  }
  return out;
}

}  // namespace lumora::screens
