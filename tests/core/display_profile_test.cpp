/*
 * Pins the rules that turn a device's model and size into a content size, and the small layout
 * rules, with values on both sides of their limits.
 */
#include "core/display_profile.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

struct ProfileCase {
  const char* model;
  int w, h;
  ContentSize expected;
};

TEST(DisplayProfile, FirstMatchingRowWins) {
  const ProfileCase cases[] = {
      {"iPad", 768, 1024, {360, 480}},
      {"iPad Pro", 2048, 2732, {360, 480}},  // iPad whatever its size, even very tall
      {"iPad", 100, 400, {360, 480}},
      {"iPhone", 640, 960, {320, 480}},  // exactly 960 high
      {"iPhone", 640, 961, {320, 568}},
      {"iPod touch", 640, 1136, {320, 568}},
      {"iP", 320, 480, {320, 480}},
      {"Pixel 7", 1000, 1720, {320, 512}},  // exactly 1.72
      {"Pixel 7", 1000, 1721, {320, 570}},
      {"Pixel 7", 1080, 2400, {320, 570}},
      {"ipad", 768, 1024, {320, 512}},  // the test is case-sensitive
      {"", 1280, 800, {320, 512}},
      {"Desktop", 0, 0, {320, 512}},
  };
  // The row with zero width and height must still give a size, so the height to width ratio cannot
  // be taken for granted.
  for (const ProfileCase& c : cases) {
    EXPECT_EQ(choose_content_size(c.model, c.w, c.h), c.expected)
        << c.model << " " << c.w << "x" << c.h;
  }
}

TEST(DisplayProfile, AppValueRules) {
  // 580 itself still belongs to the lower step.
  EXPECT_EQ(diff_height(580), 60);
  EXPECT_EQ(diff_height(580.5f), 75);
  EXPECT_EQ(diff_height(480), 60);
  // One side of 1024 is enough, whichever it is; 1023 on both sides is not.
  EXPECT_TRUE(is_tablet(768, 1024));
  EXPECT_TRUE(is_tablet(1024, 600));
  EXPECT_FALSE(is_tablet(1023, 1023));
  EXPECT_FLOAT_EQ(gui_scale(true), 0.7f);
  EXPECT_FLOAT_EQ(gui_scale(false), 1.0f);
  EXPECT_EQ(kVersion, "23.0");
}

}  // namespace
}  // namespace lumora
