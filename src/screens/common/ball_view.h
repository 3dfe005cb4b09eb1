#pragma once
// One number ball as a screen shows it: its picture and the number text on it.

#include <string>
#include <string_view>

namespace lumora::screens {

struct BallView {
  std::string_view image;  // "images/orange.png"
  std::string text;        // the record's field exactly as received
  bool shown = true;       // false: the record lacks this number, so the ball is left out
  friend bool operator==(const BallView&, const BallView&) = default;
};

}  // namespace lumora::screens
