#pragma once
// The white page every screen and overlay is drawn on.

#include "platform/display/geometry.h"
#include "platform/display/group.h"
#include "screens/common/screen_context.h"

namespace lumora::screens {

// Adds the page under everything, over the whole screen, margins included: white, or the
// grey behind the panels of a scrolling page (theme::kPage).
void add_page(platform::Group& root, const ScreenContext& ctx,
              platform::Color colour = platform::colors::white);

}  // namespace lumora::screens
