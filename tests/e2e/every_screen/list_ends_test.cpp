// Every scrolling list dragged to its end, at every display profile: its last row comes to
// rest wholly above the tab bar (the list runs under the bar, and its end used to stay there,
// out of reach), and a tap on that row's button acts on that row.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/every_screen/every_screen_run.h"

namespace lumora::e2e {
namespace {

constexpr std::size_t kDraws = 30;
constexpr int kFavourites = 12;

// Flicks up the list, then time for the glide and the spring back from the end to settle.
void to_the_end(std::vector<std::string>& script) {
  for (int i = 0; i < 5; ++i) script.push_back("drag 160 380 160 200 80");
  script.push_back("wait 4000");
}

// Twelve 威力彩 favourites and, last, one of 今彩539, so that the check of the last row shows
// which row the tap reached.
std::string twelve_favourites() {
  json favs = json::array();
  for (int i = 0; i < kFavourites; ++i) {
    const bool last = i == kFavourites - 1;
    favs.push_back({{"draw_no", i + 1},
                    {"drawtype", last ? 3 : 1},
                    {"no1", i + 1},
                    {"no2", 20},
                    {"no3", 21},
                    {"no4", 22},
                    {"no5", 23},
                    {"no6", last ? json("") : json(24)},
                    {"no7", ""},
                    {"no8", ""},
                    {"used", true}});
  }
  return favs.dump();
}

// The highest index among the names "<prefix><index><rest>" of `layer`, or -1.
int last_row(const json& dump, const std::string& layer, const std::string& prefix) {
  int last = -1;
  for (const auto& [name, o] : named(dump, layer)) {
    if (name.rfind(prefix, 0) == 0) last = std::max(last, std::stoi(name.substr(prefix.size())));
  }
  return last;
}

class ListEnds : public ::testing::TestWithParam<Profile> {};

TEST_P(ListEnds, EveryListComesToRestWithItsLastRowAboveTheTabBar) {
  AppRun app;
  write_short_lists(app, kDraws);
  std::ofstream(app.documents() / "user_fav.json") << twelve_favourites();
  // A prize table longer than its box: the doublewin tiers eight times over.
  json tiers = seed_list("doublewin_prizeinfo.json"), long_table = json::array();
  for (int i = 0; i < 8; ++i)
    for (const json& t : tiers) long_table.push_back(t);
  std::ofstream(app.documents() / "doublewin_prizeinfo.json") << long_table.dump();

  std::vector<std::string> s = {"wait 3100", "tap-name prize_7", "wait 300"};
  to_the_end(s);
  s.insert(s.end(), {"dump prize.json", "tap-name prize_close"});
  to_the_end(s);
  s.insert(s.end(), {"dump home.json", "tap-text 過往派彩"});
  const std::vector<int> history = {1, 2, 3, 4, 7}, analysis = {1, 2, 3, 4};
  for (int code : history) {
    s.push_back("tap-name game_" + std::to_string(code));
    to_the_end(s);
    s.push_back("dump history_" + std::to_string(code) + ".json");
  }
  s.push_back("tap-text 結果分析");
  for (int code : analysis) {
    s.push_back("tap-name game_" + std::to_string(code));
    to_the_end(s);
    s.push_back("dump analysis_" + std::to_string(code) + ".json");
  }
  s.push_back("tap-text 熱門號碼");
  to_the_end(s);
  s.insert(s.end(), {"dump hot.json", "tap-text 核對", "tap-image button/btn_lucky.png",
                     "tap-image button/btn_check.png", "wait 300"});
  to_the_end(s);
  s.insert(s.end(), {"dump check.json", "tap-name back", "tap-text 心水組合", "wait 300"});
  to_the_end(s);
  s.insert(s.end(), {"dump favourites.json", "tap-name fav_11_check", "wait 300"});
  to_the_end(s);
  s.insert(s.end(), {"dump fav_check.json", "quit"});
  ASSERT_EQ(app.run(s, 7, GetParam().options), 0) << app.log();

  struct Case {
    std::string dump, layer, row_prefix;  // row names "<row_prefix><index>..."
    int rows;                             // -1: a page without rows
  };
  std::vector<Case> cases = {
      {"prize.json", "scr_prizeinfo", "", -1},
      {"home.json", "scr_home_scroll", "", -1},
      {"hot.json", "scr_hot_number", "", -1},
      {"check.json", "check_biglotto_draw", "draw_", static_cast<int>(kDraws)},
      {"favourites.json", "scr_favourite", "fav_", kFavourites},
      {"fav_check.json", "check_fav_draw", "draw_", static_cast<int>(kDraws)},
  };
  for (int code : history)
    cases.push_back({"history_" + std::to_string(code) + ".json", "scr_drawhistory",
                     "row_" + std::to_string(code) + "_", static_cast<int>(kDraws)});
  for (int code : analysis)
    cases.push_back({"analysis_" + std::to_string(code) + ".json", "scr_analyst1",
                     "row_" + std::to_string(code) + "_", static_cast<int>(kDraws)});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.dump);
    const json dump = app.dump(c.dump);
    if (c.rows > 0) {
      EXPECT_EQ(last_row(dump, c.layer, c.row_prefix), c.rows - 1);
    }
    EXPECT_LE(lowest_drawn(dump, c.layer), tab_bar_top(dump) + 0.01);
  }

  // The end of each page is what its page holds last.
  const json home = app.dump("home.json");
  EXPECT_LE(bottom_of(named(home, "scr_home_scroll").at("panel_3")), tab_bar_top(home) + 0.01);
  const json hot = app.dump("hot.json");
  EXPECT_LE(bottom_of(named(hot, "scr_hot_number").at("hot_3_hot_box")), tab_bar_top(hot) + 0.01);
  // The prize table's last line rests inside its box.
  const json prize = app.dump("prize.json");
  const json table = named(prize, "scr_prizeinfo").at("prize_table");
  double last_line = 0;
  for (const json& o : prize["objects"]) {
    if (o.value("layer", "") == "scr_prizeinfo" && o.value("text", "") == tiers.back()["prize"])
      last_line = std::max(last_line, bottom_of(o));
  }
  EXPECT_GT(last_line, table["y"].get<double>());
  EXPECT_LE(last_line, bottom_of(table) + 0.01);

  // The last favourite's check reached that favourite: 今彩539's draws, five yellow balls.
  const json fav_check = app.dump("fav_check.json");
  EXPECT_EQ(fav_check["overlay"], "check_fav_draw");
  std::set<std::string> images;
  for (const json& o : fav_check["objects"]) {
    if (o.value("layer", "") == "check_fav_draw" && o.contains("image")) images.insert(o["image"]);
  }
  EXPECT_TRUE(images.contains("images/yellow.png"));
  EXPECT_FALSE(images.contains("images/green.png"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ListEnds, ::testing::ValuesIn(kProfiles), profile_name);

}  // namespace
}  // namespace lumora::e2e
