#pragma once
// The launch screen's fixed parts: the six tabs, the loading text and its timing, and the
// interstitial rule every tab press runs.

#include <array>
#include <string_view>

#include "platform/display/geometry.h"

namespace lumora::screens {

struct TabEntry {
  std::string_view caption_id;  // looked up in the run's language
  std::string_view icon;
  std::string_view selected_icon;
  std::string_view scene;  // the screen the tab opens
};

// Left to right.
inline constexpr std::array<TabEntry, 6> kTabs = {{
    {"Last Draw", "assets/tabhome.png", "assets/tabhome-down.png", "scr_home_scroll"},
    {"Result", "assets/tabInfo.png", "assets/tabInfo-down.png", "scr_drawhistory"},
    {"Drawn Number Checking", "assets/tabFee.png", "assets/tabFee-down.png", "scr_checking_draw"},
    {"Result Analysis", "assets/tabAnalyis.png", "assets/tabAnalyis-down.png", "scr_analyst1"},
    {"My Favourite Number", "assets/tabSearch.png", "assets/tabSearch-down.png", "scr_favourite"},
    {"hotcold", "assets/tabhot.png", "assets/tabcold.png", "scr_hot_number"},
}};

inline constexpr std::string_view kLoadingText = "Data Updating 彩券資料更新中....!";
inline constexpr float kLoadingTextSize = 16;
inline constexpr float kLoadingTextBelowCentre = 80;
inline constexpr int kLaunchMs = 3000;

// What a tab press does about the interstitial, from a draw of 1..3 and whether one is ready.
enum class InterstitialAction { none, show, load };
constexpr InterstitialAction interstitial_action(int draw, bool ready) {
  if (draw != 1) return InterstitialAction::none;
  return ready ? InterstitialAction::show : InterstitialAction::load;
}
inline constexpr int kInterstitialDrawMax = 3;  // the draw is uniform over 1..3

}  // namespace lumora::screens
