#pragma once
// The display profile, applied by the platform before anything is drawn.

#include "platform/loop/engine_options.h"

namespace lumora::app {

// Sets the logical content size for the device model and pixel size the options name.
void apply_display_profile(platform::EngineOptions& options);

}  // namespace lumora::app
