// The hot and cold numbers page through the headless driver: what each slot shows with the
// bundled list and with a list made to hit each rule, the page dragged to its end under a
// legend that stays put, and golden screenshots of the top and the bottom.

#include <map>
#include <string>
#include <vector>

#include "e2e/checking_app/checking_run.h"
#include "support/golden_compare.h"

namespace lumora::e2e {
namespace {

const std::string kLayer = "scr_hot_number";
const std::vector<std::string> kGames = {"2", "1", "6", "3"};  // top to bottom

// What one box shows: slot number -> (number image, count on its badge).
using Box = std::map<int, std::pair<std::string, std::string>>;

Box box(const json& dump, const std::string& game, const std::string& which) {
  const auto objects = named(dump, kLayer);
  Box out;
  const std::string prefix = "hot_" + game + "_" + which + "_";
  for (const auto& [name, o] : objects) {
    if (name.rfind(prefix, 0) != 0 || o["kind"] != "image") continue;
    const std::string rest = name.substr(prefix.size());
    if (rest == "box") continue;
    const auto total = objects.find(name + "_total");
    out[std::stoi(rest)] = {o["image"].get<std::string>(),
                            total == objects.end() ? "" : total->second["text"].get<std::string>()};
  }
  return out;
}

std::pair<std::string, std::string> shows(const json& rec) {
  const std::string total =
      rec["total"].is_string() ? rec["total"].get<std::string>() : rec["total"].dump();
  return {"images/num1to49/" + rec["numbers"].get<std::string>() + ".png", total};
}

const std::vector<std::string> kOpen = {"wait 3100", "tap-text 熱門號碼", "wait 100"};

std::vector<std::string> script(std::vector<std::string> more) {
  std::vector<std::string> s = kOpen;
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

TEST(HotNumberE2E, BundledListShowsEachGamesFrontAndBack) {
  AppRun app;
  ASSERT_EQ(app.run(script({"dump top.json"})), 0) << app.log();
  const json d = app.dump("top.json");
  EXPECT_EQ(d["scene"], kLayer);
  const json list = json::parse(read_file(fs::path(LUMORA_RESOURCE_DIR) / "hotcoldnumber.json"));
  for (const std::string& game : kGames) {
    SCOPED_TRACE(game);
    std::vector<json> run;
    for (const json& r : list) {
      if (r["draw_type"] == game) run.push_back(r);
    }
    ASSERT_GE(run.size(), 12U);  // every number of the game is counted, none "0"
    Box hot, cold;
    for (int k = 1; k <= 10; ++k) {
      hot[k] = shows(run[static_cast<std::size_t>(k - 1)]);
      cold[k] = shows(run[run.size() - static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(box(d, game, "hot"), hot);
    EXPECT_EQ(box(d, game, "cold"), cold);
    const auto objects = named(d, kLayer);
    EXPECT_TRUE(objects.count("hot_" + game + "_logo"));
  }
  // The titles in the run's language, once per box.
  int cold_titles = 0, hot_titles = 0;
  for (const json& o : d["objects"]) {
    cold_titles += o.value("image", "") == "images/txt_cold_num_zh-Hant.png";
    hot_titles += o.value("image", "") == "images/txt_hot_num_zh-Hant.png";
  }
  EXPECT_EQ(cold_titles, 4);
  EXPECT_EQ(hot_titles, 4);
  EXPECT_EQ(named(d, kLayer).at("hot_legend_text")["text"], "號碼攪出次數 : 黃色字");
  EXPECT_EQ(app.log().find("hotcoldnumber:"), std::string::npos);
}

// A hot and cold list as the results server might send it, one record per entry.
std::string made_list() {
  json list = json::array();
  auto add = [&](const std::string& game, const std::string& numbers, const json& total) {
    list.push_back({{"draw_type", game}, {"numbers", numbers}, {"total", total}});
  };
  // 大樂透: 49 records, the last two empty; record 1 drawn 12 times, sent as a JSON number.
  for (int i = 1; i <= 49; ++i) {
    if (i == 1) {
      add("2", "1", 12);
    } else {
      add("2", i >= 48 ? "0" : std::to_string(i), std::to_string(100 - i));
    }
  }
  // 威力彩: the 4th record empty, the 6th, 7th and 8th numbers that name no image.
  for (int i = 1; i <= 38; ++i) {
    std::string n = std::to_string(i);
    if (i == 4) n = "0";
    if (i == 6) n = "06";
    if (i == 7) n = "../x";
    if (i == 8) n = "50";
    add("1", n, std::to_string(60 - i));
  }
  // 今彩539: the 4th record and the last two empty.
  for (int i = 1; i <= 39; ++i) add("3", i == 4 || i >= 38 ? "0" : std::to_string(i), "5");
  // No 大福彩 records, but one whose game code arrived as a number: never a match.
  list.push_back({{"draw_type", 6}, {"numbers", "7"}, {"total", "1"}});
  return list.dump();
}

TEST(HotNumberE2E, MadeListHitsEveryRule) {
  AppRun app;
  std::ofstream(app.documents() / "hotcoldnumber.json") << made_list();
  ASSERT_EQ(app.run(script({"dump page.json"})), 0) << app.log();
  const json d = app.dump("page.json");
  auto slots = [&](const std::string& game, const std::string& which) {
    std::vector<int> out;
    for (const auto& [slot, shown] : box(d, game, which)) out.push_back(slot);
    return out;
  };
  auto numbers = [&](const std::string& game, const std::string& which) {
    std::vector<std::string> out;
    for (const auto& [slot, shown] : box(d, game, which)) {
      const std::string& img = shown.first;
      out.push_back(img.substr(16, img.size() - 20));  // "images/num1to49/" N ".png"
    }
    return out;
  };
  using S = std::vector<std::string>;
  // 大樂透: the last two empty entries are skipped, the 3rd-last record first.
  EXPECT_EQ(numbers("2", "cold"), (S{"47", "46", "45", "44", "43", "42", "41", "40", "39", "38"}));
  EXPECT_EQ(box(d, "2", "hot").at(1).second, "12");
  // 威力彩: slot 4 empty for the "0"; slots 6-8 empty for numbers that name no image.
  EXPECT_EQ(slots("1", "hot"), (std::vector<int>{1, 2, 3, 5, 9, 10}));
  // 今彩539: no gap in the hot box; the cold box's eleven candidates leave nine.
  EXPECT_EQ(numbers("3", "hot"), (S{"1", "2", "3", "5", "6", "7", "8", "9", "10", "11"}));
  EXPECT_EQ(numbers("3", "cold"), (S{"37", "36", "35", "34", "33", "32", "31", "30", "29"}));
  // 大福彩: logo, titles and two empty frames.
  const auto objects = named(d, kLayer);
  for (const char* part : {"hot_6_logo", "hot_6_cold_box", "hot_6_hot_box"}) {
    EXPECT_TRUE(objects.count(part)) << part;
  }
  EXPECT_TRUE(box(d, "6", "hot").empty());
  EXPECT_TRUE(box(d, "6", "cold").empty());
  // One line for the list; no image was asked for by those texts.
  const std::string log = app.log();
  const auto first = log.find("hotcoldnumber: 3 slots name no number image");
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("hotcoldnumber:", first + 1), std::string::npos) << log;
  for (const json& o : d["objects"]) {
    const std::string image = o.value("image", "");
    EXPECT_EQ(image.find(".."), std::string::npos) << image;
    EXPECT_NE(image, "images/num1to49/06.png");
  }
}

TEST(HotNumberE2E, DraggedToTheEndUnderALegendThatStaysPut) {
  AppRun app;
  std::vector<std::string> drags = {"dump top.json", "screenshot hot_top.png"};
  for (int i = 0; i < 4; ++i) drags.insert(drags.end(), {"drag 160 450 160 120 300", "wait 3000"});
  drags.insert(drags.end(), {"dump bottom.json", "screenshot hot_bottom.png",
                             "drag 160 450 160 120 300", "wait 3000", "dump further.json"});
  ASSERT_EQ(app.run(script(drags)), 0) << app.log();
  const json top = app.dump("top.json"), bottom = app.dump("bottom.json");
  const auto t = named(top, kLayer), b = named(bottom, kLayer);
  // The legend has not moved; the page under it has.
  for (const char* part : {"hot_legend", "hot_legend_text"}) {
    EXPECT_EQ(t.at(part)["y"], b.at(part)["y"]) << part;
    EXPECT_EQ(t.at(part)["x"], b.at(part)["x"]) << part;
  }
  const double shift =
      t.at("hot_2_logo")["y"].get<double>() - b.at("hot_2_logo")["y"].get<double>();
  EXPECT_GT(shift, 300);
  // At the end the last box sits whole above the tab bar, with no more than a margin under it.
  const json& content = bottom["content"];
  const double bar_top = content["height"].get<double>() - 50 + content["oy"].get<double>();
  const json& last = b.at("hot_3_hot_box");
  const double last_bottom = last["y"].get<double>() + last["h"].get<double>();
  EXPECT_LE(last_bottom, bar_top);
  EXPECT_GT(last_bottom, bar_top - 30);
  // Dragging on past the end springs back to it.
  EXPECT_EQ(named(app.dump("further.json"), kLayer).at("hot_3_hot_box")["y"], last["y"]);

  for (const char* shot : {"hot_top.png", "hot_bottom.png"}) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(test::compare_with_golden(app.file(shot), fs::path(GOLDEN_DIR) / shot), "");
  }
}

}  // namespace
}  // namespace lumora::e2e
