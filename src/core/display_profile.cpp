#include "core/display_profile.h"

#include <algorithm>
#include <cstdint>

namespace lumora {

ContentSize choose_content_size(std::string_view model, int pixel_w, int pixel_h) {
  if (model.starts_with("iPad")) return {360, 480};
  if (model.starts_with("iP")) return pixel_h > 960 ? ContentSize{320, 568} : ContentSize{320, 480};
  // h / w > 1.72 in whole numbers, so that exactly 1.72 never rounds either way.
  if (pixel_w > 0 && std::int64_t{pixel_h} * 100 > std::int64_t{pixel_w} * 172) return {320, 570};
  return {320, 512};
}

Letterbox letterbox(ContentSize content, int pixel_w, int pixel_h) {
  Letterbox box;
  if (content.width <= 0 || content.height <= 0 || pixel_w <= 0 || pixel_h <= 0) {
    box.W = static_cast<float>(content.width);
    box.H = static_cast<float>(content.height);
    return box;
  }
  box.scale = std::min(static_cast<float>(pixel_w) / static_cast<float>(content.width),
                       static_cast<float>(pixel_h) / static_cast<float>(content.height));
  box.W = static_cast<float>(pixel_w) / box.scale;
  box.H = static_cast<float>(pixel_h) / box.scale;
  box.ox = std::max(0.0f, (box.W - static_cast<float>(content.width)) / 2);
  box.oy = std::max(0.0f, (box.H - static_cast<float>(content.height)) / 2);
  return box;
}

bool is_tablet(int pixel_w, int pixel_h) { return pixel_w >= 1024 || pixel_h >= 1024; }

float gui_scale(bool tablet) { return tablet ? 0.7f : 1.0f; }

int diff_height(float H) { return H > 580 ? 75 : 60; }

std::string_view image_variant_suffix(float content_scale) {
  if (content_scale >= 3) return "@4x";
  if (content_scale >= 1.5f) return "@2x";
  return "";
}

}  // namespace lumora
