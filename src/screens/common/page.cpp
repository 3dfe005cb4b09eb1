/*
 * Starts the rectangle `ox` left of and `oy` above the content's origin, so it covers the margins
 * too.
 */
#include "screens/common/page.h"

#include "platform/display/rect.h"

namespace lumora::screens {

void add_page(platform::Group& root, const ScreenContext& ctx, platform::Color colour) {
  auto& bg = root.add<platform::Rect>(ctx.W(), ctx.H(), colour);
  bg.set_anchor(0, 0);
  bg.set_position(-ctx.ox(), -ctx.oy());
}

}  // namespace lumora::screens
