#include "screens/scr_hot_number/scr_hot_number.h"

#include <algorithm>
#include <string>
#include <utility>

#include "log/log.h"
#include "platform/display/image.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/loop/engine.h"
#include "platform/widgets/scroll_view/scroll_view.h"
#include "screens/common/field_text.h"
#include "screens/common/layout.h"
#include "screens/common/page.h"
#include "screens/common/theme.h"

namespace lumora::screens {

namespace {

using platform::Color;

constexpr float kSide = 6;           // page margin left and right of the boxes
constexpr float kLegendHeight = layout::kStripHeight;
constexpr layout::LogoSize kLogo = layout::kLogo;
constexpr float kTitleW = 150, kTitleH = 28;
constexpr float kBoxHeight = 50;
constexpr float kBoxPad = 5;        // inside a box, left and right of the slots
constexpr float kBall = 24;         // a number's picture
constexpr float kBadge = 20;        // the count badge
constexpr float kBadgeText = 8.5f;  // its count's size
constexpr float kGap = 4;           // between a title and its box, and the logo and a title
constexpr float kSectionGap = 14;
constexpr std::string_view kBadgeImage = "images/orange.png";
// The legend calls the counts yellow text; yellow alone does not read on the orange badge, so
// the count is drawn over a dark outline of itself.
constexpr Color kCount = theme::kCountText;
constexpr Color kCountOutline = theme::kCountOutline;
constexpr float kOutline = 0.6f;  // a pixel or more at every scale

}  // namespace

ScrHotNumber::ScrHotNumber(ScreenContext& ctx) : ctx_(ctx) {}

void ScrHotNumber::build(const platform::SceneParams&) {
  const float W = ctx_.W(), ox = ctx_.ox();

  // 1. The page, then the scrolled part between the legend's top and the tab bar.
  add_page(root(), ctx_);

  // The legend takes the header's place: the band other screens give their top bar.
  const float legend_top = layout::header_top(ctx_) - 20;
  const float page_h = layout::height_above_tab_bar(ctx_, legend_top);
  auto& scroll = root().add<platform::ScrollView>(W, page_h, kLegendHeight);
  scroll.name = "hot_scroll";
  scroll.set_position(-ox, legend_top);
  layout::keep_end_above_tab_bar(scroll, ctx_);

  // 2. The sections, in the page's order; the content column keeps to the content width.
  const std::vector<HotColdSection> sections =
      hot_cold_sections(*ctx_.myapp.hotcoldnumber, ctx_.values.lang);
  if (const int bad = slots_without_image(sections); bad > 0) {
    log_warning("hotcoldnumber: " + std::to_string(bad) +
                          " slots name no number image (not 1-49 in plain decimal); shown empty");
  }
  platform::Group& page = scroll.content();
  float top = kSectionGap;
  for (const HotColdSection& s : sections) top = add_section(page, s, top) + kSectionGap;
  scroll.set_content_height(top);

  // 3. The legend, fixed over the top of the page.
  platform::Group& fixed = scroll.fixed_area();
  auto& panel = fixed.add<platform::Image>("images/panel.png", W, kLegendHeight);
  panel.name = "hot_legend";
  panel.set_anchor(0, 0);
  auto& legend =
      fixed.add<platform::Text>(std::string(ctx_.text("timenumbers")), ctx_.myapp.fontBold, 15,
                                theme::kCaption, platform::TextAlign::center);
  legend.name = "hot_legend_text";
  legend.set_position(W / 2, kLegendHeight / 2);
}

float ScrHotNumber::add_section(platform::Group& page, const HotColdSection& s, float top) {
  const float left = ctx_.ox() + kSide;
  auto& logo = page.add<platform::Image>(std::string(s.logo), kLogo.w, kLogo.h);
  logo.name = "hot_" + std::to_string(s.game_code) + "_logo";
  logo.set_anchor(0, 0);
  logo.set_position(left, top);
  top += kLogo.h + kGap;

  const std::string prefix = "hot_" + std::to_string(s.game_code);
  auto title = [&](const std::string& image, float y) {
    auto& t = page.add<platform::Image>(image, kTitleW, kTitleH);
    t.set_anchor(0, 0);
    t.set_position(left, y);
  };
  title(s.cold_title, top);
  top = add_box(page, s.cold, prefix + "_cold", top + kTitleH + kGap) + kGap * 2;
  title(s.hot_title, top);
  return add_box(page, s.hot, prefix + "_hot", top + kTitleH + kGap);
}

float ScrHotNumber::add_box(platform::Group& page, const std::vector<HotColdSlot>& box,
                            const std::string& name, float top) {
  const float cw = static_cast<float>(ctx_.content_w());
  const float left = ctx_.ox() + kSide;
  const float width = cw - 2 * kSide;
  auto& frame = page.add<platform::RoundRect>(theme::kPanelFill, theme::kPanelStroke, 10, 1);
  frame.name = name + "_box";
  frame.set_anchor(0, 0);
  frame.set_size(width, kBoxHeight);
  frame.set_position(left, top);

  const float step = (width - 2 * kBoxPad) / kHotColdSlots;
  const std::string& bold = ctx_.myapp.fontBold;
  for (const HotColdSlot& slot : box) {
    if (slot.image.empty()) continue;  // no picture for it: the slot stays empty
    const float slot_left = left + kBoxPad + step * static_cast<float>(slot.slot - 1);
    // The number sits low and right in its slot, the badge over its upper left.
    const float cx = slot_left + step / 2 + 3, cy = top + kBoxHeight / 2 + 6;
    const std::string slot_name = name + "_" + std::to_string(slot.slot);
    auto& ball = page.add<platform::Image>(slot.image, kBall, kBall);
    ball.name = slot_name;
    ball.set_position(cx, cy);

    const float bx = cx - kBall / 2 + 1, by = cy - kBall / 2 - 2;
    auto& badge = page.add<platform::Image>(std::string(kBadgeImage), kBadge, kBadge);
    badge.set_position(bx, by);
    for (const auto& [dx, dy] : {std::pair{-kOutline, 0.f}, {kOutline, 0.f}, {0.f, -kOutline},
                                {0.f, kOutline}}) {
      add_field_text(page, slot.total, bold, kBadgeText, kCountOutline, platform::TextAlign::center,
                     kBadge)
          .set_position(bx + dx, by + dy);
    }
    auto& count = add_field_text(page, slot.total, bold, kBadgeText, kCount,
                                 platform::TextAlign::center, kBadge);
    count.name = slot_name + "_total";
    count.set_position(bx, by);
  }
  return top + kBoxHeight;
}

void ScrHotNumber::did_show() {
  ctx_.engine.scenes().removeHidden();
}

std::unique_ptr<platform::Scene> make_scr_hot_number(ScreenContext& ctx) {
  return std::make_unique<ScrHotNumber>(ctx);
}

}  // namespace lumora::screens
