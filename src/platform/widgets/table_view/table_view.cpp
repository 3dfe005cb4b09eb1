/*
 * Keeps a long scrolling list cheap by holding groups only for the rows that meet the view. The
 * constructor, set_row_count and reload all lead to scrolled(), which works out the wanted band
 * from the scroll position, trims or extends the band in rows_ and places each row. A row's index
 * is first_ plus its place in the deque, so the two must change together. drop_rows leaves first_
 * as it was, so scrolled() has to run after it.
 */
#include "platform/widgets/table_view/table_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "log/log.h"

namespace lumora::platform {

TableView::TableView(float w, float h, int row_count, float row_height, RowRender render)
    : ScrollView(w, h),
      row_count_(std::max(0, row_count)),
      row_height_(row_height > 0 ? row_height : 1),
      render_(std::move(render)) {
  // Written as !(row_height > 0) so that NaN is caught as well. The members already hold the
  // corrected values here: -3 rows of height 0 become 0 rows of height 1.
  if (row_count < 0 || !(row_height > 0))
    log_warning("table view: " + std::to_string(row_count) + " rows of height " + std::to_string(row_height) +
                " make no sense; using " + std::to_string(row_count_) + " rows of height " +
                std::to_string(row_height_));
  scroll_to(0);  // builds the rows in view
}

double TableView::extent() const {
  // The cast comes first so that the product is computed in double; a float would round the ends
  // of very long lists.
  return static_cast<double>(row_count_) * row_height_ + bottom_inset();
}

Group* TableView::row(int index) const {
  if (index < first_ || index >= first_ + static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<size_t>(index - first_)];
}

std::vector<int> TableView::built_rows() const {
  std::vector<int> out;
  for (size_t i = 0; i < rows_.size(); ++i) out.push_back(first_ + static_cast<int>(i));
  return out;
}

void TableView::set_row_count(int count) {
  if (count < 0) {
    log_warning("table view: " + std::to_string(count) + " rows make no sense; using 0");
    count = 0;
  }
  row_count_ = count;
  drop_rows();
  if (scroll_y() > max_scroll()) {
    scroll_to(max_scroll());  // the list got shorter than where it stood
  } else {
    scrolled();
    invalidate();
  }
}

void TableView::reload() {
  drop_rows();
  scrolled();
  invalidate();
}

void TableView::drop_rows() {
  for (Group* r : rows_) content().remove(*r);
  rows_.clear();
}

void TableView::scrolled() {
  // Only the band of rows that meets the view is built; the rows are placed relative to
  // the view (not the whole list) so that positions stay exact in very long lists.
  Group& port = content();
  double top = scroll_y();
  double view_h = viewport_height();
  int first = 0, last = 0;  // [first, last)
  if (row_count_ > 0 && view_h > 0) {
    // With rows 66 high, a view 400 high and top at 100, first is floor(1.5) = 1 and last is
    // ceil(7.6) = 8, so rows 1 to 7 are built.
    first = static_cast<int>(std::floor(std::max(0.0, top) / row_height_));
    last = static_cast<int>(std::ceil((top + view_h) / row_height_));
    first = std::clamp(first, 0, row_count_);
    last = std::clamp(last, first, row_count_);
  }
  int built_last = first_ + static_cast<int>(rows_.size());
  // A row is built for the view's width: after a resize, every row is built anew.
  bool resized = !rows_.empty() && rows_.front()->width != viewport_width();
  // A band that shares no row with the wanted one is dropped whole, so a long jump builds none of
  // the rows in between.
  if (rows_.empty() || resized || last <= first_ || first >= built_last) {
    for (Group* r : rows_) port.remove(*r);
    rows_.clear();
    first_ = first;
    built_last = first;
  }
  while (!rows_.empty() && first_ < first) {
    port.remove(*rows_.front());
    rows_.pop_front();
    ++first_;
  }
  while (!rows_.empty() && built_last > last) {
    port.remove(*rows_.back());
    rows_.pop_back();
    --built_last;
  }
  auto make = [&](int index) -> Group& {
    Group& r = port.add<Group>();
    r.set_anchor(0, 0);
    r.set_size(viewport_width(), row_height_);
    // The group has its size before the callback runs, so the callback can lay out against it.
    if (render_) render_(r, index);
    return r;
  };
  if (rows_.empty()) first_ = first, built_last = first;
  while (first_ > first) {
    --first_;
    Group& r = make(first_);
    rows_.push_front(&r);
  }
  while (built_last < last) {
    Group& r = make(built_last);
    rows_.push_back(&r);
    ++built_last;
  }
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Row 3 of height 66 with top at 100 lands at 198 - 100 = 98. The narrowing to float waits
    // until after the subtraction, when the value is small.
    double row_y = static_cast<double>(first_ + static_cast<int>(i)) * row_height_ - top;
    rows_[i]->set_position(0, static_cast<float>(row_y));
  }
  // The scroll is already taken off each row's y, so the content group must not be shifted too.
  port.offset = {0, 0};
}

}  // namespace lumora::platform
