#include "screens/scr_prizeinfo/scr_prizeinfo_rules.h"

#include "core/games.h"
#include "screens/common/draw_texts.h"
#include "screens/common/game_balls.h"

namespace lumora::screens {

namespace {

constexpr std::string_view kOrange = "images/orange.png";
constexpr std::string_view kRed = "images/red.png";
constexpr std::string_view kDoublewin = "images/doublewin_circle.png";

// The overlay shows every game but doublewin on orange balls; 今彩539 leaves places 6 and 7.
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
  const GameInfo* game = find_game(draw_type);
  if (game != nullptr && accepts(Consumer::prize, draw_type)) d.logo = game->logo;
  if (draw_type == 7) {
    for (int first : {1, 7}) {
      std::vector<Ball> row;
      for (int k = first; k < first + 6; ++k) row.push_back(ball(kDoublewin, newest, k, true));
      d.rows.push_back(std::move(row));
    }
  } else {
    std::vector<Ball> row;
    for (int k = 1; k <= 7; ++k) {
      const bool slot_shown = !(draw_type == 3 && k >= 6);
      row.push_back(ball(k == 7 ? kRed : kOrange, newest, k, slot_shown));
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
