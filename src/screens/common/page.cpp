#include "screens/common/page.h"

#include "platform/display/rect.h"
#include "screens/common/theme.h"

namespace lumora::screens {

void add_page(platform::Group& root, const ScreenContext& ctx) {
  auto& bg = root.add<platform::Rect>(ctx.W(), ctx.H(), theme::kBackground);
  bg.set_anchor(0, 0);
  bg.set_position(-ctx.ox(), -ctx.oy());
}

}  // namespace lumora::screens
