// The road of one favourite through the headless driver: save a set on the checking screen,
// open the favourites, see its row, check it (rows only after the cross-fade, matches lit),
// go back, delete it, read "user_fav.json". And a delete deep in a long list, which keeps the
// list where it was scrolled to.

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/favourite_app/favourite_run.h"

namespace lumora::e2e {
namespace {

TEST(FavouriteE2E, TheRoadOfOneFavourite) {
  const json lotto = seed_list("big_lotto_list.json");
  const json& newest = lotto[0];
  // Two main numbers and the special number of the newest draw, and three it lacks.
  const std::set<int> picks = picks_against(newest);

  AppRun app;
  std::vector<std::string> script = {"wait 3100", "tap-text 核對", "tap-name game_2"};
  for (int id : picks) script.push_back(tap_ball(id));
  for (const std::string& line : std::vector<std::string>{
           "tap-image button/btn_check.png", "wait 300", "tap-name back",
        "tap-image button/btn_save.png", "tap-name alert_button", "tap-text " + kFavouritesTab,
        "dump list.json", "tap-name fav_0_check", "wait 200", "dump fading.json", "wait 60",
        "dump overlay.json", "tap-name back", "dump back.json", "tap-name fav_0_delete",
        "dump deleted.json"}) {
    script.push_back(line);
  }
  ASSERT_EQ(app.run(script), 0) << app.log();

  // The list: the title, one row with its logo and the numbers as stored.
  const json list = app.dump("list.json");
  EXPECT_EQ(list["scene"], kFavScreen);
  EXPECT_TRUE(shows_text(list, "心水組合"));
  EXPECT_EQ(rows_of(list, kFavScreen, "fav_"), (std::set<int>{0}));
  EXPECT_EQ(count_image(list, kFavScreen, "logo/big_lottery_logo.png"), 1);
  std::vector<std::string> texts;
  for (int id : picks) texts.push_back(std::to_string(id));
  EXPECT_EQ(fav_balls(list, 0), texts);

  // During the cross-fade the overlay shows no rows; once it has finished, every row built
  // lights the favourite's numbers by 大樂透's rule, the special number included.
  const json fading = app.dump("fading.json");
  EXPECT_EQ(fading["overlay"], kFavOverlay);
  EXPECT_TRUE(rows_of(fading, kFavOverlay, "draw_").empty());
  const json overlay = app.dump("overlay.json");
  const std::set<int> rows = rows_of(overlay, kFavOverlay, "draw_");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(*rows.begin(), 0);
  EXPECT_LT(rows.size(), 12u) << "only the rows in view are built";
  for (int row : rows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(lit_fields(overlay, row), expected_lit(lotto.at(row), picks, 49, 7));
  }
  EXPECT_EQ(lit_fields(overlay, 0), (std::set<int>{1, 2, 7}));
  EXPECT_TRUE(shows_text(overlay, "開獎日期:" + newest["draw_date_en"].get<std::string>()));
  EXPECT_EQ(count_image(overlay, kFavOverlay, "images/orange.png"), 0) << "green balls here";
  EXPECT_EQ(count_image(overlay, kFavOverlay, "images/red.png"),
            static_cast<int>(rows.size()));
  EXPECT_EQ(count_image(overlay, kFavOverlay, "button/btn_back_zh-Hant.png"), 1);

  // Back: the favourites as they were; the delete leaves an empty list and file.
  const json back = app.dump("back.json");
  EXPECT_TRUE(back["overlay"].is_null());
  EXPECT_EQ(rows_of(back, kFavScreen, "fav_"), (std::set<int>{0}));
  EXPECT_TRUE(rows_of(app.dump("deleted.json"), kFavScreen, "fav_").empty());
  EXPECT_EQ(json::parse(read_file(app.documents() / "user_fav.json")), json::array());
}

// Forty favourites of 今彩539, no1 of the i-th being i % 39 + 1: more than a drag scrolls
// through, so the list stands in its middle.
std::string forty_favourites() {
  json favs = json::array();
  for (int i = 0; i < 40; ++i) {
    favs.push_back({{"draw_no", ""}, {"drawtype", 3}, {"no1", i % 39 + 1}, {"no2", 21}, {"no3", 22},
                    {"no4", 23}, {"no5", 24}, {"no6", ""}, {"no7", ""}, {"no8", ""},
                    {"used", true}});
  }
  return favs.dump();
}

TEST(FavouriteE2E, ADeleteDeepInTheListKeepsItWhereItWasScrolled) {
  const std::vector<std::string> scroll = {"wait 3100", "tap-text " + kFavouritesTab,
                                           "drag 160 450 160 200 300", "wait 3000",
                                           "dump before.json"};
  // A first run finds the rows in view after the drag; the second deletes one of them.
  AppRun look;
  std::ofstream(look.documents() / "user_fav.json") << forty_favourites();
  ASSERT_EQ(look.run(scroll), 0) << look.log();
  const std::set<int> in_view = rows_of(look.dump("before.json"), kFavScreen, "fav_");
  ASSERT_GT(*in_view.begin(), 0) << "the drag should scroll the list";
  const int victim = *std::next(in_view.begin(), 2);

  AppRun app;
  std::ofstream(app.documents() / "user_fav.json") << forty_favourites();
  std::vector<std::string> script = scroll;
  script.push_back("tap-name fav_" + std::to_string(victim) + "_delete");
  script.push_back("dump after.json");
  ASSERT_EQ(app.run(script), 0) << app.log();

  const json before = app.dump("before.json");
  const json after = app.dump("after.json");
  ASSERT_EQ(rows_of(before, kFavScreen, "fav_"), in_view);
  EXPECT_EQ(*rows_of(after, kFavScreen, "fav_").begin(), *in_view.begin())
      << "the list did not jump to the top";
  const std::string at = "fav_" + std::to_string(victim) + "_delete";
  EXPECT_EQ(named(after, kFavScreen)[at]["y"], named(before, kFavScreen)[at]["y"]);
  // The row below moved up into the deleted one's place and shows its own favourite.
  EXPECT_EQ(fav_balls(after, victim).front(), std::to_string((victim + 1) % 39 + 1));
  const json file = json::parse(read_file(app.documents() / "user_fav.json"));
  ASSERT_EQ(file.size(), 39u);
  for (int i = 0; i < 39; ++i) {
    EXPECT_EQ(file[i]["draw_no"], i + 1);
    EXPECT_EQ(file[i]["no1"], (i < victim ? i : i + 1) % 39 + 1);
  }
}

// A number stored as text shows as stored, and never matches: the newest 今彩539 draw's no1
// stays dim though the favourite holds its text.
TEST(FavouriteE2E, ANumberStoredAsTextShowsButNeverMatches) {
  const json today = seed_list("today_lotto_list.json");
  const std::string text_no1 = std::to_string(*number_of(today[0], "no1"));
  const std::set<int> numbers = {*number_of(today[0], "no2"), *number_of(today[0], "no3"), 38, 39};
  json fav = {{"drawtype", 3}, {"no1", text_no1}, {"used", true}};
  int k = 2;
  for (int n : numbers) fav["no" + std::to_string(k++)] = n;
  AppRun app;
  std::ofstream(app.documents() / "user_fav.json") << json::array({fav}).dump();
  ASSERT_EQ(app.run({"wait 3100", "tap-text " + kFavouritesTab, "dump list.json",
                     "tap-name fav_0_check", "wait 300", "dump overlay.json"}),
            0)
      << app.log();
  EXPECT_EQ(fav_balls(app.dump("list.json"), 0).front(), text_no1);
  const json overlay = app.dump("overlay.json");
  const std::set<int> rows = rows_of(overlay, kFavOverlay, "draw_");
  ASSERT_TRUE(rows.count(0));
  for (int row : rows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(lit_fields(overlay, row), expected_lit(today.at(row), numbers, 39, 5));
  }
  EXPECT_EQ(lit_fields(overlay, 0), (std::set<int>{2, 3}));
}

TEST(FavouriteE2E, ARecordOfNoKnownGameShowsAndItsCheckDoesNothing) {
  AppRun app;
  std::ofstream(app.documents() / "user_fav.json")
      << R"([{"draw_no":"","drawtype":"","no1":"","no2":"","no3":"","no4":"","no5":"",)"
         R"("no6":"","no7":"","no8":"","used":false}])";
  ASSERT_EQ(app.run({"wait 3100", "tap-text " + kFavouritesTab, "tap-name fav_0_check",
                     "wait 300", "dump after.json"}),
            0)
      << app.log();
  const json after = app.dump("after.json");
  EXPECT_TRUE(after["overlay"].is_null());
  EXPECT_EQ(fav_balls(after, 0), std::vector<std::string>(6, "")) << "six blank balls";
  EXPECT_EQ(count_image(after, kFavScreen, "images/green.png"), 6);
  EXPECT_NE(app.log().find("no draw list"), std::string::npos) << app.log();
}

}  // namespace
}  // namespace lumora::e2e
