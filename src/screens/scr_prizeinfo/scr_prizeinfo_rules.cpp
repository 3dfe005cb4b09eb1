#include "screens/scr_prizeinfo/scr_prizeinfo_rules.h"

#include "core/games.h"
#include "screens/common/draw_texts.h"
#include "screens/common/game_balls.h"

namespace lumora::screens {

namespace {

constexpr std::string_view kOrange = "images/orange.png";
constexpr std::string_view kRed = "images/red.png";
constexpr int kRowPlaces = 7;

// The overlay shows a game that wraps its numbers (doublewin) on its own balls, a line per
// wrap; every other game on seven orange places with the red 7th, leaving the places past its
// numbers (今彩539's 6 and 7).
Ball ball(std::string_view image, const DrawRecord* r, int k, bool slot_shown) {
  return record_ball(slot_shown ? r : nullptr, k, image);
}

}  // namespace

const DrawList& prize_draw_list(const MyApp& app, int draw_type) {
  static const DrawList none = empty_draw_list();
  if (!accepts(Consumer::prize, draw_type)) return none;
  return app.draw_list(draw_type);
}

PrizeDraw prize_draw(int draw_type, const DrawRecord* newest, std::string_view lang) {
  PrizeDraw d;
  // A code the overlay does not serve gets the bare row of seven places and no logo.
  const GameInfo* game = accepts(Consumer::prize, draw_type) ? find_game(draw_type) : nullptr;
  if (game != nullptr) d.logo = game->logo;
  const int wrap = game != nullptr ? game->layout.wrap : 0;
  if (wrap > 0) {
    for (int first = 1; first <= game->layout.count; first += wrap) {
      std::vector<Ball> row;
      for (int k = first; k < first + wrap && k <= game->layout.count; ++k) {
        row.push_back(ball(game->ball_image, newest, k, true));
      }
      d.rows.push_back(std::move(row));
    }
  } else {
    const int count = game != nullptr ? game->layout.count : kRowPlaces;
    std::vector<Ball> row;
    for (int k = 1; k <= kRowPlaces; ++k) {
      const bool slot_shown = k <= count;
      row.push_back(ball(k == kRowPlaces ? kRed : kOrange, newest, k, slot_shown));
    }
    d.rows.push_back(std::move(row));
  }
  DrawCaptions c = draw_captions(newest, lang);
  d.draw_no_caption = std::move(c.draw_no);
  d.draw_date_caption = std::move(c.draw_date);
  return d;
}

std::array<std::string, 3> prize_line(const PrizeRecord& r) {
  return {r.prize, r.prize_amount, r.prize_unit};
}

}  // namespace lumora::screens
