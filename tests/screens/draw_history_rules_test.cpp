/*
 * Checks how a row of the draw history is built from a game code, a list of draw records and a
 * position, and how choosing a game switches the selector. history_row returns an optional: it is
 * empty when the code is not one of the five listed games or the position lies outside the list.
 * Otherwise the row holds lines of balls that carry the record's texts unchanged, with a hidden
 * ball where a field is missing. The tests build their records with the shared fixture and keep no
 * state between them.
 */
#include "screens/scr_drawhistory/scr_drawhistory_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.h"

namespace lumora::screens::draw_history {
namespace {

using test::full_draw;
constexpr auto images = test::ball_images;

// A hidden ball becomes "-", so one comparison shows both which places are empty and that the
// numbers after them have not moved up.
std::vector<std::string> texts(const std::vector<Ball>& line) {
  std::vector<std::string> out;
  for (const Ball& b : line) out.push_back(b.shown ? b.text : "-");
  return out;
}

TEST(DrawHistoryRules, EachGameRowShowsItsBallsLinesAndLogos) {
  const std::string_view g = "images/green.png", o = "images/orange.png", r = "images/red.png",
                         y = "images/yellow.png", s = "images/star.png",
                         d = "images/doublewin_circle.png";
  // plus_before is a ball index: 6 is the red seventh ball of codes 1 and 2, and -1 stands for the
  // games that have no such ball.
  struct Case {
    int code;
    float row_height;
    std::vector<std::vector<std::string_view>> lines;
    int plus_before;
    std::vector<std::string_view> line_logos;
  };
  const Case cases[] = {
      {1, 36, {{g, g, g, g, g, g, r}}, 6, {}},
      {2, 36, {{o, o, o, o, o, o, r}}, 6, {}},
      {3, 36, {{y, y, y, y, y}}, -1, {}},
      {4, 70, {{s, s, s, s}, {s, s, s}}, -1,
       {"logo/4_star_lottery.png", "logo/3_star_lottery.png"}},
      {7, 70, {{d, d, d, d, d, d}, {d, d, d, d, d, d}}, -1, {}},
  };
  ASSERT_EQ(selector_logos(),
            (std::array<std::string_view, 5>{"logo/power_ball_logo.png", "logo/big_lottery_logo.png",
                                             "logo/539_lottery.png", "logo/4_star_lottery.png",
                                             "logo/doublewin_logo.png"}));
  // Twelve numbers fill the longest row, code 7; the shorter games have to leave the surplus out.
  const std::vector<DrawRecord> list = {full_draw("115000017", 12)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_NE(history_game(c.code), nullptr);
    EXPECT_EQ(history_game(c.code)->row_height, c.row_height);
    const std::optional<HistoryRow> row = history_row(c.code, list, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->draw.draw_no, "115000017");
    EXPECT_EQ(row->draw.draw_date, "115/03/02");
    ASSERT_EQ(row->draw.lines.size(), c.lines.size());
    // k runs on over the lines of a row and is not reset: the second line of code 4 goes on with
    // fields 5 to 7, that of code 7 with fields 7 to 12.
    int k = 1;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(images(row->draw.lines[i]), c.lines[i]);
      for (const Ball& b : row->draw.lines[i]) {
        EXPECT_EQ(b.field, k);
        EXPECT_EQ(b.text, "0" + std::to_string(k++));  // as received, the zero kept
      }
    }
    EXPECT_EQ(row->plus_before, c.plus_before);
    EXPECT_EQ(row->draw.line_logos, c.line_logos);
  }
  // The selector offers exactly the games the catalogue lets this screen take, in its order.
  const std::span<const int> accepted = accepted_codes(Consumer::draw_history);
  ASSERT_EQ(accepted.size(), kHistoryGames.size());
  for (std::size_t i = 0; i < accepted.size(); ++i) EXPECT_EQ(kHistoryGames[i].code, accepted[i]);
  EXPECT_EQ(history_game(5), nullptr);
  EXPECT_FALSE(history_row(6, list, 0));  // 大福彩 is not listed here
}

TEST(DrawHistoryRules, MissingFieldsLeaveTheirPlaceEmpty) {
  DrawRecord rec;
  rec.set_draw_no("115000003").set_no(1, "3").set_no(2, "17").set_no(4, "x");
  // Code 3 has five places. no3 and no5 were not set, so these two are hidden, while "x" is shown
  // although it is no number.
  const std::optional<HistoryRow> row = history_row(3, {rec}, 0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->draw.draw_no, "115000003");
  EXPECT_FALSE(row->draw.draw_date);  // no date line under the number
  EXPECT_EQ(texts(row->draw.lines[0]), (std::vector<std::string>{"3", "17", "-", "x", "-"}));

  // A record without a single field still gives a row, with an empty draw number and seven hidden
  // balls, so it differs from a position outside the list.
  const std::optional<HistoryRow> bare = history_row(1, {DrawRecord{}}, 0);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->draw.draw_no, "");
  EXPECT_EQ(texts(bare->draw.lines[0]), std::vector<std::string>(7, "-"));
}

TEST(DrawHistoryRules, RowsReadTheListAsItStandsWhenTheyAreBuilt) {
  std::vector<DrawRecord> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(full_draw(std::to_string(115000010 - i), 5));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(history_row(3, ten, i)->draw.draw_no, std::to_string(115000010 - i));  // newest on top
  }
  EXPECT_FALSE(history_row(3, ten, 10));
  EXPECT_FALSE(history_row(3, ten, -1));
  EXPECT_FALSE(history_row(3, {}, 0));  // an empty list has no rows

  // The feed replaced the list with a shorter one after ten rows were counted: the rows still
  // in the list show the new records, those past its end stay empty.
  const std::vector<DrawRecord> three = {full_draw("115000020", 5), full_draw("115000019", 5),
                                         full_draw("115000018", 5)};
  EXPECT_EQ(history_row(3, three, 2)->draw.draw_no, "115000018");
  for (int i = 3; i < 10; ++i) EXPECT_FALSE(history_row(3, three, i)) << i;
}

TEST(DrawHistoryRules, SelectionLightsOneLogoAndShowsOneList) {
  // The argument is a game code, not a position: in the selector's order 1, 2, 3, 4, 7 code 4 has
  // index 3.
  const Selection s = select_game(4);
  EXPECT_EQ(s.logo_opacity, (std::array<float, 5>{0.5f, 0.5f, 0.5f, 1.f, 0.5f}));
  EXPECT_EQ(s.list_visible, (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_EQ(select_game(1).list_visible, (std::array<bool, 5>{true, false, false, false, false}));
}

}  // namespace
}  // namespace lumora::screens::draw_history
