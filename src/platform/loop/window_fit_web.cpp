#include "platform/loop/window_fit.h"

#include <SDL.h>

namespace lumora::platform {

// SDL's display there is the screen in CSS pixels, smaller than the canvas it would halve: the
// start-up values (the screen in pixels, isTablet, GUIScale) come from the window as made.
void fit_window(int&, int&) {}

void hold_window_size(SDL_Window* window, int w, int h) { SDL_SetWindowSize(window, w, h); }

}  // namespace lumora::platform
