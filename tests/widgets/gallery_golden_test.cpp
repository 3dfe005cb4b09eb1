#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/driver/script_runner.h"
#include "platform/engine_fixture.h"
#include "platform/loop/engine.h"
#include "widget_gallery/gallery.h"

namespace lumora::platform::testing {
namespace {

namespace fs = std::filesystem;

// Golden screenshots of the gallery at 640 × 1136 (two pixels per unit), one per widget
// as the user sees it. LUMORA_UPDATE_GOLDENS=1 rewrites them; a mismatch leaves the
// screen as drawn in <build>/golden_actual/ to look at beside the golden.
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

// Share of pixels whose channels differ by more than a rounding's worth.
double differing_share(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return 1;
  long differing = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x)
      for (int ch = 0; ch < 3; ++ch)
        if (std::abs(ra[x * 4 + ch] - rb[x * 4 + ch]) > 16) {
          ++differing;
          break;
        }
  }
  return static_cast<double>(differing) / (static_cast<double>(a->w) * a->h);
}

TEST_P(GalleryGolden, LooksAsApproved) {
  const Golden& g = GetParam();
  test::TestEngine engine(test::headless_options(640, 1136, gallery::kContentW, gallery::kContentH));
  ASSERT_TRUE(gallery::start_gallery(*engine));
  ScriptResult run = ScriptRunner(*engine).run_text(g.script);
  ASSERT_TRUE(run.ok) << run.error;
  SDL_Surface* shot = engine->render_to_surface();
  ASSERT_TRUE(shot);

  fs::path golden = kGoldenDir / (std::string(g.name) + ".png");
  const char* update = std::getenv("LUMORA_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    fs::create_directories(kGoldenDir);
    ASSERT_EQ(IMG_SavePNG(shot, golden.string().c_str()), 0) << IMG_GetError();
    return;
  }
  SDL_Surface* loaded = IMG_Load(golden.string().c_str());
  ASSERT_TRUE(loaded) << golden << " is missing: run with LUMORA_UPDATE_GOLDENS=1 and look at it";
  SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(expected);
  double share = differing_share(shot, expected);
  SDL_FreeSurface(expected);
  if (share > 0.002) {
    fs::create_directories(kActualDir);
    fs::path actual = kActualDir / (std::string(g.name) + ".png");
    IMG_SavePNG(shot, actual.string().c_str());
    ADD_FAILURE() << g.name << ": " << share * 100 << " % of the pixels differ from " << golden
                  << "; the screen as drawn is in " << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(Widgets, GalleryGolden, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<Golden>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace lumora::platform::testing
