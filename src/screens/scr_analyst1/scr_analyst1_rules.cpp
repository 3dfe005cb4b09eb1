/*
 * Works out what the analysis screen shows from a game code and a draw list, keeping no state.
 * analysis_row combines the screen's game entry, the catalogue's entry and the record, then adds
 * the total and the marker its parity selects. select_game derives the caption, button opacities
 * and table flags from the code alone.
 */
#include "screens/scr_analyst1/scr_analyst1_rules.h"

#include "core/games.h"
#include "screens/common/theme.h"

namespace lumora::screens::analysis {

const AnalysisGame* analysis_game(int code) {
  for (const AnalysisGame& g : kAnalysisGames) {
    // Points into kAnalysisGames, which lasts for the whole run, so the result stays valid.
    if (g.code == code) return &g;
  }
  return nullptr;
}

std::string_view banner_caption(int code) {
  const AnalysisGame* g = analysis_game(code);
  return g ? g->caption : std::string_view();
}

std::array<std::string_view, kGameCount> selector_images() {
  std::array<std::string_view, kGameCount> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const GameInfo* g = find_game(kAnalysisGames[i].code);
    out[i] = g ? g->logo : std::string_view();
  }
  return out;
}

std::optional<long long> draw_total(int code, const DrawRecord& r) {
  const AnalysisGame* a = analysis_game(code);
  const GameInfo* g = find_game(code);
  if (a == nullptr || g == nullptr || !a->analysed) return std::nullopt;
  long long total = 0;
  for (int k = 1; k <= g->layout.count; ++k) {
    // Numbers count from 1. With a count of 5, the values 4, 11, 20, 27 and 39 give 101, an odd
    // total; one unreadable value drops the whole total.
    const std::optional<int> v = r.no_value(k);
    if (!v) return std::nullopt;
    total += *v;
  }
  return total;
}

Parity parity(long long total) { return total % 2 == 0 ? Parity::even : Parity::odd; }

std::string_view marker_image(Parity p) {
  return p == Parity::even ? "images/even_number.png" : "images/odd_number.png";
}

std::optional<AnalysisRow> analysis_row(int code, const std::vector<DrawRecord>& list, int index) {
  const AnalysisGame* a = analysis_game(code);
  const GameInfo* g = find_game(code);
  const DrawRecord* r = record_at(list, index);
  if (a == nullptr || g == nullptr || r == nullptr) return std::nullopt;
  AnalysisRow row{draw_row(*g, *r, a->upper), a->analysed, {}, {}};
  // Total and marker are set together or both stay empty, so a caller needs to test only one.
  if (const std::optional<long long> total = draw_total(code, *r)) {
    row.total = std::to_string(*total);
    row.marker = marker_image(parity(*total));
  }
  return row;
}

Selection select_game(int code) {
  Selection s;
  s.code = code;
  s.caption = banner_caption(code);
  for (std::size_t i = 0; i < kAnalysisGames.size(); ++i) {
    // A code outside the list matches nothing: no table is visible and every button is dimmed.
    const bool on = kAnalysisGames[i].code == code;
    s.button_opacity[i] = on ? theme::kLitOpacity : theme::kUnselectedGameOpacity;
    s.table_visible[i] = on;
  }
  return s;
}

}  // namespace lumora::screens::analysis
