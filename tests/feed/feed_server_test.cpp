// The local results server as ./run starts it: its sample data made from the
// draw history, fetched by the feed itself, and its request log on stdout.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/games.h"
#include "core/myapp.h"
#include "core/utility.h"
#include "feed/feed_client.h"
#include "log/log.h"
#include "platform/http/http_client.h"
#include "support/feed_server_process.h"

namespace lumora::feed::testing {
namespace {

using test::FeedServerProcess;
using test::TempDir;
using test::pump;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A line break at the end of the text does not produce an empty last entry, and an empty text
// gives no entries at all.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Starts with an empty documents directory and a fresh state, so everything found afterwards must
// have come from the server's sample data.
TEST(FeedServerSampleData, TheFeedGetsEveryListAndThePrizeTableOfEachNewestDraw) {
  FeedServerProcess server(LUMORA_FEED_DATA);
  TempDir resources, documents;
  MyApp myapp;
  Utility utility(resources.path(), documents.path());
  platform::HttpClient http;
  FeedClient feed(myapp, utility, http, server.url());
  LogCapture log;
  feed.request_all_lists();
  feed.request_hotcold();
  pump(http);
  // Catches answers that were refused. A failed transfer logs only "Network error!" and would pass
  // here; it shows up below as a list that is too short.
  EXPECT_FALSE(log.contains("feed:")) << "an answer was not kept";

  // Every list of the catalogue's endpoints, and the prize table of every prize game.
  for (const int code : accepted_codes(Consumer::feed_request)) {
    SCOPED_TRACE(find_game(code)->list_field);
    const DrawList& list = myapp.draw_list(code);
    // The order check below reads the second record, so the test must stop here if there is none.
    // It compares the draw numbers as text, which ranks them properly as long as they have the
    // same number of digits.
    ASSERT_GE(list->size(), 2u);
    // Newest first, every record of the list's own game.
    EXPECT_GT(list->front().draw_no(), (*list)[1].draw_no());
    EXPECT_EQ(list->front().draw_type(), std::to_string(code));
    EXPECT_FALSE(documents.read(std::string(find_game(code)->data_file)).empty());
  }
  EXPECT_FALSE(myapp.hotcoldnumber->empty());

  // One request at a time, each pumped to its end, because the next answer replaces the table in
  // memory.
  for (const int code : accepted_codes(Consumer::prize)) {
    SCOPED_TRACE(find_game(code)->prize_file);
    feed.request_prizeinfo(code);
    pump(http);
    ASSERT_FALSE(myapp.prizeinfo->empty());
    EXPECT_EQ(myapp.prizeinfo->front().prize, "頭獎");
    EXPECT_THAT(documents.read(std::string(find_game(code)->prize_file)), HasSubstr("頭獎"));
  }
}

// The data directory is empty on purpose: only the log counts. A result of the HTTP library is
// true once any response arrives, whatever its status, so these checks ask only that the server
// answered.
TEST(FeedServerLog, EveryRequestLineGoesToStdoutAsItArrives) {
  TempDir data;
  FeedServerProcess server(data.path());
  httplib::Client cli("127.0.0.1", server.port());
  ASSERT_TRUE(cli.Get("/taiwan/big_lotto_list.php?"));
  ASSERT_TRUE(cli.Get("/taiwan/get_prize_info.php?&draw_type=2&draw_no=115000029"));
  ASSERT_TRUE(cli.Get("/favicon.ico"));
  // Setting faults is itself a POST to the server, which is why the log is expected to end with
  // one.
  server.set_faults(R"({"*": {"status": 500}})");
  const auto lines = split_lines(server.output());
  ASSERT_FALSE(lines.empty());
  // The server announces its port before it logs requests. This line is checked apart and left out
  // of the comparison below, which the check for an empty log makes possible.
  EXPECT_EQ(lines[0], "listening on 127.0.0.1:" + std::to_string(server.port()));
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 1, lines.end()),
              ElementsAre("GET /taiwan/big_lotto_list.php?",
                          "GET /taiwan/get_prize_info.php?&draw_type=2&draw_no=115000029",
                          "GET /favicon.ico", "POST /__faults"));
}

}  // namespace
}  // namespace lumora::feed::testing
