#include "screens/scr_home_scroll/scr_home_scroll.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/startup_data.h"
#include "feed/feed_client.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/scroll_view/scroll_view.h"
#include "screens/common/ball_row.h"
#include "screens/common/draw_texts.h"
#include "screens/common/field_text.h"
#include "screens/common/game_overlay.h"
#include "screens/common/layout.h"
#include "screens/common/page.h"
#include "screens/common/scene_names.h"
#include "screens/common/theme.h"
#include "screens/scr_prizeinfo/scr_prizeinfo_rules.h"

namespace lumora::screens {

namespace {

using platform::Color;

constexpr float kSide = 6;  // page margin left and right of the panels
constexpr float kPad = 8;   // inside a panel
constexpr float kGap = 10;  // between panels
constexpr layout::LogoSize kLogo = layout::kLogo;
constexpr float kBall = layout::kBallSize, kBallStep = 34;

// A caption line from x to `right`; a longer one is cut short there.
platform::Text& add_line(platform::Group& g, const std::string& text, const std::string& font,
                         float x, float y, float right, float size = 13) {
  auto& t = add_field_text(g, text, font, size, theme::kCaption, platform::TextAlign::left, right - x);
  t.set_anchor(0, 0);
  t.set_position(x, y);
  return t;
}

}  // namespace

void load_home_module(MyApp& myapp) {
  myapp.lucky_no.clear();
  myapp.lucky_no2.clear();
}

ScrHomeScroll::ScrHomeScroll(ScreenContext& ctx) : ctx_(ctx) {}

void ScrHomeScroll::build(const platform::SceneParams&) {
  const float W = ctx_.W(), ox = ctx_.ox(), oy = ctx_.oy();
  add_page(root(), ctx_, theme::kPage);

  // The page scrolls between the screen's top and the tab bar; its coordinates start at the
  // screen's top-left corner, so content positions are shifted by the margins.
  const float page_h = layout::tab_bar_top(ctx_) + oy;
  auto& scroll = root().add<platform::ScrollView>(W, page_h);
  scroll.set_position(-ox, -oy);
  scroll.name = "home_scroll";
  layout::keep_end_above_tab_bar(scroll, ctx_);
  platform::Group& page = scroll.content();

  // The lucky button, as wide as the screen, centred on the header height.
  auto& lucky =
      page.add<platform::ImageButton>("button/btn_lucky.png", "button/btn_lucky_ovr.png", W, 40);
  lucky.name = "lucky_button";
  lucky.set_keep_centre(true);  // wider screens widen the pill, not its caption
  lucky.set_position(W / 2, static_cast<float>(ctx_.diffHeight()) + oy);
  lucky.on_release = [this] {
    ctx_.engine.scenes().gotoScene(std::string(names::scr_checking_draw));
  };

  // The panels show the lists as they stand now; the answers to this build's requests
  // show in the next build.
  std::vector<HomePanel> panels;
  for (int code : kHomePanelGames) {
    panels.push_back(home_panel(code, newest(ctx_.myapp.draw_list(code)), ctx_.values.lang));
  }
  float top = static_cast<float>(ctx_.diffHeight()) + oy + 20 + kGap;
  for (const HomePanel& p : panels) top = add_panel(page, p, top) + kGap;
  scroll.set_content_height(top);

  // The pulse runs as long as the screen exists (the node owns it).
  lucky.pulse(theme::kLuckyPulseLow, 1.f, theme::kLuckyPulseHalfMs);

  // Fresh lists for the next build.
  ctx_.feed.request_all_lists();
}

float ScrHomeScroll::add_panel(platform::Group& page, const HomePanel& p, float top) {
  const std::string& bold = ctx_.myapp.fontBold;
  const float card_w = ctx_.W() - 2 * kSide;
  // The card spans the screen; what it holds keeps to the content width, centred, so that on a
  // wide letterboxed window the balls, captions and prize button stay together.
  const float pw = std::min(card_w, static_cast<float>(ctx_.content_w()) - 2 * kSide);
  const bool star = p.rows.size() > 1;  // two results, each beside its logo
  const float ph = star ? 146 : 140;

  auto& card = page.add<platform::RoundRect>(theme::kBackground, theme::kCardStroke, 8, 1);
  card.set_anchor(0, 0);
  card.set_size(card_w, ph);
  card.set_position(kSide, top);
  auto& g = page.add<platform::Group>();
  g.name = "panel_" + std::to_string(p.game_code);
  g.set_anchor(0, 0);
  g.set_size(pw, ph);
  g.set_position(kSide + (card_w - pw) / 2, top);

  // A lone logo stands centred beside the captions and the prize button.
  const float logo_top = p.logos.size() == 1 ? kPad + (kLogo.h + 4) / 2 : kPad;
  for (std::size_t i = 0; i < p.logos.size(); ++i) {
    auto& logo = g.add<platform::Image>(std::string(p.logos[i]), kLogo.w, kLogo.h);
    logo.set_anchor(0, 0);
    logo.set_position(kPad, logo_top + static_cast<float>(i) * (kLogo.h + 4));
  }

  const float right = kPad + kLogo.w + 8;  // left edge of what stands beside the logos
  if (star) {
    // Each result beside its own logo, then the four caption lines under them.
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
      const float cy = kPad + kLogo.h / 2 + static_cast<float>(r) * (kLogo.h + 4);
      for (std::size_t k = 0; k < p.rows[r].size(); ++k) {
        add_ball(g, p.rows[r][k], right + kBall / 2 + static_cast<float>(k) * kBallStep, cy, kBall,
                 bold);
      }
    }
    // The four lines in reading order: number label over its value, date label over its.
    const float y = kPad + 2 * kLogo.h + 4 + 6;
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
      const float x = i < 2 ? kPad : pw / 2;
      add_line(g, p.lines[i], bold, x, y + static_cast<float>(i % 2) * 18,
               i < 2 ? pw / 2 - kPad : pw - kPad);
    }
  } else {
    add_line(g, p.lines[0], bold, right, kPad + 4, pw - kPad);
    add_line(g, p.lines[1], bold, right, kPad + 22, pw - kPad);
    const auto& row = p.rows.front();
    const float size = row.size() > 7 ? 24 : kBall;
    const float step =
        row.size() > 7 ? (pw - 2 * kPad) / static_cast<float>(row.size()) : kBallStep;
    const float cy = kPad + 2 * kLogo.h + 4 + 8 + kBall / 2;
    for (std::size_t k = 0; k < row.size(); ++k) {
      add_ball(g, row[k], kPad + step / 2 + static_cast<float>(k) * step, cy, size, bold);
    }
  }

  if (p.prize_code != 0) {
    auto& prize = g.add<platform::ImageButton>("button/btn_prize.png", "button/btn_prize.png");
    prize.name = "prize_" + std::to_string(p.prize_code);
    prize.id = p.prize_code;
    prize.set_position(pw - kPad - 36, kPad + kLogo.h + 4 + kLogo.h / 2);
    const int code = p.prize_code;
    prize.on_release = [this, code] { prize_pressed(code); };
  }
  return top + ph;
}

void ScrHomeScroll::prize_pressed(int game_code) {
  // The request goes out first; its answer is shown at the next press. What is shown now is
  // what the previous answer for this game stored.
  ctx_.feed.request_prizeinfo(game_code);
  ctx_.myapp.prizeinfo = load_prize_list(ctx_.utility, prize_file_for(game_code));
  open_game_overlay(ctx_, names::scr_prizeinfo, game_code, /*modal=*/true);
}

std::unique_ptr<platform::Scene> make_scr_home_scroll(ScreenContext& ctx) {
  return std::make_unique<ScrHomeScroll>(ctx);
}

}  // namespace lumora::screens
