#pragma once
// Draw records for the screens' rule tests.

#include <string>
#include <string_view>
#include <vector>

#include "core/myapp.h"
#include "core/records.h"
#include "screens/common/ball.h"
#include "screens/scr_checking_draw/scr_checking_draw_rules.h"

namespace lumora::test {

// A draw with draw_no, draw_type "1", a date and no1..no<count> = "0<k>" (numbers as texts with
// a leading zero, so that a test sees they are shown as received).
inline DrawRecord full_draw(std::string_view draw_no, int count) {
  DrawRecord r;
  r.set_draw_no(draw_no).set_draw_type("1").set_draw_date_cn("115/03/02");
  for (int k = 1; k <= count; ++k) r.set_no(k, "0" + std::to_string(k));
  return r;
}

// A draw with no1.. set from `nos`; "-" leaves a field out.
inline DrawRecord draw_of(const std::vector<std::string>& nos, std::string_view draw_no = "115000001") {
  DrawRecord r;
  r.set_draw_no(draw_no);
  for (std::size_t i = 0; i < nos.size(); ++i) {
    if (nos[i] != "-") r.set_no(static_cast<int>(i) + 1, nos[i]);
  }
  return r;
}

// The pick state with the main-zone ids `m` and the second-zone ids `s` selected.
struct Picks {
  std::vector<NumberBall> main, second;
  Picks(const std::vector<int>& m, const std::vector<int>& s) {
    screens::checking::fill_zones({main, second});
    for (int id : m) main.at(static_cast<std::size_t>(id - 1)).enabled = true;
    for (int id : s) second.at(static_cast<std::size_t>(id - 1)).enabled = true;
  }
};

// The pictures of a row of balls, left to right.
inline std::vector<std::string_view> ball_images(const std::vector<screens::Ball>& row) {
  std::vector<std::string_view> out;
  for (const screens::Ball& b : row) out.push_back(b.image);
  return out;
}

}  // namespace lumora::test
