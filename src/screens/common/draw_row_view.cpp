/*
 * Draws a finished DrawRow into a row's group and sets up the selector bar above the lists.
 * add_two_line_row ties the row parts together: it moves one x rightwards past the logos and the
 * box to the balls, so a caller chooses only the left edge. The row's height must be set
 * beforehand, since the line positions and the divider are worked out from it.
 */
#include "screens/common/draw_row_view.h"

#include <array>
#include <vector>

#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/widgets/game_selector/game_selector.h"
#include "platform/widgets/image_button/image_button.h"
#include "screens/common/field_text.h"
#include "screens/common/theme.h"

namespace lumora::screens {

namespace {
constexpr float kDrawBoxPad = 2;  // between the box's edge and its texts
}  // namespace

void add_draw_box(platform::Group& row, const DrawRow& d, const platform::RectF& box,
                  const std::string& font, float number_size, float date_size) {
  auto& panel = row.add<platform::RoundRect>(theme::kPanelFill, theme::kPanelStroke, 5, 1);
  panel.set_anchor(0, 0);
  panel.set_position(box.x, box.y);
  panel.set_size(box.w, box.h);
  const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  // Number and date move the same distance from the box's centre: sizes 12 and 10 give 22 * 0.32 =
  // 7.04 up and down. Without a date the lift is 0, which centres the number.
  const float lift = d.draw_date ? (number_size + date_size) * 0.32f : 0;
  const float room = box.w - 2 * kDrawBoxPad;
  auto& number = add_field_text(row, d.draw_no, font, number_size, theme::kValue,
                                platform::TextAlign::center, room);
  number.set_position(cx, cy - lift);
  if (d.draw_date) {
    auto& date = add_field_text(row, *d.draw_date, font, date_size, theme::kLabel,
                                platform::TextAlign::center, room);
    date.set_position(cx, cy + lift);
  }
}

void add_line_logos(platform::Group& row, const DrawRow& d, float x, std::span<const float> line_y,
                    float w, float h) {
  // Stops at the shorter list, so a row without logos adds nothing.
  for (std::size_t i = 0; i < d.line_logos.size() && i < line_y.size(); ++i) {
    auto& logo = row.add<platform::Image>(std::string(d.line_logos[i]), w, h);
    logo.set_anchor(0, 0.5f);
    logo.set_position(x, line_y[i]);
  }
}

void add_two_line_row(platform::Group& row, const DrawRow& d, float left, const BallRowStyle& balls,
                      const std::string& font, const std::string& bold_font,
                      std::string_view prefix) {
  constexpr float kLogoW = 60, kLogoH = 24, kGap = 4, kBoxH = 44;
  // The centres of the upper and lower halves, each half a unit nearer the middle: a height of 100
  // gives 25.5 and 74.5.
  const std::array<float, 2> line_y = {row.height / 4 + 0.5f, row.height * 3 / 4 - 0.5f};
  float x = left;
  if (!d.line_logos.empty()) {
    add_line_logos(row, d, x, line_y, kLogoW, kLogoH);
    x += kLogoW + kGap;
  }
  add_draw_box(row, d, {x, (row.height - kBoxH) / 2, kDrawBoxW, kBoxH}, font, 12, 10);
  // From `left` 0 with logos, the box starts at 64 and the balls get x = 150; without logos these
  // are 0 and 86.
  x += kDrawBoxW + 2 * kGap;
  // Lines past the second are not drawn; a single line takes the upper position.
  for (std::size_t l = 0; l < d.lines.size() && l < line_y.size(); ++l) {
    add_ball_row(row, d.lines[l], x, line_y[l], balls, bold_font, prefix);
  }
}

std::string game_row_name(int code, int index) {
  return "row_" + std::to_string(code) + "_" + std::to_string(index);
}

void add_row_divider(platform::Group& row) {
  auto& line = row.add<platform::Rect>(row.width, 1, theme::kDivider);
  // Anchored by its bottom edge, the line stays inside the row.
  line.set_anchor(0, 1);
  line.set_position(0, row.height);
}

platform::GameSelector& add_selector_bar(platform::Group& root, float screen_w, float ox,
                                         float content_w, float centre_y,
                                         std::span<const std::string_view> logos,
                                         std::span<const int> codes, float logo_w, float logo_h) {
  auto& panel = root.add<platform::Image>("images/panel.png", screen_w, kSelectorBarHeight);
  // x = 0 is the content's left edge, `ox` in from the screen's, so the screen's middle lies at
  // screen_w / 2 - ox: 400 wide with `ox` 40 gives 160.
  panel.set_position(screen_w / 2 - ox, centre_y);
  const std::vector<std::string> images(logos.begin(), logos.end());
  auto& selector = root.add<platform::GameSelector>(images, content_w, kSelectorBarHeight,
                                                    theme::kUnselectedGameOpacity);
  selector.set_anchor(0, 0.5f);
  selector.set_position(0, centre_y);
  for (int i = 0; i < selector.count(); ++i) {
    platform::ImageButton& b = selector.button(i);
    b.set_size(logo_w, logo_h);
    // With fewer codes than logos, the extra buttons are sized but not named.
    if (static_cast<std::size_t>(i) < codes.size()) {
      b.name = "game_" + std::to_string(codes[static_cast<std::size_t>(i)]);
    }
  }
  return selector;
}

}  // namespace lumora::screens
