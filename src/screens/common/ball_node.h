#pragma once
// A number ball on screen: the ball's picture with the number written on it.

#include "platform/display/group.h"
#include "screens/common/ball_view.h"

namespace lumora::screens {

// Adds the ball (image plus centred number text) with its centre at (cx, cy), `size` units
// across. A ball that is not shown is added hidden, so that the layout keeps its place.
// Returns the ball's group.
platform::Group& add_ball(platform::Group& parent, const BallView& ball, float cx, float cy,
                          float size, const std::string& bold_font);

}  // namespace lumora::screens
