// The road of one check through the headless driver: open the checking tab, choose 大樂透,
// tap six balls, check, read the overlay's rows, close it, save, read "user_fav.json". And a
// shake while the overlay is open, which changes only the rows built after it.

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/checking_app/checking_run.h"

namespace lumora::e2e {
namespace {

const std::string kOverlay = "check_biglotto_draw";
const std::string kScreen = "scr_checking_draw";
// The checking tab's caption in the run's language.
const std::string kCheckingTab = "核對";

std::set<int> range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

// Indices of the overlay's rows present in a dump.
std::set<int> built_rows(const json& dump) {
  std::set<int> rows;
  for (const auto& [name, o] : named(dump, kOverlay)) {
    if (name.rfind("draw_", 0) == 0) rows.insert(std::stoi(name.substr(5)));
  }
  return rows;
}

// For every built row: the fields no<k> drawn at full opacity, and the fields that the picks
// should light by the game's rule (main picks against no1..no<compared>, the second zone
// against no7).
struct RowLights {
  std::set<int> shown_lit, expected_lit;
};
RowLights lights(const json& dump, const json& list, int row, const std::set<int>& main,
                 const std::set<int>& second, int compared) {
  RowLights r;
  const auto objs = named(dump, kOverlay);
  const json& rec = list.at(static_cast<std::size_t>(row));
  for (int k = 1; k <= 7; ++k) {
    const auto it = objs.find("draw_" + std::to_string(row) + "_no" + std::to_string(k));
    if (it != objs.end() && it->second["alpha"].get<double>() > 0.99) r.shown_lit.insert(k);
    const std::optional<int> v = number_of(rec, "no" + std::to_string(k));
    if (!v) continue;
    if ((k <= compared && main.count(*v)) || (k == 7 && second.count(*v))) r.expected_lit.insert(k);
  }
  return r;
}

bool has_text(const json& dump, const std::string& text) {
  for (const json& o : dump["objects"]) {
    if (o.value("text", "") == text) return true;
  }
  return false;
}

TEST(CheckingE2E, TheRoadOfOneCheck) {
  const json lotto = seed_list("big_lotto_list.json");
  ASSERT_GT(lotto.size(), 20u);
  const json& newest = lotto[0];
  // Two main numbers and the special number of the newest draw, and three it lacks.
  const std::set<int> picks = picks_against(newest);

  AppRun app;
  std::vector<std::string> script = {"wait 3100", "tap-text " + kCheckingTab, "dump entered.json",
                                     "tap-name game_2", "dump lotto.json"};
  for (int id : picks) script.push_back(tap_ball(id));
  for (const char* line : {"dump picked.json", "tap-image button/btn_check.png", "wait 300",
                           "dump overlay.json", "tap-name back", "dump closed.json",
                           "tap-image button/btn_save.png", "dump saved.json"}) {
    script.emplace_back(line);
  }
  ASSERT_EQ(app.run(script), 0) << app.log();

  // Entered: 威力彩 marked, balls 1..38 and the second zone shown, nothing selected.
  const json entered = app.dump("entered.json");
  EXPECT_EQ(entered["scene"], kScreen);
  EXPECT_EQ(balls(entered, "ball_", false), range(1, 38));
  EXPECT_EQ(balls(entered, "ball2_", false), range(1, 8));
  EXPECT_TRUE(balls(entered, "ball_", true).empty());
  EXPECT_TRUE(has_text(entered, "第2區 Second Zone"));
  const auto selector = [](const json& d) {
    std::vector<double> a;
    for (const char* n : {"game_1", "game_2", "game_3"}) a.push_back(named(d, kScreen)[n]["alpha"]);
    return a;
  };
  EXPECT_EQ(selector(entered), (std::vector<double>{1, 0.5, 0.5}));

  // 大樂透: 49 balls, no second zone, its button marked.
  const json lotto_dump = app.dump("lotto.json");
  EXPECT_EQ(balls(lotto_dump, "ball_", false), range(1, 49));
  EXPECT_TRUE(balls(lotto_dump, "ball2_", false).empty());
  EXPECT_TRUE(has_text(lotto_dump, "第2區 Second Zone"));
  EXPECT_EQ(selector(lotto_dump), (std::vector<double>{0.5, 1, 0.5}));
  EXPECT_EQ(balls(app.dump("picked.json"), "ball_", true), picks);

  // The overlay: the newest draw first, its picked numbers lit (the special number too, and
  // numbers stored as "09" match 9); every row built so far follows the same rule.
  const json overlay = app.dump("overlay.json");
  EXPECT_EQ(overlay["overlay"], kOverlay);
  const std::set<int> rows = built_rows(overlay);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(*rows.begin(), 0);
  EXPECT_LT(rows.size(), 12u) << "only the rows in view are built";
  for (int row : rows) {
    SCOPED_TRACE(row);
    const RowLights l = lights(overlay, lotto, row, picks, {}, 7);
    EXPECT_EQ(l.shown_lit, l.expected_lit);
  }
  EXPECT_EQ(lights(overlay, lotto, 0, picks, {}, 7).shown_lit, (std::set<int>{1, 2, 7}));
  EXPECT_TRUE(has_text(overlay, newest["draw_no"].get<std::string>()));
  EXPECT_TRUE(has_text(overlay, newest["no1"].get<std::string>())) << "numbers shown as stored";
  EXPECT_TRUE(has_text(overlay, "期 別:"));
  EXPECT_TRUE(has_text(overlay, "開獎日期:" + newest["draw_date_cn"].get<std::string>()));

  // Closed: the picker as it was.
  const json closed = app.dump("closed.json");
  EXPECT_TRUE(closed["overlay"].is_null());
  EXPECT_EQ(balls(closed, "ball_", true), picks);
  EXPECT_EQ(selector(closed), (std::vector<double>{0.5, 1, 0.5}));

  // Saved: one set of 大樂透 in ascending order, and the message.
  const json favs = json::parse(read_file(app.documents() / "user_fav.json"));
  ASSERT_EQ(favs.size(), 1u);
  const json& set = favs[0];
  EXPECT_EQ(set["drawtype"], 2);
  EXPECT_EQ(set["used"], true);
  std::vector<int> stored;
  for (int k = 1; k <= 6; ++k) stored.push_back(set["no" + std::to_string(k)].get<int>());
  EXPECT_EQ(stored, std::vector<int>(picks.begin(), picks.end()));
  EXPECT_EQ(set["no7"], "");
  EXPECT_EQ(set["no8"], "");
  const json saved = app.dump("saved.json");
  EXPECT_TRUE(has_text(saved, "心水組合已經保存！"));
  EXPECT_TRUE(has_text(saved, "Lumora"));
}

TEST(CheckingE2E, AnInvalidSetShowsTheMessageAndSavesNothing) {
  AppRun app;
  // 今彩539 with four numbers: the check refuses, and the save is not yet allowed.
  ASSERT_EQ(app.run({"wait 3100", "tap-text " + kCheckingTab, "tap-name game_3", tap_ball(1),
                     tap_ball(2), tap_ball(3), tap_ball(39), "tap-image button/btn_check.png",
                     "wait 300", "dump refused.json", "tap-name alert_button", "wait 10",
                     "tap-image button/btn_save.png", "wait 10", "dump after_save.json"}),
            0)
      << app.log();
  const json refused = app.dump("refused.json");
  EXPECT_TRUE(refused["overlay"].is_null());
  EXPECT_EQ(balls(refused, "ball_", true), (std::set<int>{1, 2, 3, 39}));
  EXPECT_TRUE(has_text(refused, "未能核對，請再輸入!"));
  // With the message closed, the save button is reached and does nothing.
  const json after_save = app.dump("after_save.json");
  EXPECT_FALSE(has_text(after_save, "未能核對，請再輸入!"));
  EXPECT_FALSE(has_text(after_save, "心水組合已經保存！"));
  EXPECT_EQ(json::parse(read_file(app.documents() / "user_fav.json")), json::array());
}

TEST(CheckingE2E, ResetTakesBackThePermissionToSave) {
  AppRun app;
  // Then the latest results tab: the screen left no longer answers shakes.
  ASSERT_EQ(app.run({"wait 3100", "tap-text " + kCheckingTab, "tap-image button/btn_lucky.png",
                     "dump lucky.json", "tap-image button/btn_reset.png", "dump reset.json",
                     "tap-image button/btn_save.png", "wait 10", "tap-text 最新派彩", "wait 10",
                     "shake", "wait 10"}),
            0)
      << app.log();
  EXPECT_EQ(app.log().find("vibrate"), std::string::npos);
  EXPECT_EQ(balls(app.dump("lucky.json"), "ball_", true).size(), 6u);
  EXPECT_EQ(balls(app.dump("lucky.json"), "ball2_", true).size(), 1u);
  const json reset = app.dump("reset.json");
  EXPECT_TRUE(balls(reset, "ball_", true).empty());
  EXPECT_TRUE(balls(reset, "ball2_", true).empty());
  EXPECT_EQ(balls(reset, "ball_", false), range(1, 38));
  EXPECT_EQ(json::parse(read_file(app.documents() / "user_fav.json")), json::array());
}

// The overlay over list files as they may stand in the documents directory.
TEST(CheckingE2E, TheOverlayShowsWhatTheListFileHolds) {
  struct Case {
    const char* what;
    std::string content;
    std::size_t rows;
    bool dated_first_row;
    const char* logged;  // part of a log line, or ""
  };
  const std::vector<Case> cases = {
      {"an empty list", "[]", 0, false, ""},
      // A file cut short is replaced by its seed copy at start-up: see damaged_list_test.cpp.
      {"a draw without a date and with odd numbers",
       R"([{"draw_no":"115000010","no1":"07","no2":"x","no3":8,"no4":"","no5":"10","no6":"11",)"
       R"("no7":"12"},{"draw_no":"115000009","draw_date_cn":"115/01/29","no1":"1"}])",
       2, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppRun app;
    std::ofstream(app.documents() / "big_lotto_list.json") << c.content;
    std::vector<std::string> script = {"wait 3100", "tap-text " + kCheckingTab, "tap-name game_2"};
    for (int id : {7, 8, 9, 10, 11, 49}) script.push_back(tap_ball(id));
    script.insert(script.end(), {"tap-image button/btn_check.png", "wait 300", "dump open.json",
                                 "tap-name back", "dump closed.json"});
    ASSERT_EQ(app.run(script), 0) << app.log();
    const json open = app.dump("open.json");
    EXPECT_EQ(open["overlay"], kOverlay);
    EXPECT_EQ(built_rows(open).size(), c.rows);
    if (*c.logged) {
      EXPECT_NE(app.log().find(c.logged), std::string::npos) << app.log();
    }
    EXPECT_TRUE(app.dump("closed.json")["overlay"].is_null());
    if (c.rows == 0) continue;
    // "07" and the JSON number 8 match; "x" and "" match nothing; texts shown as stored.
    const json list = json::parse(c.content);
    EXPECT_EQ(lights(open, list, 0, {7, 8, 9, 10, 11, 49}, {}, 7).shown_lit,
              (std::set<int>{1, 3, 5, 6}));
    EXPECT_TRUE(has_text(open, "07"));
    EXPECT_TRUE(has_text(open, "x"));
    int date_lines = 0;
    for (const json& o : open["objects"]) {
      if (o.value("text", "").rfind("開獎日期:", 0) == 0) ++date_lines;
    }
    EXPECT_EQ(date_lines, 1) << "only the second draw has a date";
  }
}

TEST(CheckingE2E, AShakeUnderTheOverlayChangesTheRowsBuiltAfterIt) {
  const json today = seed_list("today_lotto_list.json");
  const json& newest = today[0];
  std::set<int> picks;
  for (int k = 1; k <= 5; ++k) picks.insert(*number_of(newest, "no" + std::to_string(k)));

  AppRun app;
  std::vector<std::string> script = {"wait 3100", "tap-text " + kCheckingTab, "tap-name game_3"};
  for (int id : picks) script.push_back(tap_ball(id));
  for (const char* line : {"tap-image button/btn_check.png", "wait 300", "dump before.json",
                           "shake", "dump shaken.json", "drag 160 400 160 150 300", "wait 2000",
                           "dump after.json"}) {
    script.emplace_back(line);
  }
  ASSERT_EQ(app.run(script, 11), 0) << app.log();
  EXPECT_NE(app.log().find("vibrate"), std::string::npos) << "a shake vibrates first";

  const json before = app.dump("before.json");
  const json shaken = app.dump("shaken.json");
  const json after = app.dump("after.json");
  EXPECT_EQ(after["overlay"], kOverlay);
  EXPECT_EQ(lights(before, today, 0, picks, {}, 5).shown_lit, range(1, 5));

  // The lucky pick under the overlay: five new numbers of 今彩539.
  const std::set<int> lucky = balls(shaken, "ball_", true);
  ASSERT_EQ(lucky.size(), 5u);
  EXPECT_LE(*lucky.rbegin(), 39);
  ASSERT_NE(lucky, picks);

  // Rows already built keep the picks they were built with; rows built after the shake
  // follow the lucky pick.
  const std::set<int> first = built_rows(before);
  std::set<int> fresh;
  for (int row : built_rows(after)) {
    if (!first.count(row)) fresh.insert(row);
  }
  ASSERT_FALSE(fresh.empty()) << "the drag should bring new rows into view";
  bool tells_apart = false;  // some fresh row lights differently under the old picks
  for (int row : fresh) {
    tells_apart |= lights(after, today, row, lucky, {}, 5).expected_lit !=
                   lights(after, today, row, picks, {}, 5).expected_lit;
  }
  EXPECT_TRUE(tells_apart);
  for (int row : built_rows(shaken)) {
    SCOPED_TRACE(row);
    const RowLights l = lights(shaken, today, row, picks, {}, 5);
    EXPECT_EQ(l.shown_lit, l.expected_lit);
  }
  for (int row : fresh) {
    SCOPED_TRACE(row);
    const RowLights l = lights(after, today, row, lucky, {}, 5);
    EXPECT_EQ(l.shown_lit, l.expected_lit);
  }
}

}  // namespace
}  // namespace lumora::e2e
