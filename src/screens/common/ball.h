#pragma once
// One number ball as a screen shows it: its picture, the number on it, and whether it is lit.

#include <string>
#include <string_view>

namespace lumora::screens {

struct Ball {
  std::string_view image;  // "images/orange.png"
  std::string text;        // the record's field exactly as received
  bool shown = true;       // false: the record lacks this number, so the ball keeps its place empty
  bool lit = true;         // false: dimmed (an unmatched number)
  int field = 0;           // k of no<k> in the record, 0 when the ball stands for no field
  friend bool operator==(const Ball&, const Ball&) = default;
};

}  // namespace lumora::screens
