/*
 * Builds the data of one home panel from a game's catalogue entry and its newest record, leaving
 * all drawing to the screen. The catalogue's layout decides between one row with two captions and
 * two rows with four lines, and prize_file_for reads the same entry again when a prize button is
 * pressed.
 */
#include "screens/scr_home_scroll/scr_home_scroll_rules.h"

#include "core/games.h"
#include "core/translations.h"
#include "screens/common/draw_texts.h"
#include "screens/common/game_balls.h"

namespace lumora::screens {

HomePanel home_panel(int game_code, const DrawRecord* newest, std::string_view lang) {
  HomePanel p;
  p.game_code = game_code;
  const GameInfo* g = find_game(game_code);
  if (g == nullptr) return p;
  p.logos.push_back(g->logo);
  if (!g->second_logo.empty()) p.logos.push_back(g->second_logo);

  if (g->layout.two_results) {
    p.rows.push_back(game_balls(*g, newest, 1, g->layout.main_count));
    p.rows.push_back(game_balls(*g, newest, g->layout.main_count + 1, g->layout.count));
    // Number and date are tested apart, so a record lacking one still shows the other. Four lines
    // always result, because the screen places them by index.
    const bool has_no = newest != nullptr && newest->has_draw_no();
    const bool has_date = newest != nullptr && newest->has_draw_date_cn();
    p.lines = {std::string(lookup_text("Draw Number:", lang)),
               has_no ? std::string(newest->draw_no()) : std::string(),
               std::string(lookup_text("Draw Date:", lang)),
               has_date ? std::string(newest->draw_date_cn()) : std::string()};
  } else {
    p.rows.push_back(game_balls(*g, newest, 1, g->layout.count));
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
