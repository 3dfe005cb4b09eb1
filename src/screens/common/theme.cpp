/*
 * Turns each channel into linear light, weighs the three into a luminance and compares two of
 * those; alpha is ignored.
 */
#include "screens/common/theme.h"

#include <algorithm>
#include <cmath>

namespace lumora::screens::theme {

namespace {

double channel(unsigned char c) {
  const double s = c / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(Color c) {
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

}  // namespace

double contrast_ratio(Color a, Color b) {
  const double la = luminance(a), lb = luminance(b);
  // Argument order does not matter; white and black give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace lumora::screens::theme
