#include "core/display_profile.h"

#include <cstdint>

namespace lumora {

ContentSize choose_content_size(std::string_view model, int pixel_w, int pixel_h) {
  if (model.starts_with("iPad")) return {360, 480};
  if (model.starts_with("iP")) return pixel_h > 960 ? ContentSize{320, 568} : ContentSize{320, 480};
  // h / w > 1.72 in whole numbers, so that exactly 1.72 never rounds either way.
  if (pixel_w > 0 && std::int64_t{pixel_h} * 100 > std::int64_t{pixel_w} * 172) return {320, 570};
  return {320, 512};
}

bool is_tablet(int pixel_w, int pixel_h) { return pixel_w >= 1024 || pixel_h >= 1024; }

float gui_scale(bool tablet) { return tablet ? 0.7f : 1.0f; }

int diff_height(float H) { return H > 580 ? 75 : 60; }

}  // namespace lumora
