// The golden comparison every screenshot test uses: how much a screen may stray, and the
// difference image it leaves on a mismatch.

#include "support/golden_compare.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "platform/pixels.h"
#include "support/temp_dir.h"

namespace lumora::test {
namespace {

namespace fs = std::filesystem;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Tests compare_with_golden through the string it returns, empty for a match and a reason
// otherwise, and through the difference image it leaves. The tests start from a uniform 100x50
// grey surface and keep their files in a temporary directory of their own. LUMORA_UPDATE_GOLDENS
// belongs to the whole process and turns comparing into writing, so tests that need a plain
// comparison unset it first and the updating test unsets it between its two calls.
SurfacePtr grey_screen() {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_XRGB8888),
               SDL_FreeSurface);
  SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 128, 128, 128));
  return s;
}

// `count` pixels of the first rows set to grey + `levels`.
void change(SDL_Surface* s, int count, int levels) {
  const auto v = static_cast<Uint8>(128 + levels);
  for (int i = 0; i < count; ++i) {
    // Counts along the rows: on the 100 wide screen i = 140 is x 40, y 1, and a count of 5000
    // fills the screen exactly.
    SDL_Rect px{i % s->w, i / s->w, 1, 1};
    SDL_FillRect(s, &px, SDL_MapRGB(s->format, v, 128, 128));
  }
}

TEST(GoldenCompare, AFewLevelsAndAFewDozenPixelsPassMoreFailsWithADifferenceImage) {
  ::unsetenv("LUMORA_UPDATE_GOLDENS");
  TempDir dir;
  const fs::path golden = dir / "golden.png";
  ASSERT_EQ(IMG_SavePNG(grey_screen().get(), golden.string().c_str()), 0);
  struct Case {
    int pixels, levels;
    bool matches;
  };
  // The rows sit on both sides of each limit: 4 levels pass even on all 5000 pixels while 5 levels
  // on 4000 fail, and 40 pixels pass where 41 fail.
  const Case cases[] = {
      {5000, 4, true},   // rounding everywhere
      {40, 200, true},   // a few dozen pixels of an edge
      {41, 200, false},  // one more
      {4000, 5, false},  // a faint change over most of the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels << " pixels " << c.levels << " levels off");
    SurfacePtr shot = grey_screen();
    change(shot.get(), c.pixels, c.levels);
    // Both numbers go into the name so that a difference image left by one case cannot be found by
    // another's exists check.
    const fs::path actual =
        dir / ("actual_" + std::to_string(c.pixels) + "_" + std::to_string(c.levels) + ".png");
    const std::string why = compare_with_golden(shot.get(), actual, golden);
    const fs::path diff = actual.string() + ".diff.png";
    EXPECT_EQ(why.empty(), c.matches) << why;
    EXPECT_EQ(fs::exists(diff), !c.matches);
    if (c.matches) continue;
    EXPECT_NE(why.find(diff.string()), std::string::npos) << why;
    SurfacePtr loaded(IMG_Load(diff.string().c_str()), SDL_FreeSurface);
    ASSERT_TRUE(loaded);
    // pixel_at gives all zeros for anything but 4-byte pixels, and a PNG may load as 24-bit, so
    // convert first.
    SurfacePtr d(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0),
                 SDL_FreeSurface);
    EXPECT_EQ(pixel_at(d.get(), 0, 0), (platform::Color{255, 0, 0, 255}));  // a differing pixel
    // The last pixel has index 4999, past the 4000 that the widest failing case changes.
    EXPECT_NE(pixel_at(d.get(), 99, 49), (platform::Color{255, 0, 0, 255}));
  }
}

TEST(GoldenCompare, MissingOrOtherSizedImagesSayWhy) {
  ::unsetenv("LUMORA_UPDATE_GOLDENS");
  TempDir dir;
  const fs::path golden = dir / "golden.png";
  SurfacePtr shot = grey_screen();
  EXPECT_NE(compare_with_golden(shot.get(), dir / "a.png", golden).find("LUMORA_UPDATE_GOLDENS=1"),
            std::string::npos);
  // One row more than the screenshot's 50 is enough to be refused.
  ASSERT_TRUE(write_solid_png(golden, 100, 51, {128, 128, 128, 255}));
  EXPECT_NE(compare_with_golden(shot.get(), dir / "a.png", golden)
                .find("differs from the golden's 100x51"),
            std::string::npos);
}

TEST(GoldenCompare, UpdatingReplacesTheGolden) {
  TempDir dir;
  const fs::path golden = dir / "new/golden.png";
  ::setenv("LUMORA_UPDATE_GOLDENS", "1", 1);
  EXPECT_EQ(compare_with_golden(grey_screen().get(), dir / "a.png", golden), "");
  ::unsetenv("LUMORA_UPDATE_GOLDENS");
  // With the variable unset this is a real comparison, so it passes only if the first call wrote
  // the golden.
  EXPECT_EQ(compare_with_golden(grey_screen().get(), dir / "b.png", golden), "");
}

}  // namespace
}  // namespace lumora::test
