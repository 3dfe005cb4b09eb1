/*
 * Checks the content of the home page's game panels. home_panel takes a game code, a pointer to a
 * draw record and a language, and returns logos, rows of balls, caption lines and the code for the
 * prize button. The record pointer may be null, and fields may be missing: logos and rows remain,
 * and only the balls and captions concerned are hidden or left empty. prize_file_for then turns a
 * game code into the name of its prize file, or into an empty name.
 */
#include "screens/scr_home_scroll/scr_home_scroll_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw_fixture.h"

namespace lumora::screens {
namespace {

using test::full_draw;
constexpr auto images = test::ball_images;

// Hidden balls are kept with their text, so a missing number appears as "" in its own place.
std::vector<std::string> texts(const std::vector<Ball>& row) {
  std::vector<std::string> out;
  for (const Ball& b : row) out.push_back(b.text);
  return out;
}

TEST(HomePanels, EachGameShowsItsLogosBallsAndPrizeButton) {
  const std::string_view o = "images/orange.png", g = "images/green.png", r = "images/red.png",
                         y = "images/yellow.png", s = "images/star.png",
                         d = "images/doublewin_circle.png";
  // A prize_code of 0 goes with the star panel, code 4, for which prize_file_for has no file name.
  struct Case {
    int code;
    std::vector<std::string_view> logos;
    std::vector<std::vector<std::string_view>> rows;
    int prize_code;
  };
  const Case cases[] = {
      {7, {"logo/doublewin_logo.png"}, {{d, d, d, d, d, d, d, d, d, d, d, d}}, 7},
      {2, {"logo/big_lottery_logo.png", "logo/49_lottery.png"}, {{o, o, o, o, o, o, r}}, 2},
      {1, {"logo/power_ball_logo.png", "logo/38_lottery.png"}, {{g, g, g, g, g, g, r}}, 1},
      {4, {"logo/4_star_lottery.png", "logo/3_star_lottery.png"}, {{s, s, s, s}, {s, s, s}}, 0},
      {3, {"logo/539_lottery.png", "logo/39_lottery.png"}, {{y, y, y, y, y}}, 3},
  };
  ASSERT_EQ(kHomePanelGames, (std::array<int, 5>{7, 2, 1, 4, 3}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const DrawRecord rec = full_draw("115000017", 12);
    const HomePanel p = home_panel(c.code, &rec, "zh-Hant");
    EXPECT_EQ(p.logos, c.logos);
    ASSERT_EQ(p.rows.size(), c.rows.size());
    // Runs on over both rows of the star panel: the first shows fields 1 to 4, the second 5 to 7.
    int k = 1;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(images(p.rows[i]), c.rows[i]);
      for (const Ball& b : p.rows[i]) {
        EXPECT_TRUE(b.shown);
        EXPECT_EQ(b.text, "0" + std::to_string(k++));  // as received, zero kept
      }
    }
    EXPECT_EQ(p.prize_code, c.prize_code);
  }
}

TEST(HomePanels, DrawCaptionsJoinLabelAndValueAndDropAMissingDate) {
  DrawRecord rec = full_draw("115000017", 7);
  HomePanel p = home_panel(2, &rec, "zh-Hant");
  EXPECT_EQ(p.lines, (std::vector<std::string>{"期 別:115000017", "開獎日期:115/03/02"}));

  // Without a date the label goes too, but the line itself stays as an empty text, so the panel
  // still has two lines.
  rec.clear(DrawField::draw_date_cn);
  p = home_panel(2, &rec, "zh-Hant");
  EXPECT_EQ(p.lines, (std::vector<std::string>{"期 別:115000017", ""}));

  // The star panel keeps its label lines; only the missing value line stays empty.
  p = home_panel(4, &rec, "zh-Hant");
  EXPECT_EQ(p.lines, (std::vector<std::string>{"期 別:", "115000017", "開獎日期:", ""}));
}

TEST(HomePanels, AnEmptyListOrAMissingNumberLeavesOnlyThosePartsOut) {
  for (int code : kHomePanelGames) {
    SCOPED_TRACE(code);
    // A null record stands for an empty list. The logos depend on the code alone and have to be
    // there all the same.
    const HomePanel p = home_panel(code, nullptr, "zh-Hant");
    EXPECT_FALSE(p.logos.empty());
    for (const auto& row : p.rows) {
      for (const Ball& b : row) EXPECT_FALSE(b.shown);
    }
  }
  EXPECT_EQ(home_panel(3, nullptr, "zh-Hant").lines, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(home_panel(4, nullptr, "zh-Hant").lines,
            (std::vector<std::string>{"期 別:", "", "開獎日期:", ""}));

  DrawRecord rec = full_draw("9", 7);
  // no3 is index 2 of the row. The row keeps its seven balls, and 04 must not slide into the gap.
  rec.clear(DrawField::no3).clear(DrawField::draw_no);
  const HomePanel p = home_panel(1, &rec, "zh-Hant");
  EXPECT_FALSE(p.rows[0][2].shown);
  EXPECT_EQ(texts(p.rows[0]), (std::vector<std::string>{"01", "02", "", "04", "05", "06", "07"}));
  EXPECT_EQ(p.lines[0], "");
}

TEST(HomePanels, PrizeButtonsReadTheirOwnGamesPrizeFile) {
  const std::pair<int, std::string_view> cases[] = {
      {1, "powerball_prizeinfo.json"}, {2, "biglotto_prizeinfo.json"},
      {3, "today539_prizeinfo.json"},  {7, "doublewin_prizeinfo.json"},
      {4, ""}, {5, ""}, {6, ""}};
  for (const auto& [code, file] : cases) EXPECT_EQ(prize_file_for(code), file) << code;
}

}  // namespace
}  // namespace lumora::screens
