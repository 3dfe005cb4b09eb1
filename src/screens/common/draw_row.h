#pragma once
// One draw as a row of a list of draws: the box with its number and date, its numbers on one
// or two lines of balls, and for the star games the two logos that say which line is which.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/games.h"
#include "core/records.h"
#include "screens/common/ball.h"

namespace lumora::screens {

struct DrawRow {
  std::string draw_no;                   // as received; "" when the record has none
  std::optional<std::string> draw_date;  // draw_date_cn as received; none: the box shows no date
  std::vector<std::vector<Ball>> lines;  // top line first, balls in field order
  std::vector<std::string_view> line_logos;  // one per line at the row's far left, or none
};

// The row of `r`: no1..no<count> of the game on its balls, one line, or two when `upper` is
// not 0 (no1..no<upper> above, the rest below). A game with two logos shows them beside its
// two lines (4星彩 over 3星彩).
DrawRow draw_row(const GameInfo& g, const DrawRecord& r, int upper = 0);

// The record at `index` of `list`, or nullptr when the list has no such element.
const DrawRecord* record_at(const std::vector<DrawRecord>& list, int index);

}  // namespace lumora::screens
