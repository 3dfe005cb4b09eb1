/*
 * Checks the built pictures against the manifest, the names the app loads and the theme's colours.
 * The fixture reads the manifest once for the suite; some tests walk its images and others open
 * fixed names, but each picture is found by name and scale and decoded into Pixels. Loading is
 * asserted before anything is measured, so a file that cannot be read ends that test instead of
 * yielding meaningless figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_manifest.h"
#include "core/games.h"
#include "screens/common/theme.h"

namespace lumora::test {
namespace {

// Each entry is a file name suffix and adds three names to the list below, such as
// "images/txt_hot_num_en.png".
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Names the screens load directly (the catalogue's ball images and logos come from core).
const char* const kScreenImages[] = {
    "images/panel.png",           "images/even_number.png",     "images/odd_number.png",
    "button/btn_lucky.png",       "button/btn_lucky_ovr.png",   "button/btn_prize.png",
    "button/btn_close.png",       "button/btn_close_ovr.png",   "button/btn_type1.png",
    "button/btn_type2.png",       "button/btn_type3.png",       "button/btn_reset.png",
    "button/btn_check.png",       "button/btn_check_ovr.png",   "button/btn_save.png",
    "button/btn_save_ovr.png",    "button/btn_delete_icon.png", "button/btn_check_icon.png",
    "button/banner_gold.png",     "button/banner_black.png",    "assets/tabhome.png",
    "assets/tabhome-down.png",    "assets/tabInfo.png",         "assets/tabInfo-down.png",
    "assets/tabFee.png",          "assets/tabFee-down.png",     "assets/tabAnalyis.png",
    "assets/tabAnalyis-down.png", "assets/tabSearch.png",       "assets/tabSearch-down.png",
    "assets/tabhot.png",          "assets/tabcold.png",
};

// Joins the fixed names with those built from the catalogue, the numbers and the languages.
// Repeats are not removed: the caller only asks whether the manifest has each name, so a repeat
// does no harm.
std::vector<std::string> names_the_app_uses() {
  std::vector<std::string> names(std::begin(kScreenImages), std::end(kScreenImages));
  for (const GameInfo& g : kGames) {
    for (std::string_view n : {g.ball_image, g.red_ball_image, g.logo, g.second_logo,
                               g.checking_button, g.check_ball, g.favourite_check_ball}) {
      // A game may leave some of these fields empty; an empty name would otherwise be looked up in
      // the manifest as if it were a picture.
      if (!n.empty()) names.emplace_back(n);
    }
  }
  // The numbers carry no leading zero: the first name is "images/num1to49/1.png", not "01.png".
  for (int n = 1; n <= 49; ++n) names.push_back("images/num1to49/" + std::to_string(n) + ".png");
  for (const char* lang : kLanguages) {
    names.push_back(std::string("images/txt_hot_num_") + lang + ".png");
    names.push_back(std::string("images/txt_cold_num_") + lang + ".png");
    names.push_back(std::string("button/btn_back_") + lang + ".png");
  }
  return names;
}

// GoogleTest makes a new fixture object for each test, so the manifest is held in a static member
// to be read only once. Tests get it as a const reference and cannot change it for one another.
class Images : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { manifest_ = new Manifest(load_manifest()); }
  static void TearDownTestSuite() {
    delete manifest_;
    // Cleared so that no dangling pointer stays behind if the suite is set up again in the same
    // process, as with repeated runs.
    manifest_ = nullptr;
  }
  static const Manifest& manifest() { return *manifest_; }

 private:
  static Manifest* manifest_;
};
Manifest* Images::manifest_ = nullptr;

TEST_F(Images, ManifestHoldsEveryNameTheAppLoadsOnce) {
  for (const std::string& name : names_the_app_uses()) EXPECT_TRUE(manifest().has(name)) << name;
  std::set<std::string> seen;
  for (const ManifestImage& image : manifest().images) {
    // insert() reports false in second when the name is already in the set, which is how a
    // repeated entry shows up.
    EXPECT_TRUE(seen.insert(image.name).second) << "twice: " << image.name;
  }
  // The vectors are compared in order too. Other tests here open scales 1, 2 and 4 by number, so
  // they depend on this list.
  EXPECT_EQ(manifest().scales, (std::vector<int>{1, 2, 4}));
}

TEST_F(Images, EveryImageIsBuiltAtEveryScaleWithItsPixelSize) {
  for (const ManifestImage& image : manifest().images) {
    for (int scale : manifest().scales) {
      const auto file = image_file(image.name, scale);
      Pixels px(file);
      ASSERT_TRUE(px.ok()) << file << " is missing or not a PNG";
      // The manifest gives the size at scale 1: an entry of 50 by 40 must be 200 by 160 pixels at
      // scale 4.
      EXPECT_EQ(px.width(), image.width * scale) << file;
      EXPECT_EQ(px.height(), image.height * scale) << file;
      EXPECT_GT(px.coverage(), 0.05) << file << " is (nearly) transparent";
    }
  }
}

// The theme checks each ball's number colour against the colour under the number; that
// colour must be the one the picture really has there.
TEST_F(Images, TheThemeKnowsTheColourUnderEachBallsNumber) {
  for (const screens::theme::BallFace& f : screens::theme::kBallFaces) {
    Pixels ball(image_file(std::string(f.image), 4));
    ASSERT_TRUE(ball.ok()) << f.image;
    // The sampled window is the middle of the ball, where the number sits. For a 200 by 200
    // picture, x runs from 44 to 155 and y from 60 to 139; the upper bounds are excluded.
    const int x0 = ball.width() * 22 / 100, x1 = ball.width() * 78 / 100;
    const int y0 = ball.height() * 30 / 100, y1 = ball.height() * 70 / 100;
    double sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += ball.at(x, y, c);
    // Matches the half-open loops above: 112 * 80 = 8960 pixels in that example. The sums cover
    // the same pixels, so sum / n is the mean of one channel.
    const double n = static_cast<double>((x1 - x0) * (y1 - y0));
    EXPECT_NEAR(sum[0] / n, f.face.r, 6) << f.image;
    EXPECT_NEAR(sum[1] / n, f.face.g, 6) << f.image;
    EXPECT_NEAR(sum[2] / n, f.face.b, 6) << f.image;
  }
}

// The two files differ in size and cannot be matched pixel for pixel, so whole-picture figures are
// compared instead, with a small tolerance. Only the smallest and largest scales are read.
TEST_F(Images, EveryScaleShowsTheSamePicture) {
  for (const ManifestImage& image : manifest().images) {
    Pixels plain(image_file(image.name, 1));
    Pixels large(image_file(image.name, 4));
    ASSERT_TRUE(plain.ok() && large.ok()) << image.name;
    EXPECT_NEAR(plain.coverage(), large.coverage(), 0.04) << image.name;
    EXPECT_NEAR(plain.mean_luminance(), large.mean_luminance(), 0.04) << image.name;
  }
}

// Identical pictures under different names mean a caption or number was not drawn (fonts not
// found) or a source was mixed up. The two Chinese back buttons share the caption "返回".
TEST_F(Images, DifferentNamesShowDifferentPictures) {
  const std::set<std::string> same_back = {"button/btn_back_zh-Hant.png",
                                           "button/btn_back_zh-Hans.png"};
  // Keeps every picture decoded until the end, so that the pair loop below need not read a file
  // again for each comparison.
  std::map<std::string, std::unique_ptr<Pixels>> loaded;
  for (const ManifestImage& image : manifest().images) {
    loaded[image.name] = std::make_unique<Pixels>(image_file(image.name, 2));
    ASSERT_TRUE(loaded[image.name]->ok()) << image.name;
  }
  for (auto a = loaded.begin(); a != loaded.end(); ++a) {
    // Starting after a visits each pair once and never compares a picture with itself: 4 pictures
    // give 6 comparisons.
    for (auto b = std::next(a); b != loaded.end(); ++b) {
      // Skipped only when both names are in the set, so each Chinese back button is still compared
      // with the English one.
      if (same_back.count(a->first) && same_back.count(b->first)) continue;
      EXPECT_FALSE(a->second->same_as(*b->second)) << a->first << " and " << b->first;
    }
  }
}

TEST_F(Images, PressedButtonsAreDarkerThanTheirNormalState) {
  for (const char* base : {"btn_lucky", "btn_close", "btn_check", "btn_save"}) {
    Pixels normal(image_file(std::string("button/") + base + ".png", 2));
    Pixels pressed(image_file(std::string("button/") + base + "_ovr.png", 2));
    ASSERT_TRUE(normal.ok() && pressed.ok()) << base;
    // The margin asks for a visible difference: a normal luminance of 0.60 needs a pressed one
    // below 0.55.
    EXPECT_LT(pressed.mean_luminance(), normal.mean_luminance() - 0.05) << base;
  }
}

// Unselected tab icons are grey; selected ones (tabcold is the hot tab's) carry the blue accent.
TEST_F(Images, SelectedTabIconsAreTintedAndNormalOnesGrey) {
  const std::pair<const char*, const char*> tabs[] = {
      {"tabhome", "tabhome-down"},       {"tabInfo", "tabInfo-down"},     {"tabFee", "tabFee-down"},
      {"tabAnalyis", "tabAnalyis-down"}, {"tabSearch", "tabSearch-down"}, {"tabhot", "tabcold"}};
  for (const auto& [normal_name, selected_name] : tabs) {
    Pixels normal(image_file(std::string("assets/") + normal_name + ".png", 2));
    Pixels selected(image_file(std::string("assets/") + selected_name + ".png", 2));
    ASSERT_TRUE(normal.ok() && selected.ok()) << normal_name;
    // Grey has equal channels, so blue minus red must be near zero in either direction. The check
    // on the selected icon keeps the sign, because a red tint must not pass as the blue accent.
    EXPECT_LT(std::abs(normal.mean_channel(2) - normal.mean_channel(0)), 0.05) << normal_name;
    EXPECT_GT(selected.mean_channel(2) - selected.mean_channel(0), 0.4) << selected_name;
  }
}

}  // namespace
}  // namespace lumora::test
