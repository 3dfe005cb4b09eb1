// Golden screenshots of the latest results and the draw history at each content size other
// than the 320 × 568 phone's (whose goldens the other folders keep), so that a layout change
// that shows only at another width or height does not pass unseen. LUMORA_UPDATE_GOLDENS=1
// rewrites the golden files instead.

#include <gtest/gtest.h>

#include <string>

#include "e2e/every_screen/every_screen_run.h"
#include "support/golden_compare.h"

namespace lumora::e2e {
namespace {

// Pixel sizes kept small enough for the golden files; the tall phone is letterboxed.
constexpr Profile kGoldenProfiles[] = {
    {"tablet_360x480", "--device iPad --screen 768x1024"},
    {"phone_320x480", "--device iPhone --screen 640x960"},
    {"phone_320x512", "--device Android --screen 640x1024"},
    {"tall_320x570", "--device Pixel --screen 720x1480"},
};

class ProfileGolden : public ::testing::TestWithParam<Profile> {};

TEST_P(ProfileGolden, HomeAndTheDrawHistory) {
  AppRun app;
  const std::string home = std::string("home_") + GetParam().name + ".png";
  const std::string history = std::string("history_") + GetParam().name + ".png";
  ASSERT_EQ(app.run({"wait 3100", "screenshot " + home, "tap-text 過往派彩",
                     "screenshot " + history, "quit"},
                    7, GetParam().options),
            0)
      << app.log();
  for (const std::string& shot : {home, history}) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(test::compare_with_golden(app.file(shot), fs::path(GOLDEN_DIR) / shot), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileGolden, ::testing::ValuesIn(kGoldenProfiles),
                         profile_name);

}  // namespace
}  // namespace lumora::e2e
