// A text that comes from data is cut short at the room its screen gives it, on every screen
// and at every display profile: a draw number of 300 characters used to run over the balls
// and off the screen on the draw history, the result analysis and both check overlays.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/every_screen/every_screen_run.h"

namespace lumora::e2e {
namespace {

const std::string kLongNumber = [] {
  std::string s;
  for (int i = 0; i < 30; ++i) s += "1150000090";
  return s;
}();
const std::string kLongDate = [] {
  std::string s;
  for (int i = 0; i < 30; ++i) s += "115/01/29 ";
  return s;
}();

class LongTexts : public ::testing::TestWithParam<Profile> {};

TEST_P(LongTexts, AreCutShortInsideTheirRoomOnEveryScreen) {
  AppRun app;
  write_short_lists(app, 10);
  // The newest 威力彩 and doublewin draws, a doublewin prize tier and a hot number's count, each
  // with texts far longer than any screen.
  for (const char* name : {"power_ball_list.json", "doublewin_result.json"}) {
    json list = json::parse(read_file(app.documents() / name));
    list[0]["draw_no"] = kLongNumber;
    list[0]["draw_date_cn"] = kLongDate;
    list[0]["draw_date_en"] = kLongDate;
    std::ofstream(app.documents() / name) << list.dump();
  }
  json tiers = seed_list("doublewin_prizeinfo.json");
  tiers[0]["prize"] = kLongDate;
  tiers[0]["prize_amount"] = kLongNumber;
  tiers[0]["prize_unit"] = kLongNumber;
  std::ofstream(app.documents() / "doublewin_prizeinfo.json") << tiers.dump();
  json hot = seed_list("hotcoldnumber.json");
  hot[0]["total"] = kLongNumber;
  std::ofstream(app.documents() / "hotcoldnumber.json") << hot.dump();
  std::ofstream(app.documents() / "user_fav.json") << kOneFavourite;

  ASSERT_EQ(app.run(kEveryScreen, 7, GetParam().options), 0) << app.log();

  struct Case {
    std::string dump, layer;
    std::string first_ball;  // the first ball of the long draw's row ("": no row of balls)
  };
  const std::vector<Case> cases = {
      {"home.json", "scr_home_scroll", ""},
      {"prize.json", "scr_prizeinfo", ""},
      {"history.json", "scr_drawhistory", "row_1_0_no1"},
      {"analysis.json", "scr_analyst1", "row_1_0_no1"},
      {"hot.json", "scr_hot_number", ""},
      {"check.json", "check_biglotto_draw", "draw_0_no1"},
      {"fav_check.json", "check_fav_draw", "draw_0_no1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dump);
    const json dump = app.dump(c.dump);
    const double cw = dump["content"]["width"];
    int long_texts = 0;
    for (const json& o : dump["objects"]) {
      if (o.value("layer", "") != c.layer || o.value("kind", "") != "text") continue;
      const std::string text = o["text"];
      if (text.find(kLongNumber) == std::string::npos && text.find(kLongDate) == std::string::npos)
        continue;
      ++long_texts;
      EXPECT_GE(o["x"].get<double>(), -0.01) << text.substr(0, 20);
      EXPECT_LE(o["x"].get<double>() + o["w"].get<double>(), cw + 0.01) << text.substr(0, 20);
    }
    EXPECT_GT(long_texts, 0) << "the long texts are not on the screen";
    if (c.first_ball.empty()) continue;
    // The draw number stops short of the balls beside it.
    const json ball = named(dump, c.layer).at(c.first_ball);
    for (const json& o : dump["objects"]) {
      if (o.value("layer", "") == c.layer && o.value("text", "") == kLongNumber) {
        EXPECT_LE(o["x"].get<double>() + o["w"].get<double>(), ball["x"].get<double>() + 0.01);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, LongTexts, ::testing::ValuesIn(kProfiles), profile_name);

}  // namespace
}  // namespace lumora::e2e
