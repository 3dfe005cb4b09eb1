// The feed driven by the engine's own loop, as in the app: answers are handled
// on the event thread when the loop turns, never behind its back.

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "feed/feed_fixture.h"
#include "platform/loop/deferred.h"
#include "platform/loop/engine.h"

namespace lumora::feed::testing {
namespace {

class FeedLoopTest : public FeedTest {
 protected:
  FeedLoopTest() { engine_.add_io_source(http_); }
  ~FeedLoopTest() override { engine_.remove_io_source(http_); }

  static platform::EngineOptions headless() {
    platform::EngineOptions o;
    o.headless = true;
    return o;
  }

  platform::Engine engine_{headless()};
};

TEST_F(FeedLoopTest, AnswersAreHandledOnlyWhenTheLoopTurns) {
  const auto cached = myapp_.big_lotto_list();
  feed_.request_list("/taiwan/big_lotto_list.php?", 2);
  feed_.request_hotcold();
  EXPECT_TRUE(engine_.io_busy());
  // The server has long answered; nothing may have touched myapp meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(myapp_.big_lotto_list(), cached);
  expect_cached_files();

  ASSERT_TRUE(engine_.pump_io(10000));
  EXPECT_EQ(myapp_.big_lotto_list()->size(), 3u);
  EXPECT_EQ(myapp_.hotcoldnumber->size(), 2u);
  EXPECT_EQ(documents_.read("big_lotto_list.json"), kServerFiles.at("big_lotto_list.json"));
  EXPECT_FALSE(engine_.io_busy());
}

TEST_F(FeedLoopTest, CompletionsRunAsHandledEventsOfTheWindowLoopTurn) {
  const auto me = std::this_thread::get_id();
  std::vector<std::string> seen;
  for (const char* path : {"/taiwan/power_ball_list.php?", "/taiwan/no_such_list.php?"}) {
    http_.get(server_.url() + path, [&, path](platform::HttpResult r) {
      EXPECT_EQ(std::this_thread::get_id(), me);
      // Inside a handled event: what a handler removes is destroyed after it.
      EXPECT_TRUE(platform::DispatchScope::active());
      seen.push_back(std::string(path) + " " + std::to_string(r.status));
    });
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine_.io_busy() && std::chrono::steady_clock::now() < deadline) {
    engine_.turn(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"/taiwan/no_such_list.php? 404",
                                            "/taiwan/power_ball_list.php? 200"}));
}

}  // namespace
}  // namespace lumora::feed::testing
