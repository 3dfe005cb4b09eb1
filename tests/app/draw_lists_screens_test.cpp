// The draw history and result analysis screens over lists that myapp holds: a list the feed
// replaces with a shorter one while a screen is shown, empty lists, records without a date and
// numbers that are not numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_harness.h"
#include "core/records.h"
#include "platform/widgets/table_view/table_view.h"
#include "screens/scr_analyst1/scr_analyst1.h"
#include "screens/scr_drawhistory/scr_drawhistory.h"

namespace lumora::test {
namespace {

DrawRecord draw(const std::string& no, const std::vector<std::string>& nos, bool with_date = true) {
  DrawRecord r;
  r.set_draw_no(no).set_draw_type("3");
  if (with_date) r.set_draw_date_cn("115/03/02");
  for (std::size_t k = 0; k < nos.size(); ++k) r.set_no(static_cast<int>(k) + 1, nos[k]);
  return r;
}

// `n` records t<n> (newest) .. t1 of 今彩539.
DrawList today_list(int n, const std::string& prefix) {
  std::vector<DrawRecord> out;
  for (int i = n; i >= 1; --i) out.push_back(draw(prefix + std::to_string(i), {"1", "2", "3", "4", "5"}));
  return make_draw_list(std::move(out));
}

class DrawListsTest : public ::testing::Test {
 protected:
  DrawListsTest() : h_(docs_.path(), dead_server_url()) { h_.wait(3000); }

  // Names of the rows of game `code` that show something, sorted.
  std::vector<std::string> filled_rows(const std::string& layer, int code) {
    std::vector<std::string> out;
    const std::string prefix = "row_" + std::to_string(code) + "_";
    for (const auto& o : h_.objects()) {
      if (o.layer == layer && o.name.rfind(prefix, 0) == 0 &&
          o.name.find('_', prefix.size()) == std::string::npos) {
        out.push_back(o.name);
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  TempDir docs_;
  AppHarness h_;
};

TEST_F(DrawListsTest, AListMadeShorterWhileShownLeavesTheRowsPastItsEndEmpty) {
  struct Case {
    const char* tab;
    std::string layer;
  };
  for (const Case& c : {Case{"過往派彩", "scr_drawhistory"}, Case{"結果分析", "scr_analyst1"}}) {
    SCOPED_TRACE(c.layer);
    h_.myapp().today_lotto_list() = today_list(40, "t");
    h_.run(std::string("tap-text ") + c.tab);
    h_.run("tap-name game_3");
    ASSERT_TRUE(h_.shows_text(c.layer, "t40"));

    // The feed's answer arrives: three records where forty were counted.
    h_.myapp().today_lotto_list() = today_list(3, "n");
    h_.run("drag 160 450 160 100 100");
    h_.wait(3000);
    EXPECT_TRUE(filled_rows(c.layer, 3).empty());  // rows built now, all past the end
    for (int i = 0; i < 4; ++i) {
      h_.run("drag 160 120 160 500 100");
      h_.wait(3000);
    }
    // Back at the top: the rows still in the list show the new records, the rest nothing.
    EXPECT_EQ(filled_rows(c.layer, 3), (std::vector<std::string>{"row_3_0", "row_3_1", "row_3_2"}));
    EXPECT_TRUE(h_.shows_text(c.layer, "n3"));
    EXPECT_TRUE(h_.shows_text(c.layer, "n1"));
    EXPECT_FALSE(h_.shows_text(c.layer, "t40"));
    const platform::Scene* s = h_.engine().scenes().current_scene();
    const platform::TableView* table =
        c.layer == "scr_drawhistory"
            ? dynamic_cast<const screens::ScrDrawHistory*>(s)->list(2)
            : dynamic_cast<const screens::ScrAnalyst1*>(s)->table(2);
    EXPECT_EQ(table->row_count(), 40);  // counted at entry

    h_.run("tap-text 核對");  // the next entry counts the new list
    h_.run(std::string("tap-text ") + c.tab);
    s = h_.engine().scenes().current_scene();
    table = c.layer == "scr_drawhistory"
                ? dynamic_cast<const screens::ScrDrawHistory*>(s)->list(2)
                : dynamic_cast<const screens::ScrAnalyst1*>(s)->table(2);
    EXPECT_EQ(table->row_count(), 3);
  }
}

TEST_F(DrawListsTest, EmptyListsMissingDatesAndNumbersThatAreNotNumbers) {
  MyApp& app = h_.myapp();
  app.power_ball_list() = make_draw_list({});
  // 大樂透: no date, a number that is not a decimal whole number and one missing.
  DrawRecord odd = draw("b9", {"3", "11", "1.5", "27", "38", "44", "7"}, /*with_date=*/false);
  odd.clear(DrawField::no5);
  app.big_lotto_list() = make_draw_list({odd});

  h_.run("tap-text 結果分析");
  EXPECT_TRUE(filled_rows("scr_analyst1", 1).empty());
  EXPECT_TRUE(h_.shows_text("scr_analyst1", "威力彩/38樂合彩 (一，四開彩）"));
  h_.run("tap-name game_2");
  EXPECT_EQ(filled_rows("scr_analyst1", 2), std::vector<std::string>{"row_2_0"});
  EXPECT_TRUE(h_.shows_text("scr_analyst1", "b9"));
  EXPECT_TRUE(h_.shows_text("scr_analyst1", "1.5"));   // its text, as stored
  EXPECT_FALSE(h_.shows_text("scr_analyst1", "38"));   // no5 left out
  EXPECT_TRUE(h_.shows_text("scr_analyst1", "總和"));  // the columns stand, empty
  EXPECT_FALSE(h_.shows_name("row_2_0_total"));
  EXPECT_FALSE(h_.shows_name("row_2_0_parity"));
  for (const std::string& t : h_.texts("scr_analyst1")) EXPECT_NE(t, "115/03/02");
  h_.run("tap-name game_1");  // back to the empty table
  EXPECT_TRUE(filled_rows("scr_analyst1", 1).empty());

  h_.run("tap-text 過往派彩");
  EXPECT_TRUE(filled_rows("scr_drawhistory", 1).empty());
  h_.run("tap-name game_2");
  EXPECT_TRUE(h_.shows_text("scr_drawhistory", "b9"));
  EXPECT_TRUE(h_.shows_text("scr_drawhistory", "1.5"));
  EXPECT_FALSE(h_.shows_name("row_2_0_no5"));
  EXPECT_TRUE(h_.shows_name("row_2_0_no6"));
}

}  // namespace
}  // namespace lumora::test
