/*
 * Fits the content into the window at the smaller of the two axis ratios and splits the spare room
 * evenly.
 */
#include "platform/loop/metrics.h"

#include <algorithm>

namespace lumora::platform {

Metrics compute_letterbox(int content_w, int content_h, int pixel_w, int pixel_h) {
  Metrics m;
  m.content_w = std::max(content_w, 1);
  m.content_h = std::max(content_h, 1);
  m.pixel_w = std::max(pixel_w, 1);
  m.pixel_h = std::max(pixel_h, 1);
  // 320x568 in 800x1136 gives min(2.5, 2) = 2, so W is 400 and ox 40.
  m.scale = std::min(static_cast<float>(m.pixel_w) / static_cast<float>(m.content_w),
                     static_cast<float>(m.pixel_h) / static_cast<float>(m.content_h));
  m.W = static_cast<float>(m.pixel_w) / m.scale;
  m.H = static_cast<float>(m.pixel_h) / m.scale;
  m.ox = (m.W - static_cast<float>(m.content_w)) / 2;
  m.oy = (m.H - static_cast<float>(m.content_h)) / 2;
  return m;
}

}  // namespace lumora::platform
