// The app against a results server that takes every request and never answers: visiting the
// home screen again and again (five list requests a visit) keeps the process's descriptors
// bounded, and saving and fonts go on working.

#include <gtest/gtest.h>

#include <string>

#include "app_harness.h"
#include "support/open_descriptors.h"

namespace lumora::test {
namespace {

TEST(HostileNetwork, ThreeHundredHomeVisitsAgainstAHangingServerKeepDescriptorsBounded) {
  TempDir data, docs;
  FeedServerProcess server(data.path());
  server.set_faults(R"({"*": {"hang": true}})");
  AppHarness h(docs.path(), server.url());
  h.wait(3100);
  ASSERT_EQ(h.scene(), "scr_home_scroll");
  const int before = open_descriptors();
  int most = before;
  for (int visit = 0; visit < 300; ++visit) {
    h.run("tap-text 核對");
    h.run("tap-text 最新派彩");
    h.run("idle 5");  // lets curl open what it may
    most = std::max(most, open_descriptors());
  }
  EXPECT_EQ(h.scene(), "scr_home_scroll");
  EXPECT_LT(most - before, 24) << "descriptors grow with the requests in flight";
  // Files still open: the favourites save and a fresh font size work.
  EXPECT_TRUE(h.app().myapp().font.size() > 0);
  h.run("tap-text 核對");
  h.run("tap-name game_2");
  for (int n = 1; n <= 6; ++n) h.run("tap-image images/num1to49/" + std::to_string(n) + ".png");
  h.run("tap-image button/btn_check.png");
  h.wait(300);
  h.run("tap-name back");
  h.run("tap-image button/btn_save.png");
  EXPECT_NE(read_file(docs.path() / "user_fav.json").find("\"drawtype\":2"), std::string::npos)
      << read_file(docs.path() / "user_fav.json");
}

}  // namespace
}  // namespace lumora::test
