#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/widgets/scroll_view/scroll_view.h"

namespace lumora::platform {

// A scrolling list of rows of one fixed height. A row's content is built by the render
// callback when the row comes into view, into an empty group of the row's size, and
// built again when it comes back after leaving; rows out of view are neither built nor
// kept. An editable list changes the number of rows with set_row_count: the rows in view
// are built again and the scroll position stays where it was (clamped to the new end).
// Rows take no touches of
// their own: only what the callback puts in them can. Hiding the view (visible = false)
// keeps its rows and its scroll position.
class TableView : public ScrollView {
 public:
  using RowRender = std::function<void(Group& row, int index)>;

  TableView(float w, float h, int row_count, float row_height, RowRender render);

  int row_count() const { return row_count_; }
  // Rows were added or taken away: builds the rows in view again, keeping the scroll
  // position (clamped into the shorter list).
  void set_row_count(int count);
  // The rows' content changed: builds the rows in view again.
  void reload();
  float row_height() const { return row_height_; }
  // The row's group while it is built, else null.
  Group* row(int index) const;
  // Indices of the rows built now, top to bottom.
  std::vector<int> built_rows() const;

  std::string_view kind() const override { return "tableview"; }

 protected:
  double extent() const override;
  void scrolled() override;

 private:
  void drop_rows();
  int row_count_;
  float row_height_;
  RowRender render_;
  int first_ = 0;               // index of rows_.front()
  std::deque<Group*> rows_;     // contiguous band of built rows
};

}  // namespace lumora::platform
