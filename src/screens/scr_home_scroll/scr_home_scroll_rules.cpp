#include "screens/scr_home_scroll/scr_home_scroll_rules.h"

#include "core/games.h"
#include "core/translations.h"
#include "screens/common/draw_texts.h"

namespace lumora::screens {

namespace {

BallView ball(const GameInfo& g, const DrawRecord* r, int k) {
  BallView b;
  b.image = (k == g.layout.apart_index) ? g.red_ball_image : g.ball_image;
  b.shown = r != nullptr && r->has_no(k);
  if (b.shown) b.text = std::string(r->no(k));
  return b;
}

std::vector<BallView> row(const GameInfo& g, const DrawRecord* r, int first, int last) {
  std::vector<BallView> out;
  for (int k = first; k <= last; ++k) out.push_back(ball(g, r, k));
  return out;
}

}  // namespace

HomePanel home_panel(int game_code, const DrawRecord* newest, std::string_view lang) {
  HomePanel p;
  p.game_code = game_code;
  const GameInfo* g = find_game(game_code);
  if (g == nullptr) return p;
  p.logos.push_back(g->logo);
  if (!g->second_logo.empty()) p.logos.push_back(g->second_logo);

  if (game_code == 4) {
    p.rows.push_back(row(*g, newest, 1, g->layout.main_count));
    p.rows.push_back(row(*g, newest, g->layout.main_count + 1, g->layout.count));
    const bool has_no = newest != nullptr && newest->has_draw_no();
    const bool has_date = newest != nullptr && newest->has_draw_date_cn();
    p.lines = {std::string(lookup_text("Draw Number:", lang)),
               has_no ? std::string(newest->draw_no()) : std::string(),
               std::string(lookup_text("Draw Date:", lang)),
               has_date ? std::string(newest->draw_date_cn()) : std::string()};
  } else {
    p.rows.push_back(row(*g, newest, 1, g->layout.count));
    DrawCaptions c = draw_captions(newest, lang);
    p.lines = {std::move(c.draw_no), std::move(c.draw_date)};
  }
  if (!g->prize_file.empty()) p.prize_code = game_code;
  return p;
}

std::string_view prize_file_for(int game_code) {
  const GameInfo* g = find_game(game_code);
  return g == nullptr ? std::string_view() : g->prize_file;
}

}  // namespace lumora::screens
