#pragma once

#include "platform/loop/engine.h"

namespace demo {

// Registers the demo's two scenes ("demo_home" and the overlay "demo_box") and its top
// layer, then goes to "demo_home".
void start(lumora::platform::Engine& engine);

}  // namespace demo
