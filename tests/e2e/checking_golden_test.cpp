// Golden screenshots of the picker for each game and of the check results overlay with its
// matches lit. LUMORA_UPDATE_GOLDEN=1 rewrites the golden files from this run instead.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e/checking_run.h"

namespace lumora::e2e {
namespace {

const fs::path kGoldenDir = fs::path(LUMORA_SOURCE_DIR) / "tests/e2e/golden";

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface load_rgba(const fs::path& png) {
  Surface raw(IMG_Load(png.c_str()), SDL_FreeSurface);
  if (!raw) return Surface(nullptr, SDL_FreeSurface);
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// Empty when the two pictures agree: same size, and no more than 0.2 % of the pixels with a
// channel off by more than 16 (font hinting, anti-aliasing).
std::string compare(const fs::path& actual, const fs::path& golden) {
  Surface a = load_rgba(actual), g = load_rgba(golden);
  if (!a) return "cannot read " + actual.string();
  if (!g) return "no golden " + golden.string() + " (run with LUMORA_UPDATE_GOLDEN=1)";
  if (a->w != g->w || a->h != g->h) return "size differs from " + golden.string();
  long differing = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* pg = static_cast<const Uint8*>(g->pixels) + y * g->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      for (int c = 0; c < 3; ++c) {
        if (std::abs(pa[x + c] - pg[x + c]) > 16) {
          ++differing;
          break;
        }
      }
    }
  }
  const long allowed = static_cast<long>(a->w) * a->h / 500;
  if (differing > allowed) {
    return std::to_string(differing) + " pixels differ from " + golden.string() + " (see " +
           actual.string() + ")";
  }
  return {};
}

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
  for (int k = 1; k <= 5; ++k) {
    script.push_back("tap-image images/num1to49/" +
                     std::to_string(*number_of(today[0], "no" + std::to_string(k == 5 ? 1 : k))) +
                     ".png");
  }
  // Four of the newest draw's numbers and 39, so that row shows lit and dim balls.
  script.back() = "tap-image images/num1to49/39.png";
  script.insert(script.end(), {"wait 2000", "screenshot checking_today.png",
                               "tap-image button/btn_check.png", "wait 300",
                               "screenshot checking_overlay.png"});
  ASSERT_EQ(app.run(script), 0) << app.log();

  const bool update = std::getenv("LUMORA_UPDATE_GOLDEN") != nullptr;
  for (const char* shot : {"checking_power.png", "checking_lotto.png", "checking_today.png",
                           "checking_overlay.png"}) {
    SCOPED_TRACE(shot);
    if (update) {
      fs::copy_file(app.file(shot), kGoldenDir / shot, fs::copy_options::overwrite_existing);
      continue;
    }
    EXPECT_EQ(compare(app.file(shot), kGoldenDir / shot), "");
  }
}

}  // namespace
}  // namespace lumora::e2e
