#pragma once
// Number balls on screen: the ball's picture with its number written on it, alone or in a row.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/group.h"
#include "screens/common/ball.h"

namespace lumora::screens {

struct BallRowStyle {
  float size = 30;       // across
  float step = 31;       // from one ball's centre to the next
  float text_size = 0;   // 0: worked out from the size
};

// Adds the ball with its centre at (cx, cy), `size` units across. A ball that is not shown is
// added hidden, so that the layout keeps its place; an unlit one is dimmed. Returns its group.
platform::Group& add_ball(platform::Group& parent, const Ball& ball, float cx, float cy,
                          float size, const std::string& bold_font, float text_size = 0);

// Adds the balls left to right, the first one's left edge at `left_x`, all centred on
// `centre_y`. With a prefix, each ball's group is named `<prefix>no<field>`.
std::vector<platform::Group*> add_ball_row(platform::Group& parent, std::span<const Ball> balls,
                                           float left_x, float centre_y, const BallRowStyle& style,
                                           const std::string& bold_font,
                                           std::string_view name_prefix = {});

}  // namespace lumora::screens
