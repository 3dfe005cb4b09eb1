// Layout faults a player sees: on every screen size the home panels and the check results
// rows keep their balls, captions and buttons inside the content column (a wide letterboxed
// window used to spread them over the whole window) and the check results list and the tab
// bar span the screen from edge to edge; the prize table's ball rows stand centred, 今彩539's five
// too.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "e2e/checking_app/checking_run.h"

namespace lumora::e2e {
namespace {

// Driver options naming a device and its screen size in pixels.
class LetterboxLayout : public ::testing::TestWithParam<const char*> {};

// Left and right edges of a dumped object, in content units.
double left_of(const json& o) {
  return o["x"].get<double>();
}
double right_of(const json& o) {
  return o["x"].get<double>() + o["w"].get<double>();
}

TEST_P(LetterboxLayout, ContentStaysInTheColumnAndTheListSpansTheScreen) {
  AppRun app;
  ASSERT_EQ(
      app.run({"wait 3000", "dump home.json", "tap-text 核對", "tap-image button/btn_lucky.png",
               "tap-image button/btn_check.png", "wait 300", "dump check.json", "quit"},
              7, GetParam()),
      0)
      << app.log();

  const json home = app.dump("home.json");
  const double cw = home["content"]["width"].get<double>();
  const double W = home["content"]["W"].get<double>(), ox = home["content"]["ox"].get<double>();
  int seen = 0;
  for (const auto& [name, o] : named(home, "scr_home_scroll")) {
    if (name.rfind("panel_", 0) != 0 && name.rfind("prize_", 0) != 0) continue;
    ++seen;
    EXPECT_GE(left_of(o), 0) << name;
    EXPECT_LE(right_of(o), cw) << name;
  }
  EXPECT_GT(seen, 0);
  // The tab bar's tabs stay in the column; its bar reaches both edges of the screen.
  bool bar_seen = false;
  for (const json& o : home["objects"]) {
    if (o.value("layer", "") != "top") continue;
    if (o.value("name", "") == "tab_bar") {
      EXPECT_NEAR(left_of(o), 0, 0.01);
      EXPECT_NEAR(o["w"].get<double>(), cw, 0.01);
    }
    if (o.value("kind", "") == "rect" && o["h"].get<double>() > 40) {
      bar_seen = true;
      EXPECT_NEAR(left_of(o), -ox, 0.01);
      EXPECT_NEAR(o["w"].get<double>(), W, 0.01);
    }
  }
  EXPECT_TRUE(bar_seen);

  const json check = app.dump("check.json");
  bool list_seen = false;
  for (const json& o : check["objects"]) {
    if (o.value("layer", "") != "check_biglotto_draw") continue;
    if (o.value("kind", "") == "tableview") {
      list_seen = true;
      EXPECT_NEAR(left_of(o), -ox, 0.01);
      EXPECT_NEAR(o["w"].get<double>(), W, 0.01);
    }
    const std::string name = o.value("name", "");
    if (name.rfind("draw_0_no", 0) == 0) {
      EXPECT_GE(left_of(o), 0) << name;
      EXPECT_LE(right_of(o), cw) << name;
    }
  }
  EXPECT_TRUE(list_seen);
}

INSTANTIATE_TEST_SUITE_P(Screens, LetterboxLayout,
                         ::testing::Values("--device Desktop --screen 1280x800",
                                           "--device iPad --screen 768x1024",
                                           "--device iPhone --screen 640x1136",
                                           "--device Pixel --screen 1080x2340"));

TEST(PrizeBalls, EveryGamesRowStandsCentred) {
  AppRun app;
  // The lower panels' prize buttons are reached after scrolling the page.
  ASSERT_EQ(app.run({"wait 3000",
                     "tap-name prize_7",
                     "wait 300",
                     "dump p7.json",
                     "tap-name prize_close",
                     "tap-name prize_2",
                     "wait 300",
                     "dump p2.json",
                     "tap-name prize_close",
                     "drag 160 420 160 60 200",
                     "drag 160 420 160 60 200",
                     "wait 3000",
                     "tap-name prize_1",
                     "wait 300",
                     "dump p1.json",
                     "tap-name prize_close",
                     "tap-name prize_3",
                     "wait 300",
                     "dump p3.json",
                     "quit"}),
            0)
      << app.log();
  const std::set<std::string> pictures = {"images/orange.png", "images/red.png",
                                          "images/doublewin_circle.png"};
  for (const char* shot : {"p7.json", "p2.json", "p1.json", "p3.json"}) {
    SCOPED_TRACE(shot);
    const json dump = app.dump(shot);
    const double cw = dump["content"]["width"].get<double>();
    std::map<double, std::pair<double, double>> rows;  // y -> leftmost, rightmost edge
    for (const json& o : dump["objects"]) {
      if (o.value("layer", "") != "scr_prizeinfo" || !pictures.contains(o.value("image", "")))
        continue;
      auto [it, fresh] = rows.try_emplace(o["y"].get<double>(), left_of(o), right_of(o));
      if (!fresh) {
        it->second.first = std::min(it->second.first, left_of(o));
        it->second.second = std::max(it->second.second, right_of(o));
      }
    }
    ASSERT_FALSE(rows.empty());
    for (const auto& [y, edges] : rows) {
      EXPECT_NEAR((edges.first + edges.second) / 2, cw / 2, 0.5) << "row at y " << y;
    }
  }
}

}  // namespace
}  // namespace lumora::e2e
