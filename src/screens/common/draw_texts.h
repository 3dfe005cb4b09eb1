#pragma once
// The draw number and draw date captions shared by the screens that show one draw.

#include <string>
#include <string_view>

#include "core/records.h"

namespace lumora::screens {

struct DrawCaptions {
  std::string draw_no;    // "Draw Number:" label then draw_no; "" when the record has none
  std::string draw_date;  // "Draw Date:" label then draw_date_cn; "" when the record has none
};

// The label is followed directly by the value, no separator. A missing field leaves its whole
// caption empty, label included. Without a record both are empty.
DrawCaptions draw_captions(const DrawRecord* record, std::string_view lang);

// The newest draw of a list (its first element), or nullptr for an empty list.
const DrawRecord* newest(const DrawList& list);

}  // namespace lumora::screens
