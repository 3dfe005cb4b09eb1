#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/driver/script_runner.h"
#include "platform/engine_fixture.h"
#include "platform/loop/engine.h"
#include "support/golden_compare.h"
#include "widget_gallery/gallery.h"

namespace lumora::platform::testing {
namespace {

namespace fs = std::filesystem;

// Golden screenshots of the gallery at 640 × 1136 (two pixels per unit), one per widget
// as the user sees it. LUMORA_UPDATE_GOLDENS=1 rewrites them; the screen as drawn is left
// in <build>/golden_actual/, with the differences beside it on a mismatch.
const fs::path kGoldenDir = fs::path(LUMORA_SOURCE_DIR) / "tests/widgets/golden";
const fs::path kActualDir = fs::path(LUMORA_BINARY_DIR) / "golden_actual";

struct Golden {
  const char* name;
  const char* script;  // driver commands that bring the widget on screen
};

const Golden kGoldens[] = {
    {"image_buttons_and_tab_bar", "tap-text 按鈕\n"},
    {"image_button_held", "tap-text 按鈕\npress 160 96\n"},
    {"scroll_view", "tap-text 捲動\ndrag 160 400 160 330 700\nwait 2000\n"},
    {"table_view", "tap-text 列表\ndrag 160 400 160 200 1000\nwait 3000\n"},
    {"alert_box", "tap-text 對話框\ntap-text \"ShowAlert 訊息框\"\n"},
    {"system_alert", "tap-text 對話框\ntap-text 系統提示\n"},
    {"busy_indicator", "tap-text 對話框\ntap-text 忙碌指示（2 秒）\nwait 240\n"},
};

class GalleryGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(GalleryGolden, LooksAsApproved) {
  const Golden& g = GetParam();
  test::TestEngine engine(test::headless_options(640, 1136, gallery::kContentW, gallery::kContentH));
  ASSERT_TRUE(gallery::start_gallery(*engine));
  ScriptResult run = ScriptRunner(*engine).run_text(g.script);
  ASSERT_TRUE(run.ok) << run.error;
  SDL_Surface* shot = engine->render_to_surface();
  ASSERT_TRUE(shot);

  const std::string file = std::string(g.name) + ".png";
  EXPECT_EQ(test::compare_with_golden(shot, kActualDir / file, kGoldenDir / file), "");
}

INSTANTIATE_TEST_SUITE_P(Widgets, GalleryGolden, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<Golden>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace lumora::platform::testing
