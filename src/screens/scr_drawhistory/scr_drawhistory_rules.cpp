/*
 * Joins the catalogue's game data with a stored draw to give row content, and works out logo
 * opacity and list visibility for a chosen game.
 */
#include "screens/scr_drawhistory/scr_drawhistory_rules.h"

#include "screens/common/theme.h"

namespace lumora::screens::draw_history {

std::array<std::string_view, kGameCount> selector_logos() {
  std::array<std::string_view, kGameCount> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const GameInfo* g = find_game(kHistoryGames[i].code);
    // A code without a catalogue entry gives an empty logo, so the later logos keep their places.
    out[i] = g ? g->logo : std::string_view();
  }
  return out;
}

const HistoryGame* history_game(int code) {
  for (const HistoryGame& h : kHistoryGames) {
    if (h.code == code) return &h;
  }
  return nullptr;
}

std::optional<HistoryRow> history_row(int code, const std::vector<DrawRecord>& list, int index) {
  const HistoryGame* h = history_game(code);
  const GameInfo* g = find_game(code);
  const DrawRecord* r = record_at(list, index);
  // One missing piece is enough for no row, and the dereferences below depend on this test.
  if (h == nullptr || g == nullptr || r == nullptr) return std::nullopt;
  HistoryRow row{draw_row(*g, *r, h->upper)};
  // The number that stands apart is the last of a one-line row: "+" goes before its ball.
  const int apart = g->layout.apart_index;
  // The place counts from 1 and plus_before from 0: with apart 7 the "+" stands before index 6,
  // after six balls.
  if (h->upper == 0 && apart > 1 && !g->red_ball_image.empty()) row.plus_before = apart - 1;
  return row;
}

Selection select_game(int code) {
  Selection s;
  s.code = code;
  for (std::size_t i = 0; i < kHistoryGames.size(); ++i) {
    const bool on = kHistoryGames[i].code == code;
    s.logo_opacity[i] = on ? theme::kLitOpacity : theme::kUnselectedGameOpacity;
    s.list_visible[i] = on;
  }
  return s;
}

}  // namespace lumora::screens::draw_history
