// The HTTP client against a real feed_server over loopback.

#include "platform/http/http_client.h"

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/feed_server_process.h"

namespace lumora::feed::testing {
namespace {

using test::FeedServerProcess;
using test::TempDir;
using test::dead_server_url;
using test::pump;

using platform::HttpClient;
using platform::HttpOptions;
using platform::HttpResult;

// Serves three small lists whose draw numbers differ, so a body shows which file it came from.
class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    data_.write("power_ball_list.json", R"([{"draw_no":"1"}])");
    data_.write("big_lotto_list.json", R"([{"draw_no":"2"}])");
    data_.write("star_lotto_list.json", R"([{"draw_no":"4"}])");
  }

  // Fetches one address and pumps until its answer is in. The callback writes to locals of this
  // method, so the transfer has to be over before it returns. The count makes sure that an answer,
  // good or failed, is delivered exactly once.
  HttpResult get_one(HttpClient& http, const std::string& url) {
    HttpResult out;
    int calls = 0;
    http.get(url, [&](HttpResult r) {
      out = std::move(r);
      ++calls;
    });
    pump(http);
    EXPECT_EQ(calls, 1);
    return out;
  }

  TempDir data_;
  FeedServerProcess server_{data_.path()};
};

TEST_F(HttpClientTest, AnswersArriveInAnyOrderOnTheCallingThread) {
  // Delays of 400, 200 and 0 ms make the answers come back in the reverse order of the requests.
  server_.set_faults(R"({"/taiwan/power_ball_list.php": {"delay_ms": 400},
                         "/taiwan/big_lotto_list.php": {"delay_ms": 200}})");
  HttpClient http;
  std::vector<std::string> order;
  const auto me = std::this_thread::get_id();
  for (const char* name : {"power_ball_list", "big_lotto_list", "star_lotto_list"}) {
    // The name is captured by value because the loop variable is gone by the time the callback
    // runs; the other captures outlive the pump.
    http.get(server_.url() + "/taiwan/" + name + ".php?", [&, name](HttpResult r) {
      EXPECT_EQ(std::this_thread::get_id(), me);
      EXPECT_TRUE(r.transport_ok) << r.error;
      order.push_back(name);
    });
  }
  EXPECT_TRUE(order.empty()) << "get() must not answer by itself";
  EXPECT_EQ(http.in_flight(), 3u);
  pump(http);
  EXPECT_EQ(order, (std::vector<std::string>{"star_lotto_list", "big_lotto_list", "power_ball_list"}));
  EXPECT_FALSE(http.busy());
}

// Whether the transfer worked and what status came back are separate: a 500 with a body is a
// successful transfer, and judging it is left to the caller.
TEST_F(HttpClientTest, AnAnswerIsItsStatusAndBodyWhateverTheStatus) {
  server_.set_faults(R"({"/taiwan/big_lotto_list.php": {"status": 500},
                         "/taiwan/star_lotto_list.php": {"status": 200, "body": ""},
                         "/taiwan/power_ball_list.php": {"chunked": true}})");
  HttpClient http;
  auto r = get_one(http, server_.url() + "/taiwan/big_lotto_list.php?");
  EXPECT_TRUE(r.transport_ok);
  EXPECT_EQ(r.status, 500);
  EXPECT_TRUE(r.has_body);
  EXPECT_EQ(r.body, R"([{"draw_no":"2"}])");

  // A 200 with nothing in it counts as having no body, which lets a caller tell it from a body
  // that is merely wrong.
  r = get_one(http, server_.url() + "/taiwan/star_lotto_list.php?");
  EXPECT_TRUE(r.transport_ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_FALSE(r.has_body);

  // A chunked answer announces no length; the chunks must come out joined into the same text as
  // the file.
  r = get_one(http, server_.url() + "/taiwan/power_ball_list.php?");
  EXPECT_TRUE(r.transport_ok) << r.error;
  EXPECT_EQ(r.body, R"([{"draw_no":"1"}])");
}

TEST_F(HttpClientTest, FailedTransfersCarryNoBody) {
  const std::string big(4096, ' ');
  // With its brackets this is 4,098 bytes, over the limit of 1,000 set below.
  data_.write("today_lotto_list.json", "[" + big + "]");
  server_.set_faults(R"({"/taiwan/big_lotto_list.php": {"cut_after": 5},
                         "/taiwan/hotcoldnumber.php": {"chunked": true}})");
  data_.write("hotcoldnumber.json", "[" + big + "]");
  // 32 shifted left by 20 is 33,554,432, the default limit in bytes. One more space and the two
  // brackets put the file 3 bytes over it.
  data_.write("doublewin_result.json", "[" + std::string((size_t{32} << 20) + 1, ' ') + "]");
  HttpOptions small;
  small.max_body_bytes = 1000;
  // The two cases over the small limit take different routes: one answer gives its length in
  // advance, the other is chunked, so its size is known only as the bytes come in. An empty error
  // text stands for any message.
  struct Case {
    const char* what;
    std::string url;
    HttpOptions options;
    long status;  // what arrived before the failure
    const char* error;
  } cases[] = {
      {"nothing listens", dead_server_url() + "/taiwan/big_lotto_list.php?", {}, 0, ""},
      {"cut mid-body after a 200", server_.url() + "/taiwan/big_lotto_list.php?", {}, 200, ""},
      {"announced length over the limit", server_.url() + "/taiwan/today_lotto_list.php?", small,
       200, "larger than 1000 bytes"},
      {"chunked body over the limit", server_.url() + "/taiwan/hotcoldnumber.php?", small, 200,
       "larger than 1000 bytes"},
      {"over 32 MiB by default", server_.url() + "/taiwan/doublewin_result.php?", {}, 200,
       "larger than 33554432 bytes"},
      {"not http", "file:///etc/hostname", {}, 0, ""},
      {"not a url", "::nonsense::", {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HttpClient http(c.options);
    const auto r = get_one(http, c.url);
    EXPECT_FALSE(r.transport_ok);
    EXPECT_FALSE(r.has_body);
    EXPECT_TRUE(r.body.empty());
    // The status survives a failed transfer: it is 200 where the headers had arrived and 0 where
    // nothing did. A caller therefore has to look at the transfer flag first, not at the status.
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.error.empty());
    // An empty text is found in every string, so for those cases the check before this one, that
    // there is some message, is the one that counts.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

// The hanging request is made first and must not hold up the second one. It ends by the stall
// limit of one second, so its callback runs last, and its status is 0 because no header ever came.
TEST_F(HttpClientTest, AServerThatNeverAnswersStallsOutWithoutBlockingOthers) {
  server_.set_faults(R"({"/taiwan/power_ball_list.php": {"hang": true}})");
  HttpOptions quick;
  quick.stall_timeout_s = 1;
  quick.low_speed_bytes_per_s = 0;  // the stall rule alone
  HttpClient http(quick);
  std::vector<std::string> order;
  HttpResult hung;
  http.get(server_.url() + "/taiwan/power_ball_list.php?", [&](HttpResult r) {
    hung = std::move(r);
    order.push_back("power");
  });
  http.get(server_.url() + "/taiwan/big_lotto_list.php?", [&](HttpResult r) {
    EXPECT_TRUE(r.transport_ok);
    order.push_back("big");
  });
  pump(http);
  EXPECT_EQ(order, (std::vector<std::string>{"big", "power"}));
  EXPECT_FALSE(hung.transport_ok);
  EXPECT_EQ(hung.status, 0);
}

// The second request is made from inside the first one's callback, while the client is still
// handling that answer. A single pump has to see both through, since the client is busy again
// before the first is done with.
TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  HttpClient http;
  std::vector<std::string> bodies;
  http.get(server_.url() + "/taiwan/power_ball_list.php?", [&](HttpResult r) {
    bodies.push_back(r.body);
    http.get(server_.url() + "/taiwan/big_lotto_list.php?",
             [&](HttpResult r2) { bodies.push_back(r2.body); });
  });
  pump(http);
  EXPECT_EQ(bodies, (std::vector<std::string>{R"([{"draw_no":"1"}])", R"([{"draw_no":"2"}])"}));
}

// One turn of the loop comes first, so the client is dropped with a transfer under way and not
// merely waiting. Its callback is not run at all, not even to report a failure.
TEST_F(HttpClientTest, DroppingTheClientDropsItsTransfersUnanswered) {
  server_.set_faults(R"({"*": {"delay_ms": 300}})");
  int calls = 0;
  {
    HttpClient http;
    http.get(server_.url() + "/taiwan/power_ball_list.php?", [&](HttpResult) { ++calls; });
    http.perform();
  }
  EXPECT_EQ(calls, 0);
}

// With nothing in flight the call returns 0 at once instead of sleeping the 2,000 ms it was given;
// the bound of 500 ms leaves room for a slow machine.
TEST_F(HttpClientTest, WaitSleepsOnlyWhileSomethingIsInFlight) {
  HttpClient http;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(http.wait(2000), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace lumora::feed::testing
