/*
 * Gives each test a private world: temporary directories, a server process, an app state and a
 * feed client wired to them. The constructor fills the server's directory with the newer lists and
 * the app's directory and memory with the older ones, both from the two tables below. A test then
 * sends requests through the feed client, pumps the HTTP client until the answers are handled, and
 * looks at the app state, the documents directory and the captured log. The older texts are thus
 * both the starting point and the yardstick for what was left alone.
 */
#pragma once
// A FeedClient wired to a real feed_server over loopback, with a documents
// directory and myapp that hold known "cached" lists, so a test can tell what
// an answer replaced and what it left alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/json_codec.h"
#include "core/myapp.h"
#include "core/utility.h"
#include "feed/feed_client.h"
#include "log/log.h"
#include "platform/http/http_client.h"
#include "support/feed_server_process.h"

namespace lumora::feed::testing {

using test::FeedServerProcess;
using test::TempDir;
using test::dead_server_url;
using test::pump;

// What the server holds: every list newer than the cache.
inline const std::map<std::string, std::string> kServerFiles = {
    {"power_ball_list.json",
     R"([{"draw_no":"115000012","draw_type":"1","draw_date_cn":"115/02/26","no1":"05","no7":"02"},)"
     R"({"draw_no":"115000011","draw_type":"1","draw_date_cn":"115/02/23","no1":"11","extra":"kept"}])"},
    {"big_lotto_list.json",
     R"([{"draw_no":"115000020","draw_type":"2","no1":"01"},{"draw_no":"115000019","draw_type":"2"},)"
     R"({"draw_no":"115000018","draw_type":"2"}])"},
    {"today_lotto_list.json", R"([{"draw_no":"115000050","draw_type":"3","no1":"39"}])"},
    {"star_lotto_list.json", R"([{"draw_no":"115000050","draw_type":"4","no1":"0","no5":"9"}])"},
    {"doublewin_result.json", R"([{"draw_no":"112000300","draw_type":"7","no12":"24"}])"},
    {"hotcoldnumber.json",
     R"([{"draw_type":"1","numbers":"5","total":"300"},{"draw_type":"1","numbers":"0","total":"0"}])"},
    {"prize_tiers_1.json", R"([{"prize":"參獎","prize_amount":"150,000","prize_unit":"—"}])"},
    {"prize_tiers_2.json", R"([{"prize":"伍獎","prize_amount":"2,000","prize_unit":"—"}])"},
    {"prize_tiers_3.json", R"([{"prize":"頭獎","prize_amount":"8,000,000","prize_unit":"—"}])"},
    {"prize_tiers_7.json", R"([{"prize":"肆獎","prize_amount":"100","prize_unit":"—"}])"},
};

// What the app has before any answer: one older draw per list.
inline const std::map<std::string, std::string> kCachedFiles = {
    {"power_ball_list.json", R"([{"draw_no":"115000011","draw_type":"1"}])"},
    {"big_lotto_list.json", R"([{"draw_no":"115000018","draw_type":"2"}])"},
    {"today_lotto_list.json", R"([{"draw_no":"115000049","draw_type":"3"}])"},
    {"star_lotto_list.json", R"([{"draw_no":"115000049","draw_type":"4"}])"},
    {"doublewin_result.json", R"([{"draw_no":"112000299","draw_type":"7"}])"},
    {"hotcoldnumber.json", R"([{"draw_type":"1","numbers":"7","total":"290"}])"},
    {"powerball_prizeinfo.json", R"([{"prize":"cached power","prize_amount":"","prize_unit":""}])"},
    {"biglotto_prizeinfo.json", R"([{"prize":"cached big","prize_amount":"","prize_unit":""}])"},
    {"today539_prizeinfo.json", R"([{"prize":"cached 539","prize_amount":"","prize_unit":""}])"},
    {"doublewin_prizeinfo.json", R"([{"prize":"cached dw","prize_amount":"","prize_unit":""}])"},
};

// Text that does not decode fails the test but still yields an empty list, not a null one, so
// callers may go on dereferencing. Each call makes a new list object: tests compare these pointers
// to see whether a list was replaced, so two calls on the same text do not compare equal.
inline DrawList draws(std::string_view json) {
  auto decoded = decode_draw_list(json);
  EXPECT_TRUE(decoded) << json;
  return std::make_shared<const std::vector<DrawRecord>>(decoded.value_or(std::vector<DrawRecord>{}));
}

class FeedTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the server is already up when its files are
  // written. That is fine because requests come only from the test bodies.
  FeedTest() {
    for (const auto& [name, text] : kServerFiles) server_data_.write(name, text);
    for (const auto& [name, text] : kCachedFiles) documents_.write(name, text);
    myapp_.power_ball_list() = draws(kCachedFiles.at("power_ball_list.json"));
    myapp_.big_lotto_list() = draws(kCachedFiles.at("big_lotto_list.json"));
    myapp_.today_lotto_list() = draws(kCachedFiles.at("today_lotto_list.json"));
    myapp_.star_lotto_list() = draws(kCachedFiles.at("star_lotto_list.json"));
    myapp_.doublewin_result() = draws(kCachedFiles.at("doublewin_result.json"));
    myapp_.hotcoldnumber = std::make_shared<const std::vector<HotColdRecord>>(
        decode_hotcold_list(kCachedFiles.at("hotcoldnumber.json")).value());
    // One table in memory serves every prize game, while each game has its own file. It starts as
    // the table of game 2.
    myapp_.prizeinfo = std::make_shared<const std::vector<PrizeRecord>>(
        decode_prize_list(kCachedFiles.at("biglotto_prizeinfo.json")).value());
  }

  // Every documents file still holds its cached text, but for `except`.
  void expect_cached_files(const std::set<std::string>& except = {}) const {
    // Compares the text byte for byte. Files named in the exception set are not looked at here, so
    // the test has to check those itself.
    for (const auto& [name, text] : kCachedFiles) {
      if (except.count(name)) continue;
      EXPECT_EQ(documents_.read(name), text) << name;
    }
  }

  const std::vector<std::string>& lines() const { return log_.lines(); }

  // The order of these members matters: the directories come before the server and the utility
  // that take their paths, and the feed client comes last because it uses the state, the utility,
  // the HTTP client and the server's address. Destruction runs the other way, feed client first.
  LogCapture log_;
  TempDir server_data_;
  TempDir resources_;
  TempDir documents_;
  FeedServerProcess server_{server_data_.path()};
  MyApp myapp_;
  Utility utility_{resources_.path(), documents_.path()};
  platform::HttpClient http_;
  FeedClient feed_{myapp_, utility_, http_, server_.url()};
};

}  // namespace lumora::feed::testing
