#pragma once
// The look every screen shares: colours, opacities, the overlay cross-fade and the tab bar
// band. A screen keeps only its own sizes; anything two screens show alike comes from here.

#include <array>
#include <string_view>

#include "platform/display/geometry.h"

namespace lumora::screens::theme {

using platform::Color;

// Opacity carries meaning: a selected ball or a matched number at full opacity, an
// unselected or unmatched one dimmed; the selected game's button full, the others half.
inline constexpr float kLitOpacity = 1.0f;
inline constexpr float kDimOpacity = 0.3f;
inline constexpr float kUnselectedGameOpacity = 0.5f;

// Every overlay opens with this cross-fade.
inline constexpr int kCrossFadeMs = 250;

// The lucky buttons' pulse: from 1 to this opacity over the half period, then back.
inline constexpr float kLuckyPulseLow = 0.01f;
inline constexpr int kLuckyPulseHalfMs = 1000;

// The tab bar's band at the bottom of the content area, above which every list ends.
inline constexpr float kTabBarHeight = 50;
inline constexpr float kTabIconSize = 32;

// Texts and the surfaces under them.
inline constexpr Color kPage{242, 242, 247, 255};  // behind the panels of a scrolling page
inline constexpr Color kBackground = platform::colors::white;
inline constexpr Color kCaption{51, 51, 51, 255};  // body text on white or kPage
inline constexpr Color kLabel{90, 90, 90, 255};    // a field's label before its value
inline constexpr Color kValue{20, 20, 20, 255};
inline constexpr Color kDivider{220, 220, 220, 255};
inline constexpr Color kCardStroke{214, 214, 220, 255};
inline constexpr Color kPanelFill{236, 240, 246, 255};
inline constexpr Color kPanelStroke{196, 204, 216, 255};
inline constexpr Color kPanelCaption{60, 60, 60, 255};  // a shade lighter than kCaption
inline constexpr Color kFrame{178, 190, 205, 255};      // the line round a framed table
inline constexpr Color kAlertText{213, 0, 0, 255};  // the launch screen's loading line
inline constexpr Color kTitleText{31, 94, 168, 255};  // a table's column titles
// A caption on "button/banner_black.png"; kBannerTop is that banner's lightest colour.
inline constexpr Color kBannerText = platform::colors::white;
inline constexpr Color kBannerTop{74, 74, 74, 255};
// A screen title on "button/banner_gold.png": deep brown on the banner's face where the title
// sits (the middle of its gradient).
inline constexpr Color kGoldBanner{234, 198, 97, 255};
inline constexpr Color kBannerTitle{74, 52, 6, 255};
// The hot and cold page's count badges: yellow, as its legend says, over a dark outline.
inline constexpr Color kCountText{255, 226, 0, 255};
inline constexpr Color kCountOutline{58, 30, 0, 255};
// The tab bar: captions a shade deeper than the usual system grey and blue, so that they read
// on the bar.
inline constexpr Color kTabBar{247, 247, 247, 250};  // a touch see-through over the page
inline constexpr Color kTabCaption{108, 108, 112, 255};
inline constexpr Color kTabSelected{0, 96, 215, 255};

// The numbers written on balls: dark on the light balls, white on the deep ones. `face` is
// the mean colour of the ball where its number sits (the middle 56 % across, 40 % down), so
// the pair can be checked for contrast; the asset tests hold it to the real pictures.
struct BallFace {
  std::string_view image;
  Color face;
  Color number;
};
inline constexpr Color kBallTextDark{26, 26, 26, 255};
inline constexpr Color kBallTextLight = platform::colors::white;
inline constexpr std::array<BallFace, 6> kBallFaces = {{
    {"images/green.png", {70, 176, 90, 255}, kBallTextDark},
    {"images/orange.png", {245, 149, 31, 255}, kBallTextDark},
    {"images/yellow.png", {247, 211, 55, 255}, kBallTextDark},
    {"images/red.png", {202, 57, 56, 255}, kBallTextLight},
    {"images/star.png", {129, 87, 156, 255}, kBallTextLight},
    {"images/doublewin_circle.png", {240, 249, 248, 255}, kBallTextDark},
}};

// The colour of the number on `image`; dark on a ball the table does not know.
constexpr Color ball_text_colour(std::string_view image) {
  for (const BallFace& f : kBallFaces) {
    if (f.image == image) return f.number;
  }
  return kBallTextDark;
}

// Text colours over the surfaces they are drawn on, for the contrast check.
struct TextPair {
  std::string_view what;
  Color text;
  Color under;
};
// The darkest band of "images/panel.png", under the hot and cold page's legend.
inline constexpr Color kLegendPanel{223, 229, 238, 255};
inline constexpr TextPair kTextPairs[] = {
    {"caption on the page", kCaption, kPage},
    {"caption on white", kCaption, kBackground},
    {"label on white", kLabel, kBackground},
    {"value on white", kValue, kBackground},
    {"caption on a panel", kCaption, kPanelFill},
    {"picker caption on a panel", kPanelCaption, kPanelFill},
    {"label on a panel", kLabel, kPanelFill},
    {"value on a panel", kValue, kPanelFill},
    {"caption on the black banner", kBannerText, kBannerTop},
    {"loading line on white", kAlertText, kBackground},
    {"column titles on white", kTitleText, kBackground},
    {"tab caption on the bar", kTabCaption, kTabBar},
    {"selected tab caption on the bar", kTabSelected, kTabBar},
    {"legend on the panel image", kCaption, kLegendPanel},
    {"badge count on its outline", kCountText, kCountOutline},
    {"title on the gold banner", kBannerTitle, kGoldBanner},
};

// WCAG's contrast ratio of two opaque colours, 1 to 21.
double contrast_ratio(Color a, Color b);

}  // namespace lumora::screens::theme
