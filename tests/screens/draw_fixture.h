#pragma once
// Draw records for the screens' rule tests.

#include <string>
#include <string_view>

#include "core/records.h"

namespace lumora::test {

// A draw with draw_no, draw_type "1", a date and no1..no<count> = "0<k>" (numbers as texts with
// a leading zero, so that a test sees they are shown as received).
inline DrawRecord full_draw(std::string_view draw_no, int count) {
  DrawRecord r;
  r.set_draw_no(draw_no).set_draw_type("1").set_draw_date_cn("115/03/02");
  for (int k = 1; k <= count; ++k) r.set_no(k, "0" + std::to_string(k));
  return r;
}

}  // namespace lumora::test
