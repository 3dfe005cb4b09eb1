// The one parameter a game overlay is opened with: an overlay opened without a game code, or
// with one that is not an integer, says so in the log and shows no game.

#include "screens/common/game_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "app_harness.h"
#include "log/log.h"

namespace lumora::test {
namespace {

class GameOverlayTest : public ::testing::Test {
 protected:
  GameOverlayTest() : h_(docs_.path(), dead_server_url()) { h_.wait(3000); }

  // How many ball pictures the overlay shows, and whether the prize overlay's logo is there.
  int balls(const std::string& overlay) {
    int n = 0;
    for (const platform::DumpObject& o : h_.objects()) {
      n += o.layer == overlay && o.image.find("images/") == 0 && o.image != "images/panel.png";
    }
    return n;
  }

  TempDir docs_;
  AppHarness h_;
};

TEST_F(GameOverlayTest, AMissingOrTextGameCodeIsLoggedAndShowsNoGame) {
  struct Case {
    const char* overlay;
    const char* who;  // the overlay's name in its log line
    int balls_of_game_2;
  };
  // Seed lists: every stored 大樂透 draw has seven balls; the prize overlay shows the newest.
  const Case overlays[] = {
      {"check_biglotto_draw", "check results", 7},
      {"check_fav_draw", "favourite check", 7},
      {"scr_prizeinfo", "prize table", 7},
  };
  for (const Case& c : overlays) {
    SCOPED_TRACE(c.overlay);
    for (const char* param : {"none", "text", "code"}) {
      SCOPED_TRACE(param);
      platform::OverlayOptions o;
      if (std::string(param) == "text") o.params.set(std::string(screens::kGameParam), "2");
      if (std::string(param) == "code") o.params.set(std::string(screens::kGameParam), 2);
      LogCapture log;
      h_.engine().scenes().showOverlay(c.overlay, o);
      h_.wait(500);
      const bool logged = log.contains(std::string(c.who) + ": opened with");
      if (std::string(param) == "code") {
        EXPECT_FALSE(logged);
        EXPECT_GE(balls(c.overlay), c.balls_of_game_2);
        EXPECT_EQ(h_.shows_name("prize_logo"), std::string(c.overlay) == "scr_prizeinfo");
      } else {
        EXPECT_TRUE(logged);
        EXPECT_FALSE(h_.shows_name("prize_logo"));
        if (std::string(c.overlay) != "scr_prizeinfo") {
          EXPECT_EQ(balls(c.overlay), 0);
        }
      }
      h_.engine().scenes().hideOverlay();
      h_.wait(10);
    }
  }
}

}  // namespace
}  // namespace lumora::test
