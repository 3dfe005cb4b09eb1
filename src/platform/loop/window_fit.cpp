/*
 * Halves both sides until the window fits: 640x1136 becomes 320x568 where 1000 rows are usable.
 */
#include "platform/loop/window_fit.h"

#include <SDL.h>

namespace lumora::platform {

void fit_window(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    while ((w > usable.w || h > usable.h) && w > 160 && h > 160) w /= 2, h /= 2;
}

void hold_window_size(SDL_Window*, int, int) {}

}  // namespace lumora::platform
