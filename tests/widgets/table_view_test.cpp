/*
 * Checks that a scrolling table builds rows when they come into view, drops them when they leave,
 * and keeps its scroll position within the list's ends. The builder callbacks do the measuring:
 * they count builds per row or put a numbered text in the row, which the tests then find again
 * through the engine's listing. Expected values follow from row height, view height and scroll
 * offset, so changing the fixture's sizes means working out most of the numbers again. Later tests
 * add tables of their own for touches, empty lists, bad sizes and data that shrinks.
 */
#include <map>

#include "platform/display/text.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/table_view/table_view.h"
#include "widget_fixture.h"

namespace lumora::platform::testing {
namespace {

// 100,000 rows of 36 units in a 320 × 360 view at y 100: ten rows fit exactly.
class TableViewTest : public WidgetTest {
 protected:
  static constexpr int kRows = 100000;
  void SetUp() override {
    WidgetTest::SetUp();
    table_ = &page().add<TableView>(320, 360, kRows, 36.f, [this](Group& row, int i) {
      // A row's count starts at zero on first use, so a key in the map means that the row was
      // built at least once.
      ++builds_[i];
      row.add<Text>("row " + std::to_string(i), "Droid Sans", 14).set_position(160, 18);
    });
    table_->set_position(0, 100);
  }
  int total_builds() const {
    int n = 0;
    for (auto& [i, count] : builds_) n += count;
    return n;
  }
  std::vector<std::string> listed_rows() {
    std::vector<std::string> out;
    // The listing covers the whole engine, so the prefix picks out the texts that belong to rows;
    // rfind with position 0 matches at the start only.
    for (const std::string& t : listed_texts())
      if (t.rfind("row ", 0) == 0) out.push_back(t);
    return out;
  }

  TableView* table_ = nullptr;
  std::map<int, int> builds_;
};

TEST_F(TableViewTest, BuildsOnlyTheRowsInView) {
  EXPECT_EQ(total_builds(), 10);
  // The map is ordered by row, so its last key is the highest row built so far.
  EXPECT_EQ(builds_.rbegin()->first, 9);
  EXPECT_EQ(listed_rows().size(), 10u) << "rows not built are not listed";
  EXPECT_EQ(listed_rows().front(), "row 0");
  // A scroll of half a row shows one more, partly.
  table_->scroll_to(18);
  // The view now covers 18 to 378: half of row 0 (0 to 36) and half of row 10 (360 to 396) are in
  // it, which makes eleven rows.
  EXPECT_EQ(table_->built_rows(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(TableViewTest, ARowThatLeavesIsDroppedAndBuiltAgainWhenItComesBack) {
  table_->scroll_to(36 * 20);
  EXPECT_EQ(table_->row(0), nullptr) << "off screen: not kept";
  EXPECT_EQ(table_->built_rows().front(), 20);
  table_->scroll_to(0);
  // Rows 0 to 9 were built at the start and again on the return; row 20 was in view just once.
  EXPECT_EQ(builds_[0], 2);
  EXPECT_EQ(builds_[9], 2);
  EXPECT_EQ(builds_[20], 1);
  EXPECT_EQ(listed_rows().front(), "row 0");
}

TEST_F(TableViewTest, TheFarEndOfAVeryLongListIsExactAndCheap) {
  table_->scroll_to(1e12);  // kept within the ends
  // 3,600,000 - 360 = 3,599,640. The comparison is exact, so the offset must not lose precision
  // this far down.
  EXPECT_EQ(table_->scroll_y(), 36.0 * kRows - 360);
  EXPECT_EQ(table_->built_rows().back(), kRows - 1);
  // Ten rows at the start and ten at the end; the rows jumped over are never built.
  EXPECT_EQ(total_builds(), 20);
  RectF last = table_->row(kRows - 1)->content_bounds();
  // The view spans 100 to 460 on the screen.
  EXPECT_FLOAT_EQ(last.y + last.h, 460) << "the last row ends at the view's bottom edge";
}

TEST_F(TableViewTest, ABottomInsetLeavesTheLastRowThatFarAboveTheViewsBottom) {
  // A view that runs 50 units under a bar: at its end the last row rests above the bar.
  table_->set_bottom_inset(50);
  table_->scroll_to(1e12);
  // The inset adds to the scroll range: 3,600,000 + 50 - 360 = 3,599,690.
  EXPECT_DOUBLE_EQ(table_->max_scroll(), 36.0 * kRows + 50 - 360);
  const Group* last = table_->row(kRows - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_FLOAT_EQ(last->content_bounds().y + last->height, 100 + 360 - 50);
}

TEST_F(TableViewTest, ADragScrollsRowByRowBuildingOnlyWhatComesIntoView) {
  drag(160, 400, 160, 220, 900);  // 180 units, slowly: about five rows
  EXPECT_NEAR(table_->scroll_y(), 180, 7);
  // A scroll of 180 brings in rows 10 to 14, fifteen builds in all. At the upper tolerance, 187,
  // the view reaches 547 and touches row 15 (540 to 576), hence sixteen.
  EXPECT_LE(total_builds(), 16);
  for (int i : table_->built_rows()) {
    RectF r = table_->row(i)->content_bounds();
    // Together the two checks say that the row overlaps the view's 100 to 460; a row that merely
    // touches an edge should not be built.
    EXPECT_LT(r.y, 460);
    EXPECT_GT(r.y + r.h, 100);
  }
}

TEST_F(TableViewTest, HiddenAndShownItKeepsItsScrollPositionAndRows) {
  table_->scroll_to(36 * 500);
  int before = total_builds();
  table_->visible = false;
  EXPECT_TRUE(listed_rows().empty());
  table_->visible = true;
  EXPECT_EQ(table_->scroll_y(), 36 * 500);
  EXPECT_EQ(total_builds(), before) << "showing again builds nothing";
  EXPECT_EQ(listed_rows().front(), "row 500");
}

TEST_F(TableViewTest, AResizedViewBuildsItsRowsAgainForTheNewSize) {
  table_->scroll_to(36 * 3);
  table_->resize(300, 180);
  // 180 / 36 = 5 rows fit, starting at row 3, so the resize leaves the scroll position alone.
  EXPECT_EQ(table_->built_rows(), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(table_->row(3)->width, 300);
  // Row 3 stayed in view during the scroll and was built once until then; the second build comes
  // from the resize, which gives rows the new width.
  EXPECT_EQ(builds_[3], 2);
}

TEST_F(TableViewTest, RowsTakeNoTouchUnlessTheirContentDoes) {
  int actions = 0;
  auto& table = page().add<TableView>(320, 100, 5, 50.f, [&](Group& row, int i) {
    if (i != 1) return;
    auto& b = row.add<ImageButton>("button/btn_delete_icon.png");
    // Positions in a row are relative to that row: row 1 starts at y 50, so the button is at y 75
    // on the screen.
    b.set_position(300, 25);
    b.on_release = [&] { ++actions; };
  });
  table.set_position(0, 0);
  page().to_front(table);
  tap(100, 25);   // plain row 0
  tap(100, 75);   // row 1 beside its button
  EXPECT_EQ(actions, 0);
  tap(300, 75);   // the button in row 1
  EXPECT_EQ(actions, 1);
}

TEST_F(TableViewTest, AnEmptyListIsAnEmptyView) {
  int built = 0;
  auto& empty = page().add<TableView>(320, 300, 0, 36.f, [&](Group&, int) { ++built; });
  drag(160, 200, 160, 100, 200);
  wait(1000);
  EXPECT_EQ(built, 0);
  // Without content there is nowhere to scroll, so the end must be 0 and not 0 - 300.
  EXPECT_EQ(empty.scroll_y(), 0);
}

TEST_F(TableViewTest, NonsenseSizesAreLoggedAndStillGiveAWorkingView) {
  struct Case {
    int rows;
    float height;
    // A negative count acts as an empty list, while a height of zero or less still has all three
    // rows built.
    int built;
  } cases[] = {{-5, 36, 0}, {3, 0, 3}, {3, -1, 3}};
  for (const Case& c : cases) {
    // A new capture for each case, so a message logged by an earlier one cannot satisfy the check.
    LogCapture log;
    int built = 0;
    auto& t = page().add<TableView>(320, 100, c.rows, c.height, [&](Group&, int) { ++built; });
    EXPECT_TRUE(log.contains("table view:")) << c.rows << " " << c.height;
    EXPECT_EQ(built, c.built) << c.rows << " " << c.height;
    page().remove(t);
  }
}

// An editable list: its data lives outside the view, which is told when rows go away.
class EditableTableViewTest : public WidgetTest {};

TEST_F(EditableTableViewTest, ADeletedRowGoesAndTheRowsBelowMoveUpWithoutAJump) {
  std::vector<std::string> items;
  for (int i = 0; i < 40; ++i) items.push_back("item " + std::to_string(i));
  auto& table = page().add<TableView>(320, 360, 40, 36.f, [&items](Group& row, int i) {
    // The data is shortened before the view is told, so an index past the end leaves the row empty
    // instead of reading outside the vector.
    if (i < static_cast<int>(items.size()))
      row.add<Text>(items[static_cast<std::size_t>(i)], "Droid Sans", 14).set_position(160, 18);
  });
  table.set_position(0, 100);
  const auto shown = [&] {
    std::vector<std::string> out;
    for (const std::string& s : listed_texts())
      if (s.rfind("item ", 0) == 0) out.push_back(s);
    return out;
  };

  // Drag the list up by five rows, then delete the row now second from the top (item 6).
  drag(160, 400, 160, 220, 400);
  wait(2000);  // let any glide end
  const double at = table.scroll_y();
  // The offset must be well past the start, or a jump back to the top could go unnoticed.
  ASSERT_GT(at, 36 * 4.0);
  const int first = table.built_rows().front();
  // With row 5 on top, this removes item 6, so item 7 should follow item 5.
  items.erase(items.begin() + first + 1);
  table.set_row_count(static_cast<int>(items.size()));
  EXPECT_EQ(table.scroll_y(), at) << "the list keeps its place";
  EXPECT_EQ(table.row_count(), 39);
  std::vector<std::string> after = shown();
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[0], "item " + std::to_string(first));
  EXPECT_EQ(after[1], "item " + std::to_string(first + 2)) << "the rows below moved up";

  // Deleting down to a list shorter than where it stood clamps to its new end.
  items.resize(3);
  table.set_row_count(3);
  // Three rows take 108 units, less than the view's 360, so the only valid offset is 0.
  EXPECT_EQ(table.scroll_y(), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"item 0", "item 1", "item 2"}));
  items.clear();
  table.set_row_count(0);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(table.built_rows().empty());
}

TEST_F(TableViewTest, ReloadBuildsTheRowsInViewAgainInPlace) {
  table_->scroll_to(36 * 50);
  const int before = total_builds();
  table_->reload();
  EXPECT_EQ(table_->scroll_y(), 36 * 50);
  // At 36 * 50 the rows line up with the view, so exactly ten are in it and each is built once
  // more.
  EXPECT_EQ(total_builds(), before + 10);
  EXPECT_EQ(listed_rows().front(), "row 50");
}

}  // namespace
}  // namespace lumora::platform::testing
