#include "platform/loop/window_fit.h"

namespace lumora::platform {

// SDL's display there is the screen in CSS pixels, smaller than the canvas it would halve: the
// start-up values (the screen in pixels, isTablet, GUIScale) come from the window as made.
void fit_window(int&, int&) {}

}  // namespace lumora::platform
