#pragma once
// Where a screen's parts go: the header under the status bar, the content column, and the
// band the tab bar keeps at the bottom.

#include <algorithm>

#include "platform/widgets/scroll_view/scroll_view.h"
#include "screens/common/screen_context.h"
#include "screens/common/theme.h"

namespace lumora::screens::layout {

// The top of a screen's header, under the status bar's room.
inline float header_top(const ScreenContext& c) { return static_cast<float>(c.diffHeight()); }

// The content column: what a screen lays out, centred in a wider window.
inline float content_width(const ScreenContext& c) { return static_cast<float>(c.content_w()); }

// The tab bar's top edge in content coordinates: its height above the screen's bottom edge.
constexpr float tab_bar_top(int content_h, float oy) {
  return static_cast<float>(content_h) - theme::kTabBarHeight + oy;
}
inline float tab_bar_top(const ScreenContext& c) { return tab_bar_top(c.content_h(), c.oy()); }

// "images/panel.png" and the header banners: the strips across the top of a screen.
inline constexpr float kStripHeight = 44;

// A game logo (5 : 2) as drawn on a page, and in a selector bar's fifth or on a list row.
struct LogoSize {
  float w, h;
};
inline constexpr LogoSize kLogo{100, 40};
inline constexpr LogoSize kSmallLogo{58, 23.2f};

// The number balls of the latest results and of the picker.
inline constexpr float kBallSize = 32;

// From `top` down to the tab bar.
inline float height_above_tab_bar(const ScreenContext& c, float top) {
  return tab_bar_top(c) - top;
}

// Every scrolling view calls this once it is placed: a view whose bottom runs under the tab
// bar keeps that much room clear under its content, so that its last row comes to rest wholly
// above the bar (while scrolling the content still runs under it). A view that ends above the
// bar keeps none.
inline void keep_end_above_tab_bar(platform::ScrollView& view, const ScreenContext& c) {
  const platform::RectF b = view.content_bounds();
  view.set_bottom_inset(std::max(0.f, b.y + b.h - tab_bar_top(c)));
}

}  // namespace lumora::screens::layout
