// What the latest results screen and the prize overlay show, from the lists myapp holds when
// they are built: ball layouts, prize lines, records that lack parts, and what a game overlay
// opened without a game shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_harness.h"
#include "core/records.h"
#include "log/log.h"
#include "screens/common/game_overlay.h"

namespace lumora::test {
namespace {

DrawRecord draw(std::string_view no, int count, bool with_date = true) {
  DrawRecord r;
  r.set_draw_no(no).set_draw_type("1");
  if (with_date) r.set_draw_date_cn("115/03/02");
  for (int k = 1; k <= count; ++k) r.set_no(k, "0" + std::to_string(k));
  return r;
}

PrizeList tiers(int n) {
  std::vector<PrizeRecord> out;
  for (int i = 1; i <= n; ++i) {
    out.push_back({"tier " + std::to_string(i), std::to_string(i * 100), std::to_string(i), {}, {}, {}});
  }
  return make_prize_list(std::move(out));
}

// Number texts on the balls of the overlay, in paint order.
std::vector<std::string> ball_numbers(AppHarness& h, std::string_view layer) {
  std::vector<std::string> out;
  const auto objs = h.objects();
  for (std::size_t i = 0; i + 1 < objs.size(); ++i) {
    const auto& img = objs[i];
    if (img.layer != layer || img.kind != "image") continue;
    if (img.image.find("images/orange") == std::string::npos &&
        img.image.find("images/red") == std::string::npos &&
        img.image.find("doublewin_circle") == std::string::npos) {
      continue;
    }
    out.push_back(objs[i + 1].text);  // the number text follows its ball
  }
  return out;
}

// How many ball pictures the layer shows.
int ball_pictures(AppHarness& h, const std::string& layer) {
  int n = 0;
  for (const platform::DumpObject& o : h.objects()) {
    n += o.layer == layer && o.image.find("images/") == 0 && o.image != "images/panel.png";
  }
  return n;
}

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() : h_(docs_.path(), dead_server_url()) { h_.wait(3000); }

  // Opens the overlay for `code` with `prizeinfo`, past its cross-fade.
  void open_prize(int code, PrizeList prizes) {
    platform::OverlayOptions o;
    o.modal = true;
    o.cross_fade_ms = 250;
    o.params.set("draw_type", code);
    h_.myapp().prizeinfo = std::move(prizes);
    h_.engine().scenes().showOverlay("scr_prizeinfo", o);
    h_.wait(250);
  }

  TempDir docs_;
  AppHarness h_;
};

TEST_F(ScreensTest, PrizeOverlayBallsPerDrawType) {
  MyApp& app = h_.myapp();
  app.power_ball_list() = make_draw_list({draw("p1", 7)});
  app.big_lotto_list() = make_draw_list({draw("b1", 7)});
  app.today_lotto_list() = make_draw_list({draw("t1", 5)});
  app.doublewin_result() = make_draw_list({draw("d1", 12)});
  const std::vector<std::string> seven = {"01", "02", "03", "04", "05", "06", "07"};
  struct Case {
    int code;
    std::string draw_no;
    std::string logo;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {1, "p1", "logo/power_ball_logo.png", seven},
      {2, "b1", "logo/big_lottery_logo.png", seven},
      {3, "t1", "logo/539_lottery.png", {"01", "02", "03", "04", "05"}},
      {7, "d1", "logo/doublewin_logo.png",
       {"01", "02", "03", "04", "05", "06", "07", "08", "09", "010", "011", "012"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    open_prize(c.code, tiers(1));
    EXPECT_EQ(ball_numbers(h_, "scr_prizeinfo"), c.numbers);
    EXPECT_TRUE(h_.shows_text("scr_prizeinfo", "期 別:" + c.draw_no));
    EXPECT_TRUE(h_.shows_text("scr_prizeinfo", "開獎日期:115/03/02"));
    int logos = 0;
    for (const auto& o : h_.objects()) {
      if (o.layer == "scr_prizeinfo" && o.image.rfind("logo/", 0) == 0) {
        EXPECT_EQ(o.image, c.logo);
        ++logos;
      }
    }
    EXPECT_EQ(logos, 1);  // nothing left from the opening before
    h_.run("tap-name prize_close");
    EXPECT_EQ(h_.overlay(), "");
  }
}

TEST_F(ScreensTest, PrizeOverlayListsEveryTierInOrderUnderTheTitles) {
  open_prize(2, tiers(8));
  const std::vector<std::string> t = h_.texts("scr_prizeinfo");
  std::vector<std::string> tiers_shown;
  for (const std::string& s : t) {
    if (s.rfind("tier ", 0) == 0) tiers_shown.push_back(s);
  }
  EXPECT_EQ(tiers_shown, (std::vector<std::string>{"tier 1", "tier 2", "tier 3", "tier 4",
                                                   "tier 5", "tier 6", "tier 7", "tier 8"}));
  EXPECT_TRUE(h_.shows_text("scr_prizeinfo", "獎項"));
  EXPECT_TRUE(h_.shows_text("scr_prizeinfo", "每注獎金"));
  EXPECT_TRUE(h_.shows_text("scr_prizeinfo", "中獎注數"));
  // Lines stand 25 units apart.
  std::vector<float> ys;
  for (const auto& o : h_.objects()) {
    if (o.layer == "scr_prizeinfo" && o.text.rfind("tier ", 0) == 0) {
      ys.push_back(o.rect.y + o.rect.h / 2);
    }
  }
  for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_NEAR(ys[i] - ys[i - 1], 25, 0.01);

  h_.run("tap-name prize_close");
  open_prize(3, make_prize_list({}));  // an empty table: titles, no lines
  EXPECT_TRUE(h_.shows_text("scr_prizeinfo", "獎項"));
  for (const std::string& s : h_.texts("scr_prizeinfo")) EXPECT_NE(s.rfind("tier ", 0), 0u);
}

// A stored answer of 500,000 tiers (31 MB) opens with the nodes of the lines in view only:
// as many as a table of a dozen lines, not hundreds of thousands.
TEST_F(ScreensTest, AHugePrizeTableBuildsOnlyTheLinesInView) {
  const auto nodes = [this] {
    std::size_t n = 0;
    for (const auto& o : h_.objects()) n += o.layer == "scr_prizeinfo";
    return n;
  };
  open_prize(2, tiers(12));
  const std::size_t dozen = nodes();
  h_.run("tap-name prize_close");
  open_prize(2, tiers(500000));
  EXPECT_LE(nodes(), dozen + 4 * 4) << "a few more lines in view at most";
  EXPECT_TRUE(h_.shows_text("scr_prizeinfo", "tier 1"));
  // Scrolled on, other lines are built in place of the first ones, and no more.
  h_.run("drag 160 480 160 240 100");
  h_.wait(3000);
  EXPECT_FALSE(h_.shows_text("scr_prizeinfo", "tier 1"));
  EXPECT_LE(nodes(), dozen + 4 * 4);
}

TEST_F(ScreensTest, EmptyListsAndMissingFieldsLeaveOnlyThosePartsOut) {
  MyApp& app = h_.myapp();
  app.doublewin_result() = make_draw_list({});
  app.big_lotto_list() = make_draw_list({draw("b9", 7, /*with_date=*/false)});
  DrawRecord star = draw("s9", 7, false);
  app.star_lotto_list() = make_draw_list({star});
  DrawRecord power = draw("p9", 7);
  power.clear(DrawField::no7).clear(DrawField::draw_no);
  app.power_ball_list() = make_draw_list({power});
  app.today_lotto_list() = make_draw_list({DrawRecord()});

  h_.run("tap-text 最新派彩");
  ASSERT_EQ(h_.scene(), "scr_home_scroll");
  const auto t = h_.texts("scr_home_scroll");
  EXPECT_TRUE(h_.shows_text("scr_home_scroll", "期 別:b9"));
  std::vector<std::string> dates;  // only 威力彩's record has a date
  for (const std::string& s : t) {
    if (s.rfind("開獎日期:", 0) == 0 && s != "開獎日期:") dates.push_back(s);
  }
  EXPECT_EQ(dates, std::vector<std::string>{"開獎日期:115/03/02"});
  // The star panel keeps its label lines.
  EXPECT_TRUE(h_.shows_text("scr_home_scroll", "期 別:"));
  EXPECT_TRUE(h_.shows_text("scr_home_scroll", "開獎日期:"));
  EXPECT_TRUE(h_.shows_text("scr_home_scroll", "s9"));
  EXPECT_TRUE(h_.shows_name("prize_7"));  // the empty list's panel still stands

  for (int code : {7, 3, 1}) {
    if (code == 3) {
      h_.run("drag 160 400 160 100 200");  // down to the last panel
      h_.wait(3000);
    }
    h_.run("tap-name prize_" + std::to_string(code));
    h_.wait(250);
    EXPECT_EQ(h_.overlay(), "scr_prizeinfo") << code;
    h_.run("tap-name prize_close");
  }
}

TEST_F(ScreensTest, HomeScreenPulsesTheLuckyButtonAndEmptiedThePickerLists) {
  EXPECT_TRUE(h_.myapp().lucky_no.empty());
  EXPECT_TRUE(h_.myapp().lucky_no2.empty());
  auto alpha = [&] {
    for (const auto& o : h_.objects()) {
      if (o.name == "lucky_button") return o.alpha;
    }
    return -1.f;
  };
  EXPECT_FLOAT_EQ(alpha(), 1);
  h_.wait(1000);
  EXPECT_NEAR(alpha(), 0.01f, 0.001f);
  h_.wait(1000);
  EXPECT_NEAR(alpha(), 1, 0.001f);
  h_.wait(500);
  EXPECT_GT(alpha(), 0.02f);
  EXPECT_LT(alpha(), 0.99f);
}

// The one parameter a game overlay is opened with: an overlay opened without a game code, or
// with one that is not an integer, says so in the log and shows no game.
TEST_F(ScreensTest, AGameOverlayWithoutAGameCodeLogsItAndShowsNoGame) {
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
        EXPECT_GE(ball_pictures(h_, c.overlay), c.balls_of_game_2);
        EXPECT_EQ(h_.shows_name("prize_logo"), std::string(c.overlay) == "scr_prizeinfo");
      } else {
        EXPECT_TRUE(logged);
        EXPECT_FALSE(h_.shows_name("prize_logo"));
        if (std::string(c.overlay) != "scr_prizeinfo") {
          EXPECT_EQ(ball_pictures(h_, c.overlay), 0);
        }
      }
      h_.engine().scenes().hideOverlay();
      h_.wait(10);
    }
  }
}

}  // namespace
}  // namespace lumora::test
