// Golden screenshots of the favourites list (a set of each game and one of no known game) and
// of the favourite check overlay of each game, each set holding numbers of its game's newest
// stored draw so that the first row lights up. LUMORA_UPDATE_GOLDENS=1 rewrites the goldens.

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/favourite_app/favourite_run.h"
#include "support/golden_compare.h"

namespace lumora::e2e {
namespace {

// A stored set of `drawtype` as the checking screen saves one: the numbers of fields `fields`
// of `draw` and `more`, ascending, then `second` in no7 when given.
json set_from(int drawtype, const json& draw, const std::vector<int>& fields, std::vector<int> more,
              std::optional<int> second = std::nullopt) {
  for (int field : fields) more.push_back(*number_of(draw, "no" + std::to_string(field)));
  std::sort(more.begin(), more.end());
  json f = {{"draw_no", ""}, {"drawtype", drawtype}};
  int k = 1;
  for (int n : more) f["no" + std::to_string(k++)] = n;
  for (; k <= 8; ++k) f["no" + std::to_string(k)] = "";
  if (second) f["no7"] = *second;
  f["used"] = true;
  return f;
}

TEST(FavouriteGolden, TheListAndTheOverlayOfEachGame) {
  const json power = seed_list("power_ball_list.json")[0];
  const json lotto = seed_list("big_lotto_list.json")[0];
  const json today = seed_list("today_lotto_list.json")[0];
  const json daifull = seed_list("daifullchoi_result.json")[0];
  json favs = json::array();
  // 威力彩: three of the first zone and a second-zone pick of 7 (the draw's no7 stays dim).
  favs.push_back(set_from(1, power, {1, 2, 3}, {30, 31, 32}, 7));
  favs.push_back(set_from(2, lotto, {1, 3, 7}, {41, 42, 43}));  // the special number lights
  favs.push_back(set_from(3, today, {1, 2, 4}, {37, 38}));
  favs.push_back(set_from(6, daifull, {2, 4, 7}, {1, 2, 3, 4}));
  favs.push_back({{"draw_no", ""},
                  {"drawtype", ""},
                  {"no1", ""},
                  {"no2", ""},
                  {"no3", ""},
                  {"no4", ""},
                  {"no5", ""},
                  {"no6", ""},
                  {"no7", ""},
                  {"no8", ""},
                  {"used", false}});

  AppRun app;
  std::ofstream(app.documents() / "user_fav.json") << favs.dump();
  std::vector<std::string> script = {"wait 3100", "tap-text " + kFavouritesTab, "wait 10",
                                     "screenshot fav_list.png"};
  const char* shots[] = {"fav_overlay_power.png", "fav_overlay_lotto.png", "fav_overlay_today.png",
                         "fav_overlay_daifull.png"};
  for (int row = 0; row < 4; ++row) {
    script.push_back("tap-name fav_" + std::to_string(row) + "_check");
    script.push_back("wait 300");
    script.push_back(std::string("screenshot ") + shots[row]);
    script.push_back("tap-name back");
  }
  ASSERT_EQ(app.run(script), 0) << app.log();

  std::vector<std::string> all = {"fav_list.png"};
  all.insert(all.end(), std::begin(shots), std::end(shots));
  for (const std::string& shot : all) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(test::compare_with_golden(app.file(shot), fs::path(GOLDEN_DIR) / shot), "");
  }
}

}  // namespace
}  // namespace lumora::e2e
