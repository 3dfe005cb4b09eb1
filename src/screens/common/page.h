#pragma once
// The white page every screen and overlay is drawn on.

#include "platform/display/group.h"
#include "screens/common/screen_context.h"

namespace lumora::screens {

// Adds the page under everything, over the whole screen, margins included.
void add_page(platform::Group& root, const ScreenContext& ctx);

}  // namespace lumora::screens
