#include "screens/scr_drawhistory/scr_drawhistory.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display/text.h"
#include "platform/widgets/game_selector/game_selector.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_row_view.h"
#include "screens/common/layout.h"
#include "screens/common/page.h"
#include "screens/common/theme.h"

namespace lumora::screens {

namespace {

namespace dh = draw_history;

constexpr layout::LogoSize kLogo = layout::kSmallLogo;  // a logo in a fifth of the bar
constexpr float kSide = 4;                    // left of the box or the line logos
constexpr float kBallsGap = 6;  // between the box and the first ball
constexpr float kPlusW = 16;    // the "+" between the sixth ball and the red one

// One-line rows (36 high) and two-line rows (70 high).
constexpr BallRowStyle kOneLine{26, 28, 0};
constexpr BallRowStyle kTwoLines{28, 31, 0};

}  // namespace

ScrDrawHistory::ScrDrawHistory(ScreenContext& ctx) : ctx_(ctx) {}

void ScrDrawHistory::build(const platform::SceneParams&) {
  platform::Group& r = root();
  const float header = layout::header_top(ctx_);
  add_page(r, ctx_);

  // The lists span the screen under the bar; each row keeps its contents in the content
  // column. Every list counts its rows now, from its list as it stands at this entry.
  lists_ = add_game_tables<dh::HistoryGame>(
      r, ctx_, dh::kHistoryGames, header + kSelectorBarHeight / 2, "list_",
      [this](platform::Group& row, const dh::HistoryGame& g, const std::vector<DrawRecord>& list,
             int index) { build_row(row, g, list, index); });
  // 威力彩 on every entry.
  selector_ = &add_table_selector(r, ctx_, dh::kHistoryGames, dh::selector_logos(), header, kLogo,
                                  [this](int index) { show_game(index); });
}

void ScrDrawHistory::show_game(int index) {
  const dh::Selection s = dh::select_game(dh::kHistoryGames[static_cast<std::size_t>(index)].code);
  show_tables(lists_, s.list_visible);
}

void ScrDrawHistory::build_row(platform::Group& row, const dh::HistoryGame& g,
                               const std::vector<DrawRecord>& list, int index) const {
  const std::optional<dh::HistoryRow> content = dh::history_row(g.code, list, index);
  if (!content) return;  // past the end of a list that has since become shorter
  const DrawRow& d = content->draw;
  const std::string& bold = ctx_.myapp.fontBold;
  row.name = game_row_name(g.code, index);
  const std::string prefix = row.name + "_";
  const float left = ctx_.ox() + kSide;

  if (d.lines.size() == 1) {
    const float cy = g.row_height / 2;
    add_draw_box(row, d, {left, 3, kDrawBoxW, g.row_height - 6}, ctx_.myapp.font, 12, 10);
    const std::vector<Ball>& line = d.lines.front();
    const auto split = content->plus_before < 0 ? line.size()
                                                : static_cast<std::size_t>(content->plus_before);
    const float x = left + kDrawBoxW + kBallsGap;
    add_ball_row(row, std::span(line).first(split), x, cy, kOneLine, bold, prefix);
    if (split > 0 && split < line.size()) {
      const float plus_x = x + static_cast<float>(split - 1) * kOneLine.step + kOneLine.size;
      auto& plus = row.add<platform::Text>("+", bold, 16, theme::kCaption,
                                           platform::TextAlign::center);
      plus.set_position(plus_x + kPlusW / 2, cy);
      add_ball_row(row, std::span(line).subspan(split), plus_x + kPlusW, cy, kOneLine, bold,
                   prefix);
    }
  } else {
    add_two_line_row(row, d, left, kTwoLines, ctx_.myapp.font, bold, prefix);
  }
  add_row_divider(row);
}

std::unique_ptr<platform::Scene> make_scr_drawhistory(ScreenContext& ctx) {
  return std::make_unique<ScrDrawHistory>(ctx);
}

}  // namespace lumora::screens
