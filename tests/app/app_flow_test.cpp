// The app driven as a player would: launch, home, tabs, prize tables, exit confirmation,
// ShowAlert and the interstitial rule, against a local results server or none.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app_harness.h"
#include "core/json_codec.h"
#include "log/log.h"
#include "screens/scene_play/scene_play_rules.h"

namespace lumora::test {
namespace {

namespace fs = std::filesystem;

const fs::path kResources = LUMORA_RESOURCE_DIR;

// The newest draw number of a list file.
std::string newest_draw_no(const fs::path& file) {
  // The list runs newest first, so front() is the newest draw. A missing or undecodable file and
  // an empty list all give "", so a caller that compares two results should rule out "" first.
  auto list = decode_draw_list(read_file(file));
  if (!list || list->empty()) return "";
  return std::string(list->front().draw_no());
}

// Name of the top tier in a prize table file, with "" for the same failures as newest_draw_no.
std::string first_prize(const fs::path& file) {
  auto list = decode_prize_list(read_file(file));
  if (!list || list->empty()) return "";
  return list->front().prize;
}

// Counts entries equal to the whole of `line`; an entry that merely contains it is not counted.
int count_lines(const LogCapture& log, std::string_view line) {
  return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
}

// The names are the same in the resources, on the server and in the documents, so one loop can
// copy or compare across them.
const char* kListFiles[] = {"power_ball_list.json", "big_lotto_list.json",
                            "today_lotto_list.json", "star_lotto_list.json",
                            "doublewin_result.json"};

// A server directory: the seed's lists (so prize queries name draws it knows) and a prize
// table per game whose first tier names the game, e.g. "fresh 2".
void serve_seed_lists(const fs::path& dir) {
  // copy_file throws when the target exists, so `dir` must not hold these lists yet. A test that
  // wants other lists overwrites the copies afterwards.
  for (const char* f : kListFiles) fs::copy_file(kResources / f, dir / f);
  for (int code : {1, 2, 3, 7}) {
    write_text(dir / ("prize_tiers_" + std::to_string(code) + ".json"),
               R"([{"prize":"fresh )" + std::to_string(code) +
                   R"(","prize_amount":"123,456","prize_unit":"7"}])");
  }
  write_text(dir / "hotcoldnumber.json", R"([{"draw_type":"1","numbers":"7","total":"9"}])");
}

TEST(AppLaunch, FirstRunWithoutServerShowsTheSeedDrawsAfter3000ms) {
  TempDir docs;
  LogCapture log;
  AppHarness h(docs.path(), dead_server_url());
  EXPECT_EQ(h.scene(), "scene_play");
  EXPECT_TRUE(h.shows_text("scene_play", screens::kLoadingText));
  h.idle();
  EXPECT_EQ(count_lines(log, "Network error!"), 6);  // five lists and the hot and cold list

  // The launch screen must stand at 2999 ms and be gone at 3000. This also relies on idle() above
  // taking no virtual time while it lets the failed answers in.
  h.wait(2999);
  EXPECT_EQ(h.scene(), "scene_play");
  h.wait(1);
  EXPECT_EQ(h.scene(), "scr_home_scroll");
  EXPECT_FALSE(h.shows_text("scene_play", screens::kLoadingText));
  h.idle();
  EXPECT_EQ(count_lines(log, "Network error!"), 11);  // and the home screen's five

  for (const char* f : kListFiles) {
    const std::string no = newest_draw_no(kResources / f);
    // An empty number would reduce the search below to the bare label, which the star panel shows
    // anyway, so the check would prove nothing.
    ASSERT_FALSE(no.empty()) << f;
    // The star panel shows the value on its own line; the others after the label.
    EXPECT_TRUE(h.shows_text("scr_home_scroll", "期 別:" + no) ||
                h.shows_text("scr_home_scroll", no))
        << f << " " << no;
    EXPECT_EQ(read_file(docs / f), read_file(kResources / f)) << "seed copy kept: " << f;
  }
}

TEST(AppLaunch, FeedAnswersReplaceListsAndFilesAndShowOnTheNextBuild) {
  TempDir docs, served;
  serve_seed_lists(served.path());
  // The invented draw numbers mark what came from the server. They are written after
  // serve_seed_lists, which would otherwise fail on files that already exist.
  write_text(served / "big_lotto_list.json", draw_list_json({"115999002", "115999001"}, 2, 7));
  write_text(served / "doublewin_result.json", draw_list_json({"115888001"}, 7, 12));
  FeedServerProcess server(served.path());
  AppHarness h(docs.path(), server.url());

  h.wait(3000);  // no answer handled yet: the home screen shows the seed
  const std::string seed_big = newest_draw_no(kResources / "big_lotto_list.json");
  EXPECT_TRUE(h.shows_text("scr_home_scroll", "期 別:" + seed_big));

  // wait() moved the clock only; the pending answers are taken in here. The list in memory and its
  // file are then checked separately.
  h.idle();
  EXPECT_EQ(h.myapp().big_lotto_list()->front().draw_no(), "115999002");
  EXPECT_EQ(h.myapp().big_lotto_list()->size(), 2u);
  EXPECT_EQ(newest_draw_no(docs / "big_lotto_list.json"), "115999002");
  EXPECT_EQ(newest_draw_no(docs / "doublewin_result.json"), "115888001");
  EXPECT_EQ(read_file(docs / "hotcoldnumber.json"),
            R"([{"draw_type":"1","numbers":"7","total":"9"}])");
  // Answers never redraw the screen on display.
  EXPECT_TRUE(h.shows_text("scr_home_scroll", "期 別:" + seed_big));

  // This is the tab of the screen already on display. Tapping it builds that screen again, now
  // from the replaced lists.
  h.run("tap-text 最新派彩");
  EXPECT_TRUE(h.shows_text("scr_home_scroll", "期 別:115999002"));
  EXPECT_TRUE(h.shows_text("scr_home_scroll", "期 別:115888001"));
}

TEST(AppLaunch, TabsDoNothingWhileLoadingThenLeadToTheirScreens) {
  TempDir docs;
  AppHarness h(docs.path(), dead_server_url());
  h.wait(1000);
  // The tap comes at 1000 of the 3000 ms. When loading ends, the home screen appears and not the
  // history screen, so the early tap was dropped rather than kept for later.
  h.run("tap-text 過往派彩");
  EXPECT_EQ(h.scene(), "scene_play");
  h.wait(2000);
  ASSERT_EQ(h.scene(), "scr_home_scroll");

  // The home tab comes last, so it too is tested as a real change of screen.
  const std::pair<const char*, const char*> tabs[] = {
      {"過往派彩", "scr_drawhistory"}, {"核對", "scr_checking_draw"},
      {"結果分析", "scr_analyst1"},    {"心水組合", "scr_favourite"},
      {"熱門號碼", "scr_hot_number"},  {"最新派彩", "scr_home_scroll"}};
  for (const auto& [caption, scene] : tabs) {
    h.run(std::string("tap-text ") + caption);
    EXPECT_EQ(h.scene(), scene) << caption;
  }
  // The bar stays on the bottom edge above every screen.
  for (const auto& o : h.objects()) {
    if (o.kind == "tabbar") {
      // H equals the content height plus two margins of oy. Taking one oy away leaves the content
      // height plus the lower margin, which is the bottom edge when y starts at the top of the
      // content.
      EXPECT_FLOAT_EQ(o.rect.y + o.rect.h, h.myapp().H - h.myapp().oy);
    }
  }
}

TEST(AppLaunch, LuckyButtonLeadsToNumberChecking) {
  TempDir docs;
  AppHarness h(docs.path(), dead_server_url());
  h.wait(3000);
  h.run("tap-name lucky_button");
  EXPECT_EQ(h.scene(), "scr_checking_draw");
}

// Compares the dumps position by position, so a changed paint order fails as well as a changed
// object, and a leftover object already fails on the size. Rectangles and alphas must match
// exactly, which calls for finished animations.
bool same_screen(const std::vector<platform::DumpObject>& a,
                 const std::vector<platform::DumpObject>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].layer != b[i].layer || a[i].kind != b[i].kind || a[i].name != b[i].name ||
        a[i].text != b[i].text || a[i].image != b[i].image || !(a[i].rect == b[i].rect) ||
        a[i].alpha != b[i].alpha) {
      return false;
    }
  }
  return true;
}

TEST(ExitConfirmation, CancelLeavesTheScreenAsItWasAndOkEndsTheApp) {
  TempDir docs;
  AppHarness h(docs.path(), dead_server_url());
  h.wait(3000);
  h.run("tap-name prize_2");
  // Longer than the 250 ms cross-fade, so the overlay has its final alpha when the snapshot is
  // taken.
  h.wait(300);
  // Put no wait() between this snapshot and the comparison: the lucky button on the home screen
  // pulses with the clock, and its alpha could differ.
  const auto before = h.objects();

  h.run("key back");
  EXPECT_TRUE(h.shows_text("top", "退出應用程序"));
  EXPECT_TRUE(h.shows_text("top", "真的要退出"));
  h.run("tap-name prize_close");  // under the alert: takes no touch
  EXPECT_EQ(h.overlay(), "scr_prizeinfo");
  h.run("tap-text Cancel");
  EXPECT_TRUE(same_screen(before, h.objects()));
  EXPECT_FALSE(h.engine().quit_requested());

  h.run("key back");
  h.run("tap-text OK");
  EXPECT_TRUE(h.engine().quit_requested());
}

TEST(ShowAlert, BlocksTheScreenUnderItUntilOkay) {
  TempDir docs;
  AppHarness h(docs.path(), dead_server_url());
  h.wait(3000);
  h.app().context().ShowAlert("Lumora", "心水組合已經保存！");
  EXPECT_TRUE(h.shows_text("top", "Lumora"));
  EXPECT_TRUE(h.shows_text("top", "心水組合已經保存！"));
  // Without the alert, this button and the 核對 tab both lead to scr_checking_draw, so a touch that
  // got through would show as a changed scene.
  h.run("tap-name lucky_button");
  h.run("tap-text 核對");
  EXPECT_EQ(h.scene(), "scr_home_scroll");
  h.run("tap-text Okay");
  EXPECT_FALSE(h.shows_text("top", "Lumora"));
  // The same tap as before now works, which shows that it was the alert that held it back.
  h.run("tap-name lucky_button");
  EXPECT_EQ(h.scene(), "scr_checking_draw");
}

TEST(PrizeButton, ShowsTheStoredTableFirstAndThisPressesAnswerNextTime) {
  TempDir docs, served;
  serve_seed_lists(served.path());
  FeedServerProcess server(served.path());
  AppHarness h(docs.path(), server.url());
  h.wait(3000);
  // Settles the launch and home screen requests, so that the answer to the prize button is the
  // only one outstanding later.
  h.idle();

  // Read from the resources because the copy in the documents is replaced once the answer arrives.
  const std::string seed_first = first_prize(kResources / "biglotto_prizeinfo.json");
  h.run("tap-name prize_2");
  h.wait(250);  // the cross-fade
  EXPECT_EQ(h.overlay(), "scr_prizeinfo");
  EXPECT_TRUE(h.shows_text("scr_prizeinfo", seed_first));
  EXPECT_FALSE(h.shows_text("scr_prizeinfo", "fresh 2"));
  h.idle();  // the answer arrives while the table is open: it stays as built
  EXPECT_EQ(first_prize(docs / "biglotto_prizeinfo.json"), "fresh 2");
  EXPECT_FALSE(h.shows_text("scr_prizeinfo", "fresh 2"));

  h.run("tap-name prize_close");
  EXPECT_EQ(h.overlay(), "");
  // The table now shows the answer stored after the first press. The query of this second press
  // has not been pumped yet and plays no part.
  h.run("tap-name prize_2");
  h.wait(250);
  EXPECT_TRUE(h.shows_text("scr_prizeinfo", "fresh 2"));
  EXPECT_TRUE(h.shows_text("scr_prizeinfo", "123,456"));
}

TEST(PrizeButton, EachAnswerGoesToTheFileOfTheGameItWasAskedFor) {
  TempDir docs, served;
  serve_seed_lists(served.path());
  FeedServerProcess server(served.path());
  AppHarness h(docs.path(), server.url());
  h.wait(3000);
  h.idle();

  h.run("drag 160 400 160 100 200");  // the 今彩539 panel is the last one
  h.wait(3000);
  // No idle() may come between this press and the one on prize_3. Two queries must be pending at
  // once, so that filing an answer under the game pressed last would put "fresh 1" into the wrong
  // file.
  h.run("tap-name prize_1");
  h.wait(250);
  h.run("tap-name prize_close");
  h.run("tap-name prize_3");  // the 威力彩 answer has not arrived yet
  h.wait(250);
  EXPECT_TRUE(h.shows_text("scr_prizeinfo", first_prize(kResources / "today539_prizeinfo.json")));
  h.idle();
  EXPECT_EQ(first_prize(docs / "powerball_prizeinfo.json"), "fresh 1");
  EXPECT_EQ(first_prize(docs / "today539_prizeinfo.json"), "fresh 3");
  // Game 2 was not pressed, so its stored table must still equal the seed byte for byte.
  EXPECT_EQ(read_file(docs / "biglotto_prizeinfo.json"),
            read_file(kResources / "biglotto_prizeinfo.json"));
  // Either answer may be the last to arrive, so only the five characters shared by "fresh 1" and
  // "fresh 3" are compared.
  EXPECT_EQ(h.myapp().prizeinfo->front().prize.substr(0, 5), "fresh");
}

TEST(Interstitial, ADrawOfOneShowsAReadyAdvertOrAsksForOneAndTheScreenChangesAtOnce) {
  TempDir docs;
  // The fixed seed 11 makes the sequence of draws, and so the path through the loop, repeatable.
  AppHarness h(docs.path(), dead_server_url(), 11);
  h.ads().report_ready();
  EXPECT_TRUE(h.ads().called("load_banner " + h.myapp().bannerUnitID));
  EXPECT_TRUE(h.ads().called("load_interstitial " + h.myapp().interstitialUnitID));
  h.ads().finish_banner();
  EXPECT_TRUE(h.ads().banner_shown());
  h.wait(3000);

  bool saw_show = false, saw_load = false, saw_none = false;
  const char* captions[] = {"過往派彩", "結果分析", "熱門號碼", "最新派彩"};
  for (int i = 0; i < 60 && !(saw_show && saw_load && saw_none); ++i) {
    // Even rounds need a ready advert and odd rounds need none. If round 0 draws a 2, its advert
    // stays ready, round 1 is skipped without a tap, and round 2 uses the same advert.
    const bool ready = i % 2 == 0;
    if (ready && !h.ads().is_ready()) h.ads().finish_interstitial();
    if (!ready && h.ads().is_ready()) continue;  // only showing clears a ready advert
    // A copy of the engine's generator foretells the number the tap will draw without using it up.
    // It must be taken just before the tap, and the range 1 to 3 must match the tab rule; an extra
    // draw ahead of the rule's own would spoil the forecast.
    platform::Random probe = h.engine().random();
    const int draw = probe.uniform_int(1, 3);
    const std::size_t calls_before = h.ads().calls.size();
    const std::string caption = captions[i % 4];
    h.run("tap-text " + caption);
    // The log only grows during the tap, so the entries past calls_before are exactly the calls
    // this tap caused.
    const std::vector<std::string> made(h.ads().calls.begin() + static_cast<long>(calls_before),
                                        h.ads().calls.end());
    EXPECT_NE(h.scene(), "scene_play");
    // A 2 or 3 must leave the advert service alone, even with an advert ready.
    if (draw != 1) {
      EXPECT_TRUE(made.empty());
      saw_none = true;
    } else if (ready) {
      EXPECT_EQ(made, std::vector<std::string>{"show_interstitial"});
      EXPECT_TRUE(h.ads().interstitial_shown());
      h.ads().close_interstitial();
      saw_show = true;
    } else {
      // With no advert ready, a draw of 1 only asks for one. The load stays open until a later
      // even round finishes it.
      EXPECT_EQ(made,
                std::vector<std::string>{"load_interstitial " + h.myapp().interstitialUnitID});
      saw_load = true;
    }
  }
  // The loop may also end by using up its 60 rounds, so this makes sure that none of the three
  // outcomes went untested.
  EXPECT_TRUE(saw_show && saw_load && saw_none);
}

}  // namespace
}  // namespace lumora::test

namespace lumora::test {
namespace {

TEST(StartUp, DisplayProfileAndAppValuesPerDevice) {
  struct Case {
    const char* model;
    int w, h;
    // Layout units, not pixels: a screen of 1536 x 2048 pixels gives 360 x 480.
    int content_w, content_h;
    bool tablet;
    float gui_scale;
    int diff_height;
  };
  const Case cases[] = {
      {"iPad7,5", 1536, 2048, 360, 480, true, 0.7f, 60},
      {"iPad", 768, 1024, 360, 480, true, 0.7f, 60},  // exactly 1024 on the longer side
      {"iPhone3,1", 640, 960, 320, 480, false, 1.f, 60},
      // Any side of 1024 pixels or more counts as a tablet, phones included.
      {"iPhone10,1", 750, 1334, 320, 568, true, 0.7f, 60},
      {"Pixel 7", 1080, 2400, 320, 570, true, 0.7f, 75},  // H grows past 580 in the letterbox
      {"Phone", 600, 1000, 320, 512, false, 1.f, 60},
      {"Android", 320, 580, 320, 570, false, 1.f, 60},  // H exactly 580 keeps the header at 60
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    TempDir docs;
    // Each device needs its own harness, because the display profile is applied to the options
    // before the engine is built from them.
    AppHarness h(docs.path(), dead_server_url(), 1, c.model, c.w, c.h);
    const AppValues& v = h.app().values();
    EXPECT_EQ(v.W_, c.content_w);
    EXPECT_EQ(v.H_, c.content_h);
    EXPECT_EQ(v.isTablet, c.tablet);
    EXPECT_FLOAT_EQ(v.GUIScale, c.gui_scale);
    EXPECT_EQ(v.diffHeight, c.diff_height);
    EXPECT_EQ(v.lang, "zh-Hant");
    EXPECT_EQ(h.myapp().font, "Droid Sans");
    EXPECT_EQ(h.myapp().fontBold, "Droid Sans Bold");
    EXPECT_FALSE(h.myapp().appID.empty());
    // The whole screen in content units, margins on both sides.
    EXPECT_NEAR(h.myapp().W, c.content_w + 2 * h.myapp().ox, 0.01);
    // For 320 x 580 pixels the scale is 1, so a content height of 570 leaves margins of 5 and H is
    // 580. For 1080 x 2400 the scale is 3.375, which gives an H of about 711 and the taller header
    // of 75.
    EXPECT_NEAR(h.myapp().H, c.content_h + 2 * h.myapp().oy, 0.01);
    EXPECT_TRUE(h.ads().called("start " + h.myapp().appID + " test=0"));
  }
}

}  // namespace
}  // namespace lumora::test
