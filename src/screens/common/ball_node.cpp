/*
 * Builds one number ball as a group centred on the caller's point, with the picture filling it and
 * the number added after the picture, in a colour chosen by the picture's path.
 */
#include "screens/common/ball_node.h"

#include "platform/display/image.h"
#include "platform/display/text.h"

namespace lumora::screens {

namespace {

// Dark numbers on the light balls, white on the rest.
platform::Color number_colour(std::string_view image) {
  // The whole path is compared, so another light picture needs its own entry here to get dark
  // numbers.
  if (image == "images/yellow.png" || image == "images/doublewin_circle.png") {
    return {34, 34, 34, 255};
  }
  return platform::colors::white;
}

}  // namespace

platform::Group& add_ball(platform::Group& parent, const BallView& ball, float cx, float cy,
                          float size, const std::string& bold_font) {
  auto& g = parent.add<platform::Group>();
  g.set_anchor(0.5f, 0.5f);
  g.set_size(size, size);
  g.set_position(cx, cy);
  g.visible = ball.shown;
  auto& img = g.add<platform::Image>(std::string(ball.image), size, size);
  img.set_position(size / 2, size / 2);
  // From 30 units up the text stays at 15; below that it scales, so a ball of 20 gets 9.2.
  const float font_size = size >= 30 ? 15 : size * 0.46f;
  auto& t = g.add<platform::Text>(ball.text, bold_font, font_size, number_colour(ball.image),
                                  platform::TextAlign::center);
  t.set_position(size / 2, size / 2);
  return g;
}

}  // namespace lumora::screens
