#include "screens/scr_prizeinfo/scr_prizeinfo.h"

#include <algorithm>
#include <string>

#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_texts.h"
#include "screens/common/field_text.h"
#include "screens/common/game_overlay.h"
#include "screens/common/layout.h"
#include "screens/common/page.h"
#include "screens/common/theme.h"
#include "screens/scr_prizeinfo/scr_prizeinfo_rules.h"

namespace lumora::screens {

namespace {

using platform::Color;

constexpr float kBall = layout::kBallSize, kBallStep = 36;
constexpr float kRowStep = 36;
constexpr float kTitlesH = 28;
constexpr Color kCaption = theme::kCaption;
constexpr Color kTitle = theme::kTitleText;

// The three columns of the table, as centres across a width, and the share of the width each
// column's text may take.
constexpr float kColumns[3] = {0.2f, 0.52f, 0.82f};
constexpr float kColumnShare = 0.29f;

// Centred on x, y; a text wider than `width` is cut short to it.
platform::Text& add_centred(platform::Group& g, const std::string& text, const std::string& font,
                            float size, Color colour, float x, float y, float width) {
  auto& t = add_field_text(g, text, font, size, colour, platform::TextAlign::center, width);
  t.set_position(x, y);
  return t;
}

}  // namespace

ScrPrizeinfo::ScrPrizeinfo(ScreenContext& ctx) : ctx_(ctx) {}

void ScrPrizeinfo::build(const platform::SceneParams& params) {
  draw_type_ = game_code(params, "prize table").value_or(0);
  const float cw = static_cast<float>(ctx_.content_w());
  const float dh = static_cast<float>(ctx_.diffHeight());
  header_y_ = dh;

  // Background, header strip and close button; the table is filled in will_show.
  add_page(root(), ctx_);
  auto& strip = root().add<platform::Image>("images/panel.png", cw, layout::kStripHeight);
  strip.set_position(cw / 2, dh);
  auto& close = root().add<platform::ImageButton>("button/btn_close.png",
                                                  "button/btn_close_ovr.png");
  close.name = "prize_close";
  close.set_position(8 + 36, dh);
  close.on_release = [this] { engine().scenes().hideOverlay(); };
}

void ScrPrizeinfo::will_show() {
  // Filled once per opening: a prize answer that arrives while it is open shows next time.
  const std::string& bold = ctx_.myapp.fontBold;
  const float cw = static_cast<float>(ctx_.content_w());
  const float dh = header_y_;
  const DrawRecord* record = newest(prize_draw_list(ctx_.myapp, draw_type_));
  const PrizeDraw draw = prize_draw(draw_type_, record, ctx_.values.lang);

  if (!draw.logo.empty()) {
    auto& logo = root().add<platform::Image>(std::string(draw.logo), 90, 36);
    logo.name = "prize_logo";
    logo.set_anchor(1, 0.5f);
    logo.set_position(cw - 6, dh);
  }
  add_centred(root(), draw.draw_no_caption, bold, 15, kCaption, cw / 2, dh + 40, cw - 16);
  add_centred(root(), draw.draw_date_caption, bold, 15, kCaption, cw / 2, dh + 62, cw - 16);

  float y = dh + 100;
  for (const auto& row : draw.rows) {
    // Centred on the balls that show: a row whose last places are left out (今彩539's five)
    // stands in the middle like the full rows.
    std::size_t span = row.size();
    while (span > 1 && !row[span - 1].shown) --span;
    const float left = cw / 2 - kBallStep * static_cast<float>(span - 1) / 2;
    for (std::size_t k = 0; k < row.size(); ++k) {
      add_ball(root(), row[k], left + kBallStep * static_cast<float>(k), y, kBall, bold);
    }
    y += kRowStep;
  }

  // The framed box down to the tab bar; its titles stay put and any number of lines scrolls.
  const float top = y - kRowStep / 2 + 14;
  const float bottom = layout::tab_bar_top(ctx_) - 8;
  const float bw = cw - 16, bh = std::max(bottom - top, kTitlesH + 30);
  auto& frame = root().add<platform::RoundRect>(platform::colors::white, theme::kFrame, 8, 1.5f);
  frame.set_anchor(0, 0);
  frame.set_size(bw, bh);
  frame.set_position(8, top);
  // The titles stay put over the lines, which scroll; only the lines in view are built, so a
  // table of any length opens as quickly as a short one. The lines are those of this opening.
  const float tw = bw - 4;
  const char* titles[3] = {"Prize", "Unit Prize", "Winning Unit"};
  for (int c = 0; c < 3; ++c) {
    add_centred(root(), std::string(ctx_.text(titles[c])), bold, 14, kTitle,
                10 + tw * kColumns[c], top + 2 + kTitlesH / 2 + 2, tw * kColumnShare);
  }
  lines_ = ctx_.myapp.prizeinfo ? ctx_.myapp.prizeinfo : empty_prize_list();
  auto& table = root().add<platform::TableView>(
      tw, bh - 4 - kTitlesH, static_cast<int>(lines_->size()), kPrizeLineStep,
      [this, tw](platform::Group& row, int index) { build_line(row, index, tw); });
  table.name = "prize_table";
  table.set_position(10, top + 2 + kTitlesH);
  layout::keep_end_above_tab_bar(table, ctx_);
  table_ = &table;
}

void ScrPrizeinfo::build_line(platform::Group& row, int index, float width) const {
  if (index < 0 || static_cast<std::size_t>(index) >= lines_->size()) return;
  // Each line on its own strip in the regular font of table rows; strips stand 25 units
  // apart, the first one 25 under the titles' centre line.
  constexpr float kStripY = kTitlesH / 2 + 2 + kPrizeLineStep - kTitlesH;
  auto& strip = row.add<platform::Image>("images/panel.png", width - 8, 23);
  strip.set_position(width / 2, kStripY);
  const auto cells = prize_line((*lines_)[static_cast<std::size_t>(index)]);
  for (int c = 0; c < 3; ++c) {
    add_centred(row, cells[static_cast<std::size_t>(c)], ctx_.myapp.font, 13, kCaption,
                width * kColumns[c], kStripY, width * kColumnShare);
  }
}

std::unique_ptr<platform::Scene> make_scr_prizeinfo(ScreenContext& ctx) {
  return std::make_unique<ScrPrizeinfo>(ctx);
}

}  // namespace lumora::screens
