#include "core/display_profile.h"

#include <gtest/gtest.h>

#include "core/myapp.h"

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
  for (const ProfileCase& c : cases) {
    EXPECT_EQ(choose_content_size(c.model, c.w, c.h), c.expected)
        << c.model << " " << c.w << "x" << c.h;
  }
}

TEST(DisplayProfile, LetterboxCentresTheContent) {
  // 320x512 into 1080x2400: width decides, scale 3.375, spare height split top and bottom.
  const Letterbox box = letterbox({320, 512}, 1080, 2400);
  EXPECT_FLOAT_EQ(box.scale, 3.375f);
  EXPECT_FLOAT_EQ(box.W, 320);
  EXPECT_NEAR(box.H, 2400 / 3.375, 1e-3);
  EXPECT_FLOAT_EQ(box.ox, 0);
  EXPECT_NEAR(box.oy, (2400 / 3.375 - 512) / 2, 1e-3);

  // A wide window: height decides, margins at the sides.
  const Letterbox wide = letterbox({320, 480}, 1024, 480);
  EXPECT_FLOAT_EQ(wide.scale, 1);
  EXPECT_FLOAT_EQ(wide.ox, (1024 - 320) / 2.0f);
  EXPECT_FLOAT_EQ(wide.oy, 0);
  EXPECT_FLOAT_EQ(wide.W, 1024);
}

TEST(DisplayProfile, AppValueRules) {
  EXPECT_EQ(diff_height(580), 60);
  EXPECT_EQ(diff_height(580.5f), 75);
  EXPECT_EQ(diff_height(480), 60);
  EXPECT_TRUE(is_tablet(768, 1024));
  EXPECT_TRUE(is_tablet(1024, 600));
  EXPECT_FALSE(is_tablet(1023, 1023));
  EXPECT_FLOAT_EQ(gui_scale(true), 0.7f);
  EXPECT_FLOAT_EQ(gui_scale(false), 1.0f);
  EXPECT_EQ(image_variant_suffix(1.49f), "");
  EXPECT_EQ(image_variant_suffix(1.5f), "@2x");
  EXPECT_EQ(image_variant_suffix(2.99f), "@2x");
  EXPECT_EQ(image_variant_suffix(3.0f), "@4x");
  EXPECT_EQ(kVersion, "23.0");
}

TEST(DisplayProfile, ApplyDisplaySetsStartUpValues) {
  MyApp app;
  AppValues values;
  // A tablet exactly 1024 on its longer side.
  Letterbox box = apply_display(app, values, "iPad", 768, 1024);
  EXPECT_EQ(values.W_, 360);
  EXPECT_EQ(values.H_, 480);
  EXPECT_TRUE(values.isTablet);
  EXPECT_FLOAT_EQ(values.GUIScale, 0.7f);
  EXPECT_NEAR(app.W * box.scale, 768, 1e-3);
  EXPECT_NEAR(app.H * box.scale, 1024, 1e-3);
  EXPECT_EQ(values.diffHeight, 60);  // H = 480

  // A tall phone: H beyond 580 moves the header strip down.
  box = apply_display(app, values, "Pixel 7", 1080, 2400);
  EXPECT_EQ(values.W_, 320);
  EXPECT_EQ(values.H_, 570);
  EXPECT_TRUE(values.isTablet);  // 2400 pixels high counts, whatever the model
  EXPECT_GT(app.H, 580);
  EXPECT_EQ(values.diffHeight, 75);
  EXPECT_GE(app.ox, 0);
  EXPECT_GE(app.oy, 0);

  // Content H of exactly 580: diffHeight 60.
  box = apply_display(app, values, "Android", 320, 580);
  EXPECT_FLOAT_EQ(app.H, 580);
  EXPECT_EQ(values.diffHeight, 60);
  EXPECT_FALSE(values.isTablet);
  EXPECT_FLOAT_EQ(values.GUIScale, 1.0f);
}

}  // namespace
}  // namespace lumora
