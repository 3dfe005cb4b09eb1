/*
 * Checks how a stored draw becomes a row of the analysis table: its balls, the total of its
 * numbers, and the even or odd marker chosen from that total. Most tests build a DrawRecord from
 * plain strings, pass it in a list with an index to analysis_row, and compare the row that comes
 * back. The balls repeat the stored text, while the total needs every number the game counts to be
 * plain digits, so a bad field empties total and marker but keeps the row. The remaining tests
 * cover captions, game codes and what selecting a game changes on screen. Each test stands alone
 * and shares no state with the others.
 */
#include "screens/scr_analyst1/scr_analyst1_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.h"

namespace lumora::screens::analysis {
namespace {

using test::full_draw;

// A draw with no1.. set from `nos`; "-" leaves a field out.
DrawRecord draw(const std::vector<std::string>& nos) {
  DrawRecord r;
  r.set_draw_no("115000001").set_draw_date_cn("115/01/02");
  for (std::size_t i = 0; i < nos.size(); ++i) {
    // Skipping set_no leaves the field absent, which is a different case from storing an empty
    // string; the tests use both. Position 0 in the list is no1, hence the + 1.
    if (nos[i] != "-") r.set_no(static_cast<int>(i) + 1, nos[i]);
  }
  return r;
}

// The total adds up the fields the game counts and the marker follows its parity: 3 + 11 + 19 + 27
// + 38 + 44 + 7 = 149, which is odd. One missing or malformed field that counts removes total and
// marker together.
TEST(AnalysisRules, DrawTotalAndParityMarker) {
  struct Case {
    const char* what;
    int code;
    std::vector<std::string> nos;
    std::string total;  // "" none
    std::string_view marker;
  };
  const std::string_view even = "images/even_number.png", odd = "images/odd_number.png";
  // Game 3 counts no1 to no5, so seven stored numbers 1 to 7 still give 15, where game 1 gives 28.
  // Signs, fractions, blanks and spaces are rejected rather than trimmed or rounded.
  const Case cases[] = {
      {"威力彩: the second-zone number counts", 1, {"1", "2", "3", "4", "5", "6", "7"}, "28", even},
      {"大樂透: the special number counts", 2, {"3", "11", "19", "27", "38", "44", "7"}, "149", odd},
      {"今彩539: five numbers", 3, {"1", "2", "3", "4", "5"}, "15", odd},
      {"今彩539 ignores fields past its five", 3, {"1", "2", "3", "4", "5", "6", "7"}, "15", odd},
      {"a leading zero adds its value", 3, {"05", "10", "20", "30", "39"}, "104", even},
      {"the highest numbers", 1, {"38", "37", "36", "35", "34", "33", "8"}, "221", odd},
      {"a missing number: no total", 2, {"3", "11", "19", "-", "38", "44", "7"}, "", ""},
      {"no7 missing on 威力彩: no total", 1, {"1", "2", "3", "4", "5", "6"}, "", ""},
      {"not a number", 3, {"1", "2", "x", "4", "5"}, "", ""},
      {"signed", 3, {"1", "2", "+3", "4", "5"}, "", ""},
      {"fraction", 3, {"1", "2", "3.0", "4", "5"}, "", ""},
      {"blank text", 3, {"1", "2", "", "4", "5"}, "", ""},
      {"spaced", 3, {"1", "2", " 3", "4", "5"}, "", ""},
      {"star games have no total", 4, {"1", "2", "3", "4", "5", "6", "7"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DrawRecord r = draw(c.nos);
    const std::optional<AnalysisRow> row = analysis_row(c.code, {r}, 0);
    // A row must exist even where no total is expected; an empty total is not the same as an
    // absent row.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->total, c.total);
    EXPECT_EQ(row->marker, c.marker);
    // draw_total has to agree with the row: it holds a value exactly when the row shows a total.
    EXPECT_EQ(draw_total(c.code, r).has_value(), !c.total.empty());
  }
  // No case in the table sums to zero, so its parity is checked directly.
  EXPECT_EQ(parity(0), Parity::even);
  EXPECT_EQ(parity(149), Parity::odd);
}

TEST(AnalysisRules, RowsShowTheNumbersAsStoredWhateverTheTotal) {
  // "05" on its ball and 5 in the total; a number that is not one keeps its text on its ball
  // while the row goes without total and marker.
  const std::optional<AnalysisRow> zero = analysis_row(3, {draw({"05", "1", "2", "3", "4"})}, 0);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->draw.lines[0][0].text, "05");
  EXPECT_EQ(zero->total, "15");

  // Two different faults in one draw: "3.5" is stored but is no whole number, and no5 is absent.
  // The first still shows its ball with its text, the second hides its ball, and either is enough
  // to drop the total.
  const std::optional<AnalysisRow> bad = analysis_row(1, {draw({"1", "2", "3.5", "4", "-", "6", "7"})}, 0);
  ASSERT_TRUE(bad);
  EXPECT_TRUE(bad->analysed);  // the columns stand, empty
  const std::vector<Ball>& line = bad->draw.lines[0];
  EXPECT_EQ(line[2].text, "3.5");
  EXPECT_TRUE(line[2].shown);
  EXPECT_FALSE(line[4].shown);
  EXPECT_EQ(bad->total, "");
  EXPECT_EQ(bad->marker, "");
}

// Walks each game through the same stored draw, so the differences between rows come from the game
// code alone. Code 4 splits its seven numbers into a line of four and a line of three and is not
// analysed.
TEST(AnalysisRules, EachGameRowAndCaption) {
  const std::string_view g = "images/green.png", o = "images/orange.png", r = "images/red.png",
                         y = "images/yellow.png", s = "images/star.png";
  struct Case {
    int code;
    std::string caption;
    float row_height;
    std::vector<std::vector<std::string_view>> lines;
    bool analysed;
  };
  const Case cases[] = {
      {1, "威力彩/38樂合彩 (一，四開彩）", 40, {{g, g, g, g, g, g, r}}, true},
      {2, "大樂透/49樂合彩 (二，五開彩）", 40, {{o, o, o, o, o, o, r}}, true},
      {3, "今彩539/39樂合彩 (一至六開彩）", 40, {{y, y, y, y, y}}, true},
      {4, "4星彩/3星彩", 70, {{s, s, s, s}, {s, s, s}}, false},
  };
  ASSERT_EQ(selector_images(),
            (std::array<std::string_view, 4>{"logo/power_ball_logo.png", "logo/big_lottery_logo.png",
                                             "logo/539_lottery.png", "logo/4_star_lottery.png"}));
  const std::vector<DrawRecord> list = {full_draw("115000017", 12)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(banner_caption(c.code), c.caption);
    EXPECT_EQ(analysis_game(c.code)->row_height, c.row_height);
    const std::optional<AnalysisRow> row = analysis_row(c.code, list, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->draw.draw_no, "115000017");
    EXPECT_EQ(row->draw.draw_date, "115/03/02");
    ASSERT_EQ(row->draw.lines.size(), c.lines.size());
    // k is not reset between lines, because the numbers run on: for code 4 the first line shows 01
    // to 04 and the second 05 to 07.
    int k = 1;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      ASSERT_EQ(row->draw.lines[i].size(), c.lines[i].size());
      for (std::size_t j = 0; j < c.lines[i].size(); ++j, ++k) {
        EXPECT_EQ(row->draw.lines[i][j].image, c.lines[i][j]);
        EXPECT_EQ(row->draw.lines[i][j].text, "0" + std::to_string(k));
      }
    }
    EXPECT_EQ(row->analysed, c.analysed);
    EXPECT_EQ(row->draw.line_logos.size(), c.code == 4 ? 2u : 0u);
  }
  // The brackets and the comma exactly: a plain "(" after a space, full-width "，" and "）".
  EXPECT_EQ(banner_caption(1).find(" ("), std::string_view("威力彩/38樂合彩").size());
  // The game table and the list of accepted codes must match in length and order, so adding a game
  // to one means adding it to the other. The size is asserted first because the loop indexes one
  // by the length of the other.
  const std::span<const int> accepted = accepted_codes(Consumer::analysis);
  ASSERT_EQ(accepted.size(), kAnalysisGames.size());
  for (std::size_t i = 0; i < accepted.size(); ++i) EXPECT_EQ(kAnalysisGames[i].code, accepted[i]);
  // An unknown code yields an empty caption and a null game, so callers have to test the pointer
  // before using it.
  EXPECT_EQ(banner_caption(7), "");
  EXPECT_EQ(analysis_game(7), nullptr);
}

TEST(AnalysisRules, RowsPastTheListsEndStayEmpty) {
  EXPECT_FALSE(analysis_row(1, {}, 0));
  const std::vector<DrawRecord> two = {full_draw("2", 7), full_draw("1", 7)};
  EXPECT_EQ(analysis_row(2, two, 1)->draw.draw_no, "1");
  // Index 2 is one past the end of a list of two; the answer is no row instead of a read outside
  // the list. A negative index is treated the same way.
  EXPECT_FALSE(analysis_row(2, two, 2));  // counted when a longer list stood
  EXPECT_FALSE(analysis_row(2, two, -1));
  // A missing date costs only the date: the row is still returned, with draw_date unset.
  const DrawRecord no_date = draw({"1", "2", "3", "4", "5"}).clear(DrawField::draw_date_cn);
  EXPECT_FALSE(analysis_row(3, {no_date}, 0)->draw.draw_date);
}

// Game codes start at 1 and the arrays at 0, so code 2 lights the second button, dims the other
// three to 0.5 and shows the second table alone.
TEST(AnalysisRules, SelectionSetsCaptionOpacitiesAndTable) {
  const Selection s = select_game(2);
  EXPECT_EQ(s.caption, "大樂透/49樂合彩 (二，五開彩）");
  EXPECT_EQ(s.button_opacity, (std::array<float, 4>{0.5f, 1.f, 0.5f, 0.5f}));
  EXPECT_EQ(s.table_visible, (std::array<bool, 4>{false, true, false, false}));
  EXPECT_EQ(select_game(1).caption, "威力彩/38樂合彩 (一，四開彩）");
}

}  // namespace
}  // namespace lumora::screens::analysis
