// List and hot and cold answers, over real HTTP against feed_server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "feed/endpoints.h"
#include "feed/feed_fixture.h"

namespace lumora::feed::testing {
namespace {

using ::testing::ElementsAre;

// Six requests are open at once here, five lists and the hot and cold numbers, and one pump
// handles them all.
TEST_F(FeedTest, EveryAnswerReplacesItsListAndFileAsSent) {
  feed_.request_all_lists();
  feed_.request_hotcold();
  pump(http_);

  EXPECT_EQ(myapp_.power_ball_list()->size(), 2u);
  EXPECT_EQ(myapp_.power_ball_list()->front().draw_no(), "115000012");
  EXPECT_EQ(myapp_.power_ball_list()->front().no(1), "05");
  EXPECT_EQ(myapp_.big_lotto_list()->size(), 3u);
  EXPECT_EQ(myapp_.today_lotto_list()->front().draw_no(), "115000050");
  EXPECT_EQ(myapp_.star_lotto_list()->front().no(5), "9");
  EXPECT_EQ(myapp_.doublewin_result()->front().no(12), "24");
  ASSERT_EQ(myapp_.hotcoldnumber->size(), 2u);
  EXPECT_EQ(myapp_.hotcoldnumber->front().numbers, "5");
  for (const char* name : {"power_ball_list.json", "big_lotto_list.json", "today_lotto_list.json",
                           "star_lotto_list.json", "doublewin_result.json", "hotcoldnumber.json"}) {
    EXPECT_EQ(documents_.read(name), kServerFiles.at(name)) << name;  // fields the app ignores too
  }
  // Six of the ten cached files are excepted, which leaves the four prize files: fetching lists
  // must not touch them.
  expect_cached_files({"power_ball_list.json", "big_lotto_list.json", "today_lotto_list.json",
                       "star_lotto_list.json", "doublewin_result.json", "hotcoldnumber.json"});
  // Answers may come in any order; each counted list logs once, doublewin and
  // the hot and cold list not at all.
  auto logged = lines();
  // Sorting makes the comparison independent of arrival order. The expected lines are therefore in
  // alphabetical order, not in the order of the requests.
  std::sort(logged.begin(), logged.end());
  EXPECT_THAT(logged, ElementsAre("myApp.big_lotto_list: 3", "myApp.power_ball_list.json: 2",
                                  "myApp.star_lotto_list: 1", "myApp.today_lotto_list: 1"));
}

TEST_F(FeedTest, WithTheServerDownEverythingIsKeptAndEachRequestLogsOnce) {
  // These are copies of the shared pointers. The checks at the end compare addresses, so even a
  // replacement by a list with equal contents would fail.
  const auto power = myapp_.power_ball_list();
  const auto hotcold = myapp_.hotcoldnumber;
  const auto prize = myapp_.prizeinfo;
  // A second client on the same state and HTTP client, differing only in its address, so a wrongly
  // stored answer would show up in the fixture's own state and files.
  FeedClient offline(myapp_, utility_, http_, dead_server_url());
  offline.request_all_lists();
  offline.request_hotcold();
  offline.request_all_lists();
  pump(http_);
  // Five lists, one hot and cold request and five lists again make 11. The repeated requests are
  // for addresses already pending, and each still logs its own line.
  EXPECT_EQ(std::count(lines().begin(), lines().end(), "Network error!"), 11);
  EXPECT_EQ(lines().size(), 11u);
  EXPECT_EQ(myapp_.power_ball_list(), power);
  EXPECT_EQ(myapp_.hotcoldnumber, hotcold);
  EXPECT_EQ(myapp_.prizeinfo, prize);
  expect_cached_files();
}

TEST_F(FeedTest, LateAnswersReplaceOnlyTheirOwnListAndFile) {
  // The delays of 600, 300 and 0 ms reverse the order of the requests: game 1 is asked first and
  // answered last.
  server_.set_faults(R"({"/taiwan/power_ball_list.php": {"delay_ms": 600},
                         "/taiwan/today_lotto_list.php": {"delay_ms": 300}})");
  feed_.request_list("/taiwan/power_ball_list.php?", 1);
  feed_.request_list("/taiwan/today_lotto_list.php?", 3);
  feed_.request_list("/taiwan/star_lotto_list.php?", 4);

  struct Watched {
    int code;
    const char* file;
    DrawList before;
  };
  // Listed in the order the answers are expected, each with the pointer its list has now. A
  // pointer that differs later means that the list was replaced.
  std::vector<Watched> watched = {{4, "star_lotto_list.json", myapp_.star_lotto_list()},
                                  {3, "today_lotto_list.json", myapp_.today_lotto_list()},
                                  {1, "power_ball_list.json", myapp_.power_ball_list()}};
  const auto big = myapp_.big_lotto_list();
  std::vector<int> arrivals;
  while (http_.busy()) {
    http_.perform();
    for (auto& w : watched) {
      if (myapp_.draw_list(w.code) == w.before) continue;
      arrivals.push_back(w.code);
      // Taking over the new pointer makes each replacement count once. If a list were replaced a
      // second time, its code would appear again in the arrivals and the final check would fail.
      w.before = myapp_.draw_list(w.code);
      // At the moment one list is replaced, the later ones are still as cached.
      for (const auto& later : watched) {
        if (std::find(arrivals.begin(), arrivals.end(), later.code) != arrivals.end()) continue;
        EXPECT_EQ(documents_.read(later.file), kCachedFiles.at(later.file)) << later.file;
      }
      // List and file have to change in the same turn of the loop, so no turn ends with a new list
      // beside an old file.
      EXPECT_EQ(documents_.read(w.file), kServerFiles.at(w.file));
    }
    // The short wait keeps the loop from spinning, and at 20 ms it is small against the 300 ms
    // between answers, so they are seen one at a time.
    http_.wait(20);
  }
  EXPECT_THAT(arrivals, ElementsAre(4, 3, 1));
  EXPECT_EQ(myapp_.big_lotto_list(), big);
  expect_cached_files({"star_lotto_list.json", "today_lotto_list.json", "power_ball_list.json"});
}

// The fault changes only the status; the body is still the server's file. What decides whether an
// answer is stored is the body, so a 500 with a proper array replaces the list and logs its count
// like any other.
TEST_F(FeedTest, AnErrorStatusWithAnArrayBodyIsStored) {
  server_.set_faults(R"({"/taiwan/big_lotto_list.php": {"status": 500}})");
  feed_.request_list("/taiwan/big_lotto_list.php?", 2);
  pump(http_);
  EXPECT_EQ(myapp_.big_lotto_list()->size(), 3u);
  EXPECT_EQ(documents_.read("big_lotto_list.json"), kServerFiles.at("big_lotto_list.json"));
  EXPECT_THAT(lines(), ElementsAre("myApp.big_lotto_list: 3"));
}

// Answers that would wipe the cache if stored: each keeps the list and its
// file and says so in one line.
TEST_F(FeedTest, BadAnswersKeepTheCachedListsAndFiles) {
  // Past the decoded bytes a byte of text may take: 2,000 records from 6 kB.
  std::string empty_objects = R"({"body": "[{})";
  // The opening text already holds one object, so counting from 1 adds 1,999 more. The array has
  // no quotes in it and can sit inside the JSON string unescaped.
  for (int i = 1; i < 2000; ++i) empty_objects += ",{}";
  empty_objects += R"(]"})";
  // Each fault is the JSON object the server is given for a path, so quotes within a body are
  // escaped once more. The expected part of the log line tells the cases apart; for the error page
  // it includes the status and the body's 37 bytes.
  struct Case {
    const char* what;
    std::string fault;
    const char* logged;  // part of the one line
  } cases[] = {
      {"empty objects", empty_objects, "would take more than"},
      {"garbage", R"({"garbage": true})", "is not a JSON array"},
      {"HTML error page", R"({"status": 502, "body": "<html><body>Bad Gateway</body></html>"})",
       "(status 502, 37 bytes) is not a JSON array"},
      {"truncated JSON", R"({"body": "[{\"draw_no\":\"115000099\",\"no1\":\"0"})",
       "is not a JSON array"},
      {"an object", R"({"body": "{\"draw_no\":\"115000099\"}"})", "is not a JSON array"},
      {"an array and more", R"({"body": "[{\"draw_no\":\"1\"}] []"})", "is not a JSON array"},
      {"an empty array", R"({"body": "[ ]"})", "is an empty list"},
      {"no body", R"({"status": 204, "body": ""})", "has no body"},
      {"cut mid-body", R"({"cut_after": 40})", "Network error!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The star applies the fault to every path, so the two list requests and the hot and cold
    // request below all get the same bad answer.
    server_.set_faults(std::string(R"({"*": )") + c.fault + "}");
    // Copies the state with its shared pointers, so the checks below find out whether a list was
    // replaced, not just whether its contents are equal.
    const MyApp before = myapp_;
    // A capture of its own for each case, so that the count of three lines covers this case alone.
    LogCapture log;
    feed_.request_list("/taiwan/big_lotto_list.php?", 2);
    feed_.request_list("/taiwan/doublewin_result.php?", 7);
    feed_.request_hotcold();
    pump(http_);
    EXPECT_EQ(myapp_.big_lotto_list(), before.big_lotto_list());
    EXPECT_EQ(myapp_.doublewin_result(), before.doublewin_result());
    EXPECT_EQ(myapp_.hotcoldnumber, before.hotcoldnumber);
    expect_cached_files();
    ASSERT_EQ(log.lines().size(), 3u);
    for (const auto& line : log.lines()) EXPECT_NE(line.find(c.logged), std::string::npos) << line;
  }
}

// The path is a valid one, so it is the code alone that stops the request. Nothing is queued,
// which is why the HTTP client is idle without a pump, and each of the five refusals logs one
// line.
TEST_F(FeedTest, AnUnknownDispatchCodeSendsNothing) {
  for (int code : {0, 5, 6, 8, -1}) feed_.request_list("/taiwan/big_lotto_list.php?", code);
  EXPECT_FALSE(http_.busy());
  EXPECT_EQ(lines().size(), 5u);
  EXPECT_EQ(server_.requests(), "[]");
}

// The transfer belongs to the HTTP client, which outlives the feed client that asked. The pump
// still runs it to its end, and its completion must then leave the state and files alone, since
// the object that would have handled it no longer exists.
TEST_F(FeedTest, AnswersAfterTheClientIsGoneAreDropped) {
  const auto big = myapp_.big_lotto_list();
  {
    FeedClient short_lived(myapp_, utility_, http_, server_.url());
    short_lived.request_list("/taiwan/big_lotto_list.php?", 2);
  }
  pump(http_);
  EXPECT_EQ(myapp_.big_lotto_list(), big);
  expect_cached_files();
}

}  // namespace
}  // namespace lumora::feed::testing
