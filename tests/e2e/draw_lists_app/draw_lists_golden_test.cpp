// Golden screenshots of the draw history and the result analysis screens on every game of
// theirs, with the real seed data. LUMORA_UPDATE_GOLDENS=1 rewrites the golden files instead.

#include <string>
#include <vector>

#include "e2e/draw_lists_app/draw_lists_run.h"
#include "support/golden_compare.h"

namespace lumora::e2e {
namespace {

TEST(DrawListsGolden, EachScreenOnEachGame) {
  AppRun app;
  std::vector<std::string> script = {"wait 3100", "tap-text 過往派彩"};
  std::vector<std::string> shots;
  for (int code : {1, 2, 3, 4, 7}) {
    const std::string shot = "history_" + std::to_string(code) + ".png";
    script.push_back("tap-name game_" + std::to_string(code));
    script.push_back("screenshot " + shot);
    shots.push_back(shot);
  }
  script.emplace_back("tap-text 結果分析");
  for (int code : {1, 2, 3, 4}) {
    const std::string shot = "analysis_" + std::to_string(code) + ".png";
    script.push_back("tap-name game_" + std::to_string(code));
    script.push_back("screenshot " + shot);
    shots.push_back(shot);
  }
  ASSERT_EQ(app.run(script), 0) << app.log();
  for (const std::string& shot : shots) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(test::compare_with_golden(app.file(shot), fs::path(GOLDEN_DIR) / shot), "");
  }
}

}  // namespace
}  // namespace lumora::e2e
