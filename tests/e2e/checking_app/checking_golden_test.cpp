// Golden screenshots of the picker for each game and of the check results overlay with its
// matches lit. LUMORA_UPDATE_GOLDENS=1 rewrites the golden files from this run instead.

#include <string>
#include <vector>

#include "e2e/checking_app/checking_run.h"
#include "support/golden_compare.h"

namespace lumora::e2e {
namespace {

TEST(CheckingGolden, PickerOfEachGameAndTheOverlay) {
  AppRun app;
  // 威力彩 by the lucky button; 大樂透 and 今彩539 by hand; the overlay of 今彩539 on numbers
  // of its newest stored draw, so its first row lights up.
  const json today = json::parse(read_file(fs::path(LUMORA_RESOURCE_DIR) / "today_lotto_list.json"));
  std::vector<std::string> script = {"wait 3100", "tap-text 核對", "tap-image button/btn_lucky.png",
                                     "wait 2000", "screenshot checking_power.png", "tap-name game_2"};
  for (int id : {3, 11, 19, 27, 35, 43, 49}) {
    script.push_back("tap-image images/num1to49/" + std::to_string(id) + ".png");
  }
  script.insert(script.end(), {"wait 2000", "screenshot checking_lotto.png", "tap-name game_3"});
  // Four of the newest draw's numbers and 39, so that row shows lit and dim balls.
  for (int k = 1; k <= 4; ++k) {
    const int id = *number_of(today[0], "no" + std::to_string(k));
    script.push_back("tap-image images/num1to49/" + std::to_string(id) + ".png");
  }
  script.emplace_back("tap-image images/num1to49/39.png");
  script.insert(script.end(), {"wait 2000", "screenshot checking_today.png",
                               "tap-image button/btn_check.png", "wait 300",
                               "screenshot checking_overlay.png"});
  ASSERT_EQ(app.run(script), 0) << app.log();

  for (const char* shot : {"checking_power.png", "checking_lotto.png", "checking_today.png",
                           "checking_overlay.png"}) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(test::compare_with_golden(app.file(shot), fs::path(GOLDEN_DIR) / shot), "");
  }
}

}  // namespace
}  // namespace lumora::e2e
