/*
 * Lays out the result analysis page and fills its table rows on request. build creates the tables,
 * the banner and the selector; a choice in the selector reaches show_game, which changes the
 * caption and the visible table. Rows come separately through build_row, which gets its content
 * from analysis_row and only places it. Positions in the root count from the content column, while
 * those in a row count from the screen's left edge, so rows add ox.
 */
#include "screens/scr_analyst1/scr_analyst1.h"

#include <optional>
#include <string>

#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/widgets/game_selector/game_selector.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_row_view.h"
#include "screens/common/field_text.h"
#include "screens/common/layout.h"
#include "screens/common/page.h"
#include "screens/common/theme.h"

namespace lumora::screens {

namespace {

namespace an = analysis;

constexpr float kLogoW = 70, kLogoH = 28;  // a 100 × 40 logo in a quarter of the bar
constexpr float kBannerH = 30;             // "button/banner_black.png"
constexpr float kBannerTextSize = 14;
constexpr float kSide = 4;
constexpr float kBoxW = 72;
// The balls start after the side margin, the draw box and a gap of 4: 4 + 72 + 4 = 80 from the
// column's left edge.
constexpr float kBallsLeft = kSide + kBoxW + 4;
constexpr BallRowStyle kOneLine{23, 24, 0};
constexpr BallRowStyle kTwoLines{28, 31, 0};
// The centres of the Total and Even Number columns, the same on every row of games 1 to 3.
constexpr float kTotalX = 267, kParityX = 299;
constexpr float kLabelSize = 10, kTotalSize = 13, kMarkerSize = 18;
// A total stops short of the marker beside it.
constexpr float kTotalRoom = 2 * (kParityX - kTotalX) - kMarkerSize;

}  // namespace

ScrAnalyst1::ScrAnalyst1(ScreenContext& ctx) : ctx_(ctx) {}

void ScrAnalyst1::build(const platform::SceneParams&) {
  platform::Group& r = root();
  const float W = ctx_.W(), ox = ctx_.ox();
  const float cw = layout::content_width(ctx_);
  const float header = layout::header_top(ctx_);
  add_page(r, ctx_);

  // The tables under the banner, across the screen; each row keeps to the content column.
  // Row counts are fixed now, from the lists as they stand at this entry.
  const float banner_y = header + kSelectorBarHeight / 2 + kBannerH / 2;
  // The tables start at the banner's lower edge. The row callback captures this and is used after
  // build returns, so the scene must live as long as its tables.
  tables_ = add_game_tables<an::AnalysisGame>(
      r, ctx_, an::kAnalysisGames, banner_y + kBannerH / 2, "table_",
      [this](platform::Group& row, const an::AnalysisGame& g, const std::vector<DrawRecord>& list,
             int index) { build_row(row, g, list, index); });

  auto& banner = r.add<platform::Image>("button/banner_black.png", W, kBannerH);
  // W / 2 - ox is the screen's middle in column coordinates; the banner spans the screen, while
  // its caption is centred on the column.
  banner.set_position(W / 2 - ox, banner_y);
  caption_ = &r.add<platform::Text>("", ctx_.myapp.fontBold, kBannerTextSize,
                                    theme::kBannerText, platform::TextAlign::center);
  caption_->set_position(cw / 2, banner_y);
  caption_->name = "banner_caption";
  // 威力彩 on every entry.
  selector_ = &add_table_selector(r, ctx_, an::kAnalysisGames, an::selector_images(), header,
                                  {kLogoW, kLogoH}, [this](int index) { show_game(index); });
}

void ScrAnalyst1::build_row(platform::Group& row, const an::AnalysisGame& g,
                            const std::vector<DrawRecord>& list, int index) const {
  const std::optional<an::AnalysisRow> content = an::analysis_row(g.code, list, index);
  if (!content) return;  // past the end of a list that has since become shorter
  const std::string name = game_row_name(g.code, index);
  const std::string& font = ctx_.myapp.font;
  const std::string& bold = ctx_.myapp.fontBold;
  const DrawRow& d = content->draw;
  row.name = name;
  const float ox = ctx_.ox();

  // A draw with one line gets the box and balls centred on the row's height: in a row of 40 the
  // balls sit at 20 and the box runs from 3 to 37.
  if (d.lines.size() == 1) {
    const float cy = g.row_height / 2;
    add_draw_box(row, d, {ox + kSide, 3, kBoxW, g.row_height - 6}, font, 11, 9);
    add_ball_row(row, d.lines.front(), ox + kBallsLeft, cy, kOneLine, bold, name + "_");
  } else {
    add_two_line_row(row, d, ox + kSide, kTwoLines, font, bold, name + "_");
  }

  if (content->analysed) {
    const auto label = [&](std::string_view id, float x) {
      auto& t = row.add<platform::Text>(std::string(ctx_.text(id)), font, kLabelSize,
                                        theme::kLabel, platform::TextAlign::center);
      t.set_position(ox + x, 10);
    };
    // The labels depend only on the game being analysed, so they stay on a row whose total could
    // not be worked out; the number and marker are then left out together.
    label("Total", kTotalX);
    label("Even Number", kParityX);
    if (!content->total.empty()) {
      // kTotalRoom is 2 × (299 - 267) - 18 = 46, so the widest total runs from 244 to 290, just
      // where the marker centred on 299 begins.
      auto& total = add_field_text(row, content->total, bold, kTotalSize, theme::kValue,
                                   platform::TextAlign::center, kTotalRoom);
      total.set_position(ox + kTotalX, 28);
      total.name = name + "_total";
      auto& marker = row.add<platform::Image>(std::string(content->marker), kMarkerSize,
                                              kMarkerSize);
      marker.set_position(ox + kParityX, 28);
      marker.name = name + "_parity";
    }
  }
  add_row_divider(row);
}

void ScrAnalyst1::show_game(int index) {
  // index is a position in kAnalysisGames, not a game code, and must be within the array.
  const an::Selection s = an::select_game(an::kAnalysisGames[static_cast<std::size_t>(index)].code);
  caption_->set_text(std::string(s.caption));
  show_tables(tables_, s.table_visible);
}

std::unique_ptr<platform::Scene> make_scr_analyst1(ScreenContext& ctx) {
  return std::make_unique<ScrAnalyst1>(ctx);
}

}  // namespace lumora::screens
