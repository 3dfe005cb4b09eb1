/*
 * Draws number balls, singly or as an evenly spaced row. add_ball builds a group with the picture
 * and the number on it, and add_ball_row calls it for each ball while moving the centre along by
 * the style's step. A hidden ball still takes a step and an entry, so the returned groups match
 * the given balls index for index.
 */
#include "screens/common/ball_row.h"

#include "platform/display/image.h"
#include "platform/display/text.h"
#include "screens/common/field_text.h"
#include "screens/common/theme.h"

namespace lumora::screens {

platform::Group& add_ball(platform::Group& parent, const Ball& ball, float cx, float cy,
                          float size, const std::string& bold_font, float text_size) {
  auto& g = parent.add<platform::Group>();
  g.set_anchor(0.5f, 0.5f);
  g.set_size(size, size);
  g.set_position(cx, cy);
  g.visible = ball.shown;
  // Set on the group, so that the picture and its number dim together.
  g.alpha = ball.lit ? theme::kLitOpacity : theme::kDimOpacity;
  auto& img = g.add<platform::Image>(std::string(ball.image), size, size);
  img.set_position(size / 2, size / 2);
  const float font_size = text_size > 0 ? text_size : size >= 30 ? 15 : size * 0.46f;
  // A number too long for the ball is cut short, never spills out.
  auto& t = add_field_text(g, ball.text, bold_font, font_size, theme::ball_text_colour(ball.image),
                           platform::TextAlign::center, size);
  t.set_position(size / 2, size / 2);
  return g;
}

std::vector<platform::Group*> add_ball_row(platform::Group& parent, std::span<const Ball> balls,
                                           float left_x, float centre_y, const BallRowStyle& style,
                                           const std::string& bold_font,
                                           std::string_view name_prefix) {
  std::vector<platform::Group*> out;
  out.reserve(balls.size());
  // left_x is an edge but add_ball wants a centre: left 96, size 30 and step 31 give centres 111,
  // 142 and 173, one unit between balls.
  float cx = left_x + style.size / 2;
  for (const Ball& b : balls) {
    platform::Group& g = add_ball(parent, b, cx, centre_y, style.size, bold_font, style.text_size);
    // Named by record field, not by place in the row: prefix "draw_4_" and field 2 give
    // "draw_4_no2".
    if (!name_prefix.empty()) g.name = std::string(name_prefix) + "no" + std::to_string(b.field);
    out.push_back(&g);
    cx += style.step;
  }
  return out;
}

}  // namespace lumora::screens
