/*
 * Checks the draw shown on the prize overlay: its logo, its rows of balls and its two captions.
 * prize_draw_list chooses the game's list from the app state, and prize_draw lays out one record
 * from such a list, or an empty frame when the pointer is null. The helper shown reduces the
 * result to the texts and pictures of the visible balls, so the layouts can be compared as plain
 * tables.
 */
#include "screens/scr_prizeinfo/scr_prizeinfo_rules.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace lumora::screens {
namespace {

using test::full_draw;

struct Shown {
  std::vector<std::vector<std::string>> texts;  // the text of every shown ball, per row
  std::vector<std::vector<std::string_view>> images;
};

// Adds an entry for each row before looking at its balls, so a row with nothing visible still
// counts in the comparison. Skipped balls are expected to have no text.
Shown shown(const PrizeDraw& d) {
  Shown s;
  for (const auto& row : d.rows) {
    s.texts.emplace_back();
    s.images.emplace_back();
    for (const Ball& b : row) {
      if (!b.shown) {
        EXPECT_EQ(b.text, "");  // a hidden ball carries no number
        continue;
      }
      s.texts.back().push_back(b.text);
      s.images.back().push_back(b.image);
    }
  }
  return s;
}

TEST(PrizeOverlayBalls, LayoutPerDrawType) {
  const DrawRecord rec = full_draw("115000017", 12);
  const std::string_view o = "images/orange.png", r = "images/red.png",
                         d = "images/doublewin_circle.png";
  using Texts = std::vector<std::vector<std::string>>;
  using Images = std::vector<std::vector<std::string_view>>;
  struct Case {
    int draw_type;
    std::string_view logo;
    Texts texts;
    Images images;
  };
  // Codes 1 and 2 share these texts. Both have orange balls here, whereas code 1 is green on the
  // home and history screens.
  const Texts seven = {{"01", "02", "03", "04", "05", "06", "07"}};
  const Case cases[] = {
      {1, "logo/power_ball_logo.png", seven, {{o, o, o, o, o, o, r}}},
      {2, "logo/big_lottery_logo.png", seven, {{o, o, o, o, o, o, r}}},
      {3, "logo/539_lottery.png", {{"01", "02", "03", "04", "05"}}, {{o, o, o, o, o}}},
      {7, "logo/doublewin_logo.png",
       {{"01", "02", "03", "04", "05", "06"}, {"07", "08", "09", "010", "011", "012"}},
       {{d, d, d, d, d, d}, {d, d, d, d, d, d}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw_type);
    const PrizeDraw pd = prize_draw(c.draw_type, &rec, "zh-Hant");
    EXPECT_EQ(pd.logo, c.logo);
    const Shown s = shown(pd);
    EXPECT_EQ(s.texts, c.texts);
    EXPECT_EQ(s.images, c.images);
    EXPECT_EQ(pd.draw_no_caption, "期 別:115000017");
    EXPECT_EQ(pd.draw_date_caption, "開獎日期:115/03/02");
  }
}

TEST(PrizeOverlayBalls, MissingRecordOrFieldsShowNothingForThem) {
  DrawRecord rec = full_draw("1", 12);
  // no7 is the last ball of game 2, index 6 of its only row.
  rec.clear(DrawField::draw_date_cn).clear(DrawField::no7);
  PrizeDraw pd = prize_draw(2, &rec, "zh-Hant");
  EXPECT_EQ(pd.draw_date_caption, "");
  EXPECT_FALSE(pd.rows[0][6].shown);

  // Codes 4 and 0 have no layout among the cases above; they too must return without reading the
  // null record.
  for (int code : {1, 2, 3, 7, 4, 0}) {
    pd = prize_draw(code, nullptr, "zh-Hant");
    EXPECT_EQ(pd.draw_no_caption, "") << code;
    for (const auto& row : pd.rows) {
      for (const Ball& b : row) EXPECT_FALSE(b.shown) << code;
    }
  }
  EXPECT_EQ(prize_draw(4, nullptr, "zh-Hant").logo, "");
}

TEST(PrizeOverlayBalls, DrawComesFromTheGamesOwnList) {
  // Each list gets a draw number of its own, so a mix-up of two lists shows at once. The star list
  // is filled as well: code 4 must give an empty list although there is data for it.
  MyApp app;
  app.power_ball_list() = make_draw_list({full_draw("p", 7)});
  app.big_lotto_list() = make_draw_list({full_draw("b", 7)});
  app.today_lotto_list() = make_draw_list({full_draw("t", 5)});
  app.doublewin_result() = make_draw_list({full_draw("d", 12)});
  app.star_lotto_list() = make_draw_list({full_draw("s", 7)});
  const std::pair<int, std::string_view> cases[] = {{1, "p"}, {2, "b"}, {3, "t"}, {7, "d"}};
  for (const auto& [code, no] : cases) {
    EXPECT_EQ(prize_draw_list(app, code)->front().draw_no(), no) << code;
  }
  EXPECT_TRUE(prize_draw_list(app, 4)->empty());
}

}  // namespace
}  // namespace lumora::screens
