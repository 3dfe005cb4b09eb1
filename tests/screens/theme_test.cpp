#include "screens/common/theme.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/games.h"

namespace lumora::screens::theme {
namespace {

TEST(Theme, EveryNumberOnItsBallAndEveryTextOnItsSurfaceReadsAtFourAndAHalfToOne) {
  for (const BallFace& f : kBallFaces) {
    EXPECT_GE(contrast_ratio(f.number, f.face), 4.5) << f.image;
    EXPECT_EQ(ball_text_colour(f.image), f.number) << f.image;
  }
  for (const TextPair& p : kTextPairs) EXPECT_GE(contrast_ratio(p.text, p.under), 4.5) << p.what;
}

// A ball the table does not know would get the dark number by default, unchecked.
TEST(Theme, EveryBallOfTheCatalogueHasItsColours) {
  for (const GameInfo& g : kGames) {
    for (std::string_view image : {g.ball_image, g.red_ball_image, g.check_ball,
                                   g.favourite_check_ball}) {
      if (image.empty()) continue;
      bool known = false;
      for (const BallFace& f : kBallFaces) known = known || f.image == image;
      EXPECT_TRUE(known) << image << " of game " << g.code << " has no colours in kBallFaces";
    }
  }
}

TEST(Theme, ContrastRatioFollowsTheStandardFormula) {
  EXPECT_NEAR(contrast_ratio(platform::colors::black, platform::colors::white), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio(platform::colors::white, platform::colors::white), 1.0, 1e-9);
  // White on mid grey (#777777) is the usual example just above 4.47.
  EXPECT_NEAR(contrast_ratio(platform::colors::white, {119, 119, 119, 255}), 4.48, 0.01);
}

}  // namespace
}  // namespace lumora::screens::theme
