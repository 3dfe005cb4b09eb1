#pragma once

#include <string_view>

namespace lumora {

inline constexpr std::string_view kVersion = "23.0";

struct ContentSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ContentSize&, const ContentSize&) = default;
};

// The logical content size for a device, by the first matching row: a model beginning "iPad"
// 360x480; "iP" and more than 960 pixels high 320x568; "iP" 320x480; height / width more than
// 1.72 320x570; anything else 320x512.
ContentSize choose_content_size(std::string_view model, int pixel_w, int pixel_h);

// The content area as the engine scaled it to fit the window and centred it (the platform
// computes it: it draws with it). W and H are the whole screen in content units (margins
// included); ox and oy the side and top margins, positive.
struct Letterbox {
  float scale = 1;  // window pixels per content unit
  float ox = 0, oy = 0;
  float W = 0, H = 0;
};

// At least 1024 pixels on either side.
bool is_tablet(int pixel_w, int pixel_h);
// The ShowAlert box scale: 0.7 on a tablet, 1 otherwise.
float gui_scale(bool tablet);
// Vertical centre of the header strip: 75 when H is more than 580, else 60.
int diff_height(float H);

}  // namespace lumora
