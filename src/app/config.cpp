/*
 * Picks the logical content size from the device model and pixel size in the engine options and
 * writes it back into them.
 */
#include "app/config.h"

#include "core/display_profile.h"

namespace lumora::app {

void apply_display_profile(platform::EngineOptions& options) {
  const ContentSize size =
      choose_content_size(options.device_model, options.screen_w, options.screen_h);
  options.content_w = size.width;
  options.content_h = size.height;
}

}  // namespace lumora::app
