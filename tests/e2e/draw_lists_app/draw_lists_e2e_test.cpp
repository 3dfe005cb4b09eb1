// The draw history and result analysis screens through the headless driver, on the real seed
// data: enter, switch games, drag a list, switch away and back (the same rows in view), leave
// by a tab and come back (威力彩 on top again), reading what the dumps show.

#include <set>
#include <string>
#include <vector>

#include "e2e/draw_lists_app/draw_lists_run.h"

namespace lumora::e2e {
namespace {

const std::string kHistory = "scr_drawhistory";
const std::string kAnalysis = "scr_analyst1";

struct Game {
  int code;
  std::string list_file;
  int numbers;  // no1..no<numbers> on a row
};
const Game kPower{1, "power_ball_list.json", 7}, kLotto{2, "big_lotto_list.json", 7},
    kToday{3, "today_lotto_list.json", 5}, kStar{4, "star_lotto_list.json", 7},
    kDouble{7, "doublewin_result.json", 12};

std::set<int> indices(const std::map<int, ShownRow>& rows) {
  std::set<int> out;
  for (const auto& [i, r] : rows) out.insert(i);
  return out;
}

// Every shown row carries its record's draw number, date and numbers as stored.
void expect_rows_match(const std::map<int, ShownRow>& rows, const json& list, const Game& g) {
  for (const auto& [i, row] : rows) {
    SCOPED_TRACE("row " + std::to_string(i));
    const json& rec = list.at(static_cast<std::size_t>(i));
    ASSERT_GE(row.texts.size(), 2u);
    EXPECT_EQ(row.texts[0], field_text(rec, "draw_no"));
    EXPECT_EQ(row.texts[1], field_text(rec, "draw_date_cn"));
    ASSERT_EQ(row.numbers.size(), static_cast<std::size_t>(g.numbers));
    for (int k = 1; k <= g.numbers; ++k) {
      EXPECT_EQ(row.numbers.at(k), field_text(rec, "no" + std::to_string(k)));
    }
  }
}

// Only game `code`'s button is lit.
void expect_selected(const json& dump, const std::string& layer, const std::vector<int>& codes,
                     int code) {
  for (int c : codes) {
    SCOPED_TRACE("game_" + std::to_string(c));
    EXPECT_DOUBLE_EQ(*alpha_of(dump, layer, "game_" + std::to_string(c)), c == code ? 1.0 : 0.5);
  }
}

TEST(DrawListsE2E, DrawHistoryListsEveryGameAndKeepsEachListsPlace) {
  AppRun app;
  ASSERT_EQ(app.run({"wait 3100", "tap-text 過往派彩", "dump enter.json",
                     "tap-name game_2", "drag 160 450 160 150 300", "wait 3000", "dump lotto.json",
                     "tap-name game_3", "dump today.json",
                     "tap-name game_4", "dump star.json",
                     "tap-name game_7", "dump double.json",
                     "tap-name game_2", "dump lotto_again.json",
                     "tap-text 核對", "tap-text 過往派彩", "dump back.json"}),
            0)
      << app.log();
  const std::vector<int> codes = {1, 2, 3, 4, 7};

  const json enter = app.dump("enter.json");
  EXPECT_EQ(enter["scene"], kHistory);
  expect_selected(enter, kHistory, codes, 1);
  const auto power_rows = shown_rows(enter, kHistory, 1);
  ASSERT_FALSE(power_rows.empty());
  EXPECT_EQ(*indices(power_rows).begin(), 0);  // the newest draw on top
  EXPECT_LE(power_rows.size(), 14u);           // only the rows in view are built
  for (int c : {2, 3, 4, 7}) EXPECT_TRUE(shown_rows(enter, kHistory, c).empty()) << c;
  expect_rows_match(power_rows, seed_list(kPower.list_file), kPower);
  // The "+" stands between the sixth ball and the red one.
  EXPECT_EQ(power_rows.at(0).texts.at(8), "+");
  EXPECT_EQ(power_rows.at(0).images.back(), "images/red.png");

  const json lotto = app.dump("lotto.json");
  expect_selected(lotto, kHistory, codes, 2);
  const auto lotto_rows = shown_rows(lotto, kHistory, 2);
  ASSERT_FALSE(lotto_rows.empty());
  EXPECT_GT(*indices(lotto_rows).begin(), 5);  // dragged down the list
  expect_rows_match(lotto_rows, seed_list(kLotto.list_file), kLotto);

  const json today = app.dump("today.json");
  const auto today_rows = shown_rows(today, kHistory, 3);
  EXPECT_EQ(*indices(today_rows).begin(), 0);  // each list has its own place
  expect_rows_match(today_rows, seed_list(kToday.list_file), kToday);

  // Star rows: the two logos, one number and one date for both results, four over three.
  const auto star_rows = shown_rows(app.dump("star.json"), kHistory, 4);
  ASSERT_FALSE(star_rows.empty());
  expect_rows_match(star_rows, seed_list(kStar.list_file), kStar);
  const ShownRow& star = star_rows.at(0);
  EXPECT_EQ(star.images.at(0), "logo/4_star_lottery.png");
  EXPECT_EQ(star.images.at(1), "logo/3_star_lottery.png");
  expect_rows_match(shown_rows(app.dump("double.json"), kHistory, 7),
                    seed_list(kDouble.list_file), kDouble);

  // Back on 大樂透: the same rows where they were.
  const auto lotto_again = shown_rows(app.dump("lotto_again.json"), kHistory, 2);
  ASSERT_EQ(indices(lotto_again), indices(lotto_rows));
  for (const auto& [i, row] : lotto_rows) EXPECT_DOUBLE_EQ(lotto_again.at(i).y, row.y) << i;

  // A new entry starts over on 威力彩 at the top.
  const json back = app.dump("back.json");
  expect_selected(back, kHistory, codes, 1);
  EXPECT_EQ(indices(shown_rows(back, kHistory, 1)), indices(power_rows));
  EXPECT_TRUE(shown_rows(back, kHistory, 2).empty());
}

// The draw total of a seed record over no1..no<count>, by numeric value.
int total_of(const json& rec, int count) {
  int total = 0;
  for (int k = 1; k <= count; ++k) total += *number_of(rec, "no" + std::to_string(k));
  return total;
}

// Every shown row of a number game: its total in bold and the marker of its parity.
void expect_totals(const std::map<int, ShownRow>& rows, const json& list, const Game& g) {
  for (const auto& [i, row] : rows) {
    SCOPED_TRACE("row " + std::to_string(i));
    const int total = total_of(list.at(static_cast<std::size_t>(i)), g.numbers);
    ASSERT_GE(row.texts.size(), 3u);
    EXPECT_EQ(row.texts[row.texts.size() - 3], "總和");
    EXPECT_EQ(row.texts[row.texts.size() - 2], "單／雙");
    EXPECT_EQ(row.texts.back(), std::to_string(total));
    EXPECT_EQ(row.images.back(),
              total % 2 == 0 ? "images/even_number.png" : "images/odd_number.png");
  }
}

bool shows_text(const json& dump, const std::string& layer, const std::string& text) {
  for (const json& o : dump["objects"]) {
    if (o.value("layer", "") == layer && o.value("text", "") == text) return true;
  }
  return false;
}

TEST(DrawListsE2E, ResultAnalysisTotalsEveryDrawAndKeepsEachTablesPlace) {
  AppRun app;
  ASSERT_EQ(app.run({"wait 3100", "tap-text 結果分析", "dump enter.json",
                     "drag 160 450 160 120 200", "wait 3000", "dump power_dragged.json",
                     "tap-name game_2", "dump lotto.json",
                     "tap-name game_3", "drag 160 450 160 100 150", "wait 3000", "dump today.json",
                     "tap-name game_4", "dump star.json",
                     "tap-name game_1", "dump power_again.json",
                     "tap-text 心水組合", "tap-text 結果分析", "dump back.json"}),
            0)
      << app.log();
  const std::vector<int> codes = {1, 2, 3, 4};

  const json enter = app.dump("enter.json");
  EXPECT_EQ(enter["scene"], kAnalysis);
  expect_selected(enter, kAnalysis, codes, 1);
  EXPECT_TRUE(shows_text(enter, kAnalysis, "威力彩/38樂合彩 (一，四開彩）"));
  const auto power_top = shown_rows(enter, kAnalysis, 1);
  ASSERT_FALSE(power_top.empty());
  EXPECT_EQ(*indices(power_top).begin(), 0);
  const json power_list = seed_list(kPower.list_file);
  expect_rows_match(power_top, power_list, kPower);
  expect_totals(power_top, power_list, kPower);

  const auto power_dragged = shown_rows(app.dump("power_dragged.json"), kAnalysis, 1);
  EXPECT_GT(*indices(power_dragged).begin(), 5);
  expect_totals(power_dragged, power_list, kPower);

  const json lotto = app.dump("lotto.json");
  expect_selected(lotto, kAnalysis, codes, 2);
  EXPECT_TRUE(shows_text(lotto, kAnalysis, "大樂透/49樂合彩 (二，五開彩）"));
  const auto lotto_rows = shown_rows(lotto, kAnalysis, 2);
  EXPECT_EQ(*indices(lotto_rows).begin(), 0);
  expect_totals(lotto_rows, seed_list(kLotto.list_file), kLotto);

  const json today = app.dump("today.json");
  EXPECT_TRUE(shows_text(today, kAnalysis, "今彩539/39樂合彩 (一至六開彩）"));
  const json today_list = seed_list(kToday.list_file);
  const auto today_rows = shown_rows(today, kAnalysis, 3);
  EXPECT_GT(*indices(today_rows).begin(), 5);
  expect_rows_match(today_rows, today_list, kToday);
  expect_totals(today_rows, today_list, kToday);

  // Star rows: seven digits four over three, no total and no marker.
  const json star = app.dump("star.json");
  EXPECT_TRUE(shows_text(star, kAnalysis, "4星彩/3星彩"));
  EXPECT_FALSE(shows_text(star, kAnalysis, "總和"));
  EXPECT_FALSE(shows_text(star, kAnalysis, "單／雙"));
  const auto star_rows = shown_rows(star, kAnalysis, 4);
  ASSERT_FALSE(star_rows.empty());
  expect_rows_match(star_rows, seed_list(kStar.list_file), kStar);

  // Back on 威力彩: the table where it was left.
  const auto power_again = shown_rows(app.dump("power_again.json"), kAnalysis, 1);
  ASSERT_EQ(indices(power_again), indices(power_dragged));
  for (const auto& [i, row] : power_dragged) EXPECT_DOUBLE_EQ(power_again.at(i).y, row.y) << i;

  // A new entry: 威力彩 selected, its caption, every table at its first row.
  const json back = app.dump("back.json");
  expect_selected(back, kAnalysis, codes, 1);
  EXPECT_TRUE(shows_text(back, kAnalysis, "威力彩/38樂合彩 (一，四開彩）"));
  EXPECT_EQ(indices(shown_rows(back, kAnalysis, 1)), indices(power_top));
}

}  // namespace
}  // namespace lumora::e2e
