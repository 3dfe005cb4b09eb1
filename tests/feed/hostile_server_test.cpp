// A server that trickles its answers or never sends them: every transfer ends by its deadline
// or the low-speed cut-off with the cache kept, and however many requests pile up, only a few
// hold a connection at once.

#include <chrono>
#include <string>

#include "feed_fixture.h"
#include "support/open_descriptors.h"

namespace lumora::feed::testing {
namespace {

using Clock = std::chrono::steady_clock;
using lumora::test::open_descriptors;

class HostileServerTest : public FeedTest {
 protected:
  // Sends the five list requests over a client with `options` and pumps until all are
  // answered; returns the seconds it took.
  double fetch_all_lists(const platform::HttpOptions& options) {
    platform::HttpClient http(options);
    FeedClient feed(myapp_, utility_, http, server_.url());
    const auto start = Clock::now();
    feed.request_all_lists();
    pump(http, 20000);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  void expect_cache_kept(const MyApp& before) {
    EXPECT_EQ(myapp_.power_ball_list(), before.power_ball_list());
    EXPECT_EQ(myapp_.big_lotto_list(), before.big_lotto_list());
    EXPECT_EQ(myapp_.doublewin_result(), before.doublewin_result());
    expect_cached_files();
  }
};

TEST_F(HostileServerTest, ADrippingServerIsCutOffByTheDeadlineAndTheCacheIsKept) {
  // Two bytes a second: never a stall, so only a deadline or a speed rule ends it.
  server_.set_faults(R"({"*": {"drip_bytes_per_s": 2}})");
  const MyApp before = myapp_;
  platform::HttpOptions options;
  options.deadline_ms = 1500;
  const double took = fetch_all_lists(options);
  EXPECT_GE(took, 1.4);
  EXPECT_LT(took, 6.0);
  expect_cache_kept(before);
  EXPECT_EQ(std::count(lines().begin(), lines().end(), "Network error!"), 5);
}

TEST_F(HostileServerTest, ADrippingServerIsCutOffByTheLowSpeedRuleWithoutADeadline) {
  server_.set_faults(R"({"*": {"drip_bytes_per_s": 2}})");
  const MyApp before = myapp_;
  platform::HttpOptions options;
  options.deadline_ms = 0;
  options.low_speed_time_s = 1;  // 64 bytes a second over one second
  const double took = fetch_all_lists(options);
  EXPECT_LT(took, 8.0);
  expect_cache_kept(before);
}

TEST_F(HostileServerTest, RequestsOverTheCapWaitTheirTurnAndAllAreAnswered) {
  server_.set_faults(R"({"/taiwan/power_ball_list.php": {"delay_ms": 300}})");
  platform::HttpOptions options;
  options.max_in_flight = 2;
  platform::HttpClient http(options);
  std::vector<int> answered;
  for (int i = 0; i < 7; ++i) {
    http.get(server_.url() + (i < 2 ? "/taiwan/power_ball_list.php?" : "/taiwan/big_lotto_list.php?"),
             [&answered, i](platform::HttpResult r) {
               EXPECT_TRUE(r.transport_ok) << r.error;
               answered.push_back(i);
             });
  }
  EXPECT_EQ(http.in_flight(), 7u);
  http.perform();  // requests start at the loop's next turn
  EXPECT_EQ(http.in_flight(), 7u);
  EXPECT_EQ(http.started(), 2u);
  size_t most = 0;
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (http.busy() && Clock::now() < until) {
    http.wait(50);
    http.perform();
    most = std::max(most, http.started());
  }
  EXPECT_LE(most, 2u);
  // The two slow ones hold both places: nothing else starts until they are answered.
  ASSERT_EQ(answered.size(), 7u);
  EXPECT_EQ(std::set<int>(answered.begin(), answered.begin() + 2), (std::set<int>{0, 1}));
  EXPECT_EQ(std::set<int>(answered.begin(), answered.end()), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(HostileServerTest, AHangingServerHoldsOnlyTheCappedNumberOfDescriptors) {
  server_.set_faults(R"({"*": {"hang": true}})");
  const int before = open_descriptors();
  platform::HttpClient http;  // the app's defaults
  FeedClient feed(myapp_, utility_, http, server_.url());
  for (int visit = 0; visit < 100; ++visit) {
    feed.request_all_lists();
    http.wait(1);
    http.perform();
  }
  EXPECT_EQ(http.in_flight(), 500u) << "none is dropped";
  EXPECT_LE(http.started(), platform::HttpOptions{}.max_in_flight);
  EXPECT_LT(open_descriptors() - before, 20);
}

TEST_F(HostileServerTest, RequestsForAWaitingAddressJoinItAndEachIsAnsweredOnce) {
  server_.set_faults(R"({"/taiwan/power_ball_list.php": {"delay_ms": 300}})");
  platform::HttpOptions options;
  options.max_in_flight = 1;
  platform::HttpClient http(options);
  std::vector<std::string> answers;
  const auto ask = [&](const std::string& path, const std::string& tag) {
    http.get(server_.url() + path, [&answers, tag](platform::HttpResult r) {
      EXPECT_TRUE(r.transport_ok) << r.error;
      EXPECT_FALSE(r.body.empty());
      answers.push_back(tag);
    });
  };
  ask("/taiwan/power_ball_list.php?", "slow");  // holds the one place
  for (int i = 0; i < 50; ++i) ask("/taiwan/big_lotto_list.php?", "big" + std::to_string(i));
  ask("/taiwan/star_lotto_list.php?", "star");
  EXPECT_EQ(http.in_flight(), 52u);
  pump(http);
  ASSERT_EQ(answers.size(), 52u);
  EXPECT_EQ(answers.front(), "slow");
  EXPECT_EQ(answers[1], "big0");
  EXPECT_EQ(answers[50], "big49");
  EXPECT_EQ(answers.back(), "star");
  // One transfer served the fifty.
  const std::string asked = server_.requests();
  std::size_t big = 0;
  for (std::size_t at = asked.find("big_lotto_list"); at != std::string::npos;
       at = asked.find("big_lotto_list", at + 1)) {
    ++big;
  }
  EXPECT_EQ(big, 2u) << "target and path of one request";
}

}  // namespace
}  // namespace lumora::feed::testing
