// Prize table requests, over real HTTP against feed_server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "feed/feed_fixture.h"
#include "feed/query.h"

namespace lumora::feed::testing {
namespace {

using ::testing::ElementsAre;

// Ties a game's code to its draw list, to the prize table the server holds for it and to the file
// the app stores that table in. The last two names differ, so a test can tell which table ended up
// in which file.
struct PrizeGame {
  int code;
  const char* list_file;
  const char* tiers_file;
  const char* prize_file;
};
// Game 4 has a draw list but no prize table, so it is not in here.
constexpr PrizeGame kPrizeGames[] = {
    {1, "power_ball_list.json", "prize_tiers_1.json", "powerball_prizeinfo.json"},
    {2, "big_lotto_list.json", "prize_tiers_2.json", "biglotto_prizeinfo.json"},
    {3, "today_lotto_list.json", "prize_tiers_3.json", "today539_prizeinfo.json"},
    {7, "doublewin_result.json", "prize_tiers_7.json", "doublewin_prizeinfo.json"},
};

// The prize requests the server saw, as [draw_type, draw_no] of each.
std::vector<std::pair<std::string, std::string>> prize_queries(const FeedServerProcess& server) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& req : nlohmann::json::parse(server.requests())) {
    // Tests that also fetch lists leave other requests in the server's record; these are skipped.
    if (req["path"] != "/taiwan/get_prize_info.php") continue;
    std::string type, no;
    // Each parameter is a name and value pair. Whatever is not the draw type is taken as the draw
    // number, so an unexpected third parameter would overwrite it instead of being noticed; a test
    // that cares counts the parameters itself.
    for (const auto& kv : req["params"]) (kv[0] == "draw_type" ? type : no) = kv[1];
    out.emplace_back(type, no);
  }
  return out;
}

// The list is put in place directly, without a list request, so the address is the only line
// logged. For game 1 the front record gives draw_type=1 and draw_no=115000012. The reference to
// that record stays valid because a prize answer does not replace the draw list.
TEST_F(FeedTest, ThePrizeTableOfTheNewestDrawGoesToItsGamesFile) {
  for (const auto& g : kPrizeGames) {
    SCOPED_TRACE(g.code);
    LogCapture log;
    myapp_.draw_list(g.code) = draws(kServerFiles.at(g.list_file));
    const auto& newest = myapp_.draw_list(g.code)->front();
    feed_.request_prizeinfo(g.code);
    pump(http_);
    EXPECT_THAT(log.lines(), ElementsAre(server_.url() + "/taiwan/get_prize_info.php?&draw_type=" +
                                         std::string(newest.draw_type()) +
                                         "&draw_no=" + std::string(newest.draw_no())));
    EXPECT_EQ(documents_.read(g.prize_file), kServerFiles.at(g.tiers_file));
    ASSERT_EQ(myapp_.prizeinfo->size(), 1u);
    // The amounts differ from game to game (150,000, 2,000, 8,000,000 and 100), so a table of the
    // wrong game would not pass.
    EXPECT_EQ(myapp_.prizeinfo->front().prize_amount,
              decode_prize_list(kServerFiles.at(g.tiers_file))->front().prize_amount);
  }
}

// Both requests share one path, so the fault names the whole target with its query and delays game
// 1 alone. The draw number in it has to match the front of the list set just above.
TEST_F(FeedTest, ALatePowerPrizeAnswerStillGoesToThePowerFile) {
  myapp_.power_ball_list() = draws(kServerFiles.at("power_ball_list.json"));
  myapp_.big_lotto_list() = draws(kServerFiles.at("big_lotto_list.json"));
  server_.set_faults(
      R"({"/taiwan/get_prize_info.php?&draw_type=1&draw_no=115000012": {"delay_ms": 400}})");
  feed_.request_prizeinfo(1);
  feed_.request_prizeinfo(2);  // the user has turned to 大樂透 meanwhile
  std::vector<std::string> shown;
  // Memory has a single slot for the prize table. Following its pointer records every table that
  // passes through it, not just the last one.
  PrizeList last = myapp_.prizeinfo;
  while (http_.busy()) {
    http_.perform();
    if (myapp_.prizeinfo != last) {
      last = myapp_.prizeinfo;
      shown.push_back(last->front().prize);
    }
    http_.wait(20);
  }
  // The first name comes from the table of game 2, the second from that of game 1. The late answer
  // takes over the slot in memory, but the file is chosen by the game the request was made for, so
  // neither file gets the other's table.
  EXPECT_THAT(shown, ElementsAre("伍獎", "參獎"));
  EXPECT_EQ(documents_.read("powerball_prizeinfo.json"), kServerFiles.at("prize_tiers_1.json"));
  EXPECT_EQ(documents_.read("biglotto_prizeinfo.json"), kServerFiles.at("prize_tiers_2.json"));
  expect_cached_files({"powerball_prizeinfo.json", "biglotto_prizeinfo.json"});
}

TEST_F(FeedTest, ThePrizeRequestNamesTheDrawNewestWhenItWasSent) {
  // The prize answer is held back for 300 ms so that the list answer can arrive first and change
  // the newest draw while the prize request is still open.
  server_.set_faults(R"({"/taiwan/get_prize_info.php": {"delay_ms": 300}})");
  feed_.request_prizeinfo(1);                          // cached newest: 115000011
  feed_.request_list("/taiwan/power_ball_list.php?", 1);  // fresher list: 115000012
  pump(http_);
  EXPECT_EQ(myapp_.power_ball_list()->front().draw_no(), "115000012");
  feed_.request_prizeinfo(1);
  pump(http_);
  // The first query keeps 115000011 although the list had moved on before it was answered: the
  // number is read when the request is made. Only the second request, made after the pump, names
  // 115000012.
  EXPECT_THAT(prize_queries(server_),
              ElementsAre(std::pair<std::string, std::string>{"1", "115000011"},
                          std::pair<std::string, std::string>{"1", "115000012"}));
  EXPECT_EQ(documents_.read("powerball_prizeinfo.json"), kServerFiles.at("prize_tiers_1.json"));
}

// Unescaped, the ampersand would start a second draw_type parameter and the hash would cut off the
// rest as a fragment. The target shows the escaped form as sent, and the decoded parameters show
// that the server gets both values back unchanged.
TEST_F(FeedTest, ServerValuesInThePrizeQueryCannotChangeIt) {
  const std::string hostile = "115000011&draw_type=9#x y/../z?";
  myapp_.power_ball_list() = draws(R"([{"draw_no":"115000011&draw_type=9#x y/../z?","draw_type":"1 &"}])");
  feed_.request_prizeinfo(1);
  pump(http_);
  const auto reqs = nlohmann::json::parse(server_.requests());
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["path"], "/taiwan/get_prize_info.php");
  EXPECT_EQ(reqs[0]["target"],
            "/taiwan/get_prize_info.php?&draw_type=1%20%26"
            "&draw_no=115000011%26draw_type%3D9%23x%20y%2F..%2Fz%3F");
  EXPECT_THAT(prize_queries(server_),
              ElementsAre(std::pair<std::string, std::string>{"1 &", hostile}));
  // Needed beside the check above, which would not notice an extra parameter.
  EXPECT_EQ(reqs[0]["params"].size(), 2u);
}

// Works on bytes, not characters: the one Chinese character is three bytes in UTF-8 and becomes
// three escapes. A space turns into %20, not a plus sign, and a percent sign is itself escaped, so
// encoding a text twice changes it again.
TEST(PercentEncode, KeepsUnreservedAndEscapesTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"115000045", "115000045"},   {"1", "1"},
      {"", ""},                     {"A-z_0.9~", "A-z_0.9~"},
      {"1&2", "1%262"},             {"a#b", "a%23b"},
      {" /?=+%", "%20%2F%3F%3D%2B%25"},
      {"威", "%E5%A8%81"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(percent_encode(in), out) << in;
}

TEST_F(FeedTest, PrizeAnswersThatAreNoTableKeepTheCachedOne) {
  myapp_.power_ball_list() = draws(kServerFiles.at("power_ball_list.json"));
  // Real tiers, one more than a prize table may hold.
  std::string too_many = R"({"body": "[)";
  // Running up to and including the cap gives one record too many: 1,001 where 1,000 are allowed.
  // The quotes are escaped because the array is the text of a JSON string.
  for (std::size_t i = 0; i <= kPrizeListCap.records; ++i) {
    too_many += R"({\"prize\":\"參獎\",\"prize_amount\":\"150,000\",\"prize_unit\":\"—\"},)";
  }
  // Every record was added with a comma after it; the last comma is overwritten with the closing
  // bracket to keep the array valid, so that only its length is at fault.
  too_many.back() = ']';
  too_many += R"("})";
  const std::pair<std::string, const char*> cases[] = {
      {R"({"garbage": true})", "is not a JSON array of prize tiers"},
      {R"({"body": "[{\"prize\":"})", "is not a JSON array of prize tiers"},
      {R"({"status": 500, "body": "<html></html>"})", "is not a JSON array of prize tiers"},
      {too_many, "holds more than 1000 records"},
  };
  for (const auto& [fault, why] : cases) {
    SCOPED_TRACE(why);
    server_.set_faults(R"({"*": )" + fault + "}");
    const auto prize = myapp_.prizeinfo;
    LogCapture log;
    feed_.request_prizeinfo(1);
    pump(http_);
    EXPECT_EQ(myapp_.prizeinfo, prize);
    expect_cached_files();
    ASSERT_EQ(log.lines().size(), 2u);  // the address, then why the answer was not kept
    EXPECT_THAT(log.lines()[1],
                ::testing::HasSubstr(std::string(why) + "; kept the cached prize table"));
  }
}

// Unlike a list request, a failed prize request does not log the network error.
TEST_F(FeedTest, AFailedPrizeRequestChangesNothingAndSaysNothing) {
  FeedClient offline(myapp_, utility_, http_, dead_server_url());
  const auto prize = myapp_.prizeinfo;
  offline.request_prizeinfo(2);
  pump(http_);
  EXPECT_EQ(myapp_.prizeinfo, prize);
  expect_cached_files();
  EXPECT_EQ(lines().size(), 1u);  // only the address
}

TEST_F(FeedTest, AnEmptyPrizeTableIsStored) {
  // The server has no table for a draw it does not know: 404 with [].
  myapp_.today_lotto_list() = draws(R"([{"draw_no":"115009999","draw_type":"3"}])");
  feed_.request_prizeinfo(3);
  pump(http_);
  // An empty array replaces the table here, while an empty draw list is refused and the cached one
  // kept. The 404 does not matter either, as the body decides.
  EXPECT_TRUE(myapp_.prizeinfo->empty());
  EXPECT_EQ(documents_.read("today539_prizeinfo.json"), "[]");
  expect_cached_files({"today539_prizeinfo.json"});
}

// Two different reasons to send nothing: game 7 has a prize table but its list was just emptied,
// so there is no draw to ask for. Code 4 does have a cached draw but no prize table, and 5, 6 and
// 0 have no table either. Each logs one line.
TEST_F(FeedTest, APrizeRequestWithoutADrawOrTableSendsNothing) {
  myapp_.doublewin_result() = empty_draw_list();
  for (int code : {7, 4, 5, 6, 0}) feed_.request_prizeinfo(code);
  EXPECT_FALSE(http_.busy());
  EXPECT_EQ(lines().size(), 5u);
  EXPECT_EQ(server_.requests(), "[]");
}

}  // namespace
}  // namespace lumora::feed::testing
