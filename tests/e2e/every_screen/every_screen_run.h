#pragma once
// What the tests of every screen share: the five display profiles, documents holding short
// lists made from the seed files, the tab bar's top edge and the objects of one layer.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/checking_app/checking_run.h"

namespace lumora::e2e {

// One device of each content size the app knows.
struct Profile {
  const char* name;
  const char* options;
};
inline constexpr Profile kProfiles[] = {
    {"phone_320x568", "--device iPhone --screen 640x1136"},
    {"tablet_360x480", "--device iPad --screen 768x1024"},
    {"phone_320x480", "--device iPhone --screen 640x960"},
    {"phone_320x512", "--device Android --screen 800x1280"},
    {"tall_320x570", "--device Pixel --screen 1080x2340"},  // letterboxed top and bottom
};
inline std::string profile_name(const ::testing::TestParamInfo<Profile>& p) {
  return p.param.name;
}

// The draw lists, cut to their first `n` draws: long enough to scroll, short enough to reach
// the end in a few flicks.
inline void write_short_lists(const AppRun& app, std::size_t n) {
  for (const char* name : {"power_ball_list.json", "big_lotto_list.json", "today_lotto_list.json",
                           "star_lotto_list.json", "doublewin_result.json"}) {
    json list = seed_list(name);
    if (list.size() > n) list.erase(list.begin() + static_cast<std::ptrdiff_t>(n), list.end());
    std::ofstream(app.documents() / name) << list.dump();
  }
}

// One 威力彩 favourite, as the checking screen saves one.
inline constexpr const char* kOneFavourite =
    R"([{"draw_no":1,"drawtype":1,"no1":1,"no2":2,"no3":3,"no4":4,"no5":5,"no6":6,)"
    R"("no7":"","no8":"","used":true}])";

// A walk through every screen and overlay, a dump of each: launch, home, prize, history,
// checking, check, alert (the save's message), analysis, favourites, fav_check, hot and exit
// (the back key's confirmation), each "<name>.json". It needs one 威力彩 favourite stored.
inline const std::vector<std::string> kEveryScreen = {
    "dump launch.json",
    "wait 3100",
    "dump home.json",
    "tap-name prize_7",
    "wait 300",
    "dump prize.json",
    "tap-name prize_close",
    "tap-text 過往派彩",
    "dump history.json",
    "tap-text 核對",
    "dump checking.json",
    "tap-image button/btn_lucky.png",
    "tap-image button/btn_check.png",
    "wait 300",
    "dump check.json",
    "tap-name back",
    "tap-image button/btn_save.png",
    "dump alert.json",
    "tap-name alert_button",
    "tap-text 結果分析",
    "dump analysis.json",
    "tap-text 心水組合",
    "wait 300",
    "dump favourites.json",
    "tap-name fav_0_check",
    "wait 300",
    "dump fav_check.json",
    "tap-name back",
    "tap-text 熱門號碼",
    "dump hot.json",
    "key back",
    "dump exit.json",
    "quit",
};

inline double bottom_of(const json& o) {
  return o["y"].get<double>() + o["h"].get<double>();
}

// The tab bar's top edge in content units.
inline double tab_bar_top(const json& dump) {
  for (const json& o : dump["objects"]) {
    if (o.value("layer", "") == "top" && o.value("name", "") == "tab_bar") return o["y"];
  }
  ADD_FAILURE() << "no tab bar in the dump";
  return 0;
}

// The lowest bottom edge of what `layer` draws, leaving out the scrolling views themselves (and
// the clipping areas inside them, which end where they end) and the backgrounds that cover the
// whole screen.
inline double lowest_drawn(const json& dump, const std::string& layer) {
  const double H = dump["content"]["H"];
  std::vector<double> view_bottoms;
  for (const json& o : dump["objects"]) {
    const std::string kind = o.value("kind", "");
    if (o.value("layer", "") == layer && (kind == "scrollview" || kind == "tableview"))
      view_bottoms.push_back(bottom_of(o));
  }
  double lowest = -1e9;
  for (const json& o : dump["objects"]) {
    if (o.value("layer", "") != layer) continue;
    const std::string kind = o.value("kind", "");
    if (kind == "scrollview" || kind == "tableview" || o["h"].get<double>() >= H - 0.5) continue;
    const bool view_area =
        kind == "group" && std::any_of(view_bottoms.begin(), view_bottoms.end(),
                                       [&](double b) { return std::abs(b - bottom_of(o)) < 0.01; });
    if (!view_area) lowest = std::max(lowest, bottom_of(o));
  }
  return lowest;
}

}  // namespace lumora::e2e
