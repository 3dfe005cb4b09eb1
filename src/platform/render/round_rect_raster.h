#pragma once

#include "platform/display/geometry.h"

struct SDL_Surface;

namespace lumora::platform {

// Rasterises a rounded box at pixel resolution with per-pixel coverage (4×4 samples
// per pixel near edges), fill inside, stroke of `stroke_px` inside the edge. ARGB8888,
// not premultiplied. The caller frees it.
SDL_Surface* rasterise_round_rect(int w_px, int h_px, float radius_px, Color fill, Color stroke,
                                  float stroke_px);

}  // namespace lumora::platform
