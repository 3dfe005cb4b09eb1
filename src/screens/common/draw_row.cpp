/*
 * Turns a record into plain row data: texts are copied, balls built by game_balls, nothing drawn.
 */
#include "screens/common/draw_row.h"

#include "screens/common/game_balls.h"

namespace lumora::screens {

DrawRow draw_row(const GameInfo& g, const DrawRecord& r, int upper) {
  DrawRow row;
  if (r.has_draw_no()) row.draw_no = std::string(r.draw_no());
  if (r.has_draw_date_cn()) row.draw_date = std::string(r.draw_date_cn());
  const int count = g.layout.count;
  // An `upper` of 0 or of `count` and more leaves one line. With `count` 7, `upper` 3 gives
  // no1..no3 over no4..no7.
  if (upper > 0 && upper < count) {
    row.lines.push_back(game_balls(g, &r, 1, upper));
    row.lines.push_back(game_balls(g, &r, upper + 1, count));
    if (!g.logo.empty() && !g.second_logo.empty()) row.line_logos = {g.logo, g.second_logo};
  } else {
    row.lines.push_back(game_balls(g, &r, 1, count));
  }
  return row;
}

const DrawRecord* record_at(const std::vector<DrawRecord>& list, int index) {
  // The result points into `list`, so it holds only while that list is unchanged.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace lumora::screens
