// PNG files through libpng: the same pixels SDL_image decodes (the goldens were made with
// it) for every colour type and for the shipped pictures, and a clear error for a file that
// is not a whole PNG.

#include "platform/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixels.h"
#include "support/temp_dir.h"

namespace lumora::platform {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Holds load_png to the pixels SDL_image decodes, and save_png to a round trip through load_png.
// Files encoded here with libpng and the shipped pictures go through pixels_differing, which loads
// each with both decoders, brings both to ARGB8888 with as_argb and counts the pixels that
// disagree. as_argb takes over the raw surface it is given and passes a null on as null, so a
// failed load reaches the caller's check. Failures are expected as a null surface or false, with a
// text in the error string.
SurfacePtr as_argb(SDL_Surface* s) {
  SurfacePtr owned(s, SDL_FreeSurface);
  if (!s) return {nullptr, SDL_FreeSurface};
  return {SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
}

// Both decoders' pixels, compared where they show (a colour key and a transparent pixel
// look alike whatever colour they keep).
int pixels_differing(const std::string& file, std::string& error) {
  SurfacePtr ours = as_argb(load_png(file, error));
  SurfacePtr theirs = as_argb(IMG_Load(file.c_str()));
  // -1 can never equal the 0 the tests expect, so a failed load or another size is not mistaken
  // for a perfect match.
  if (!ours || !theirs || ours->w != theirs->w || ours->h != theirs->h) return -1;
  int differ = 0;
  for (int y = 0; y < ours->h; ++y)
    for (int x = 0; x < ours->w; ++x) {
      const Color a = test::pixel_at(ours.get(), x, y), b = test::pixel_at(theirs.get(), x, y);
      if (a.a == 0 && b.a == 0) continue;
      differ += !(a == b);
    }
  return differ;
}

// One 3 x 2 picture to encode. The length of bytes follows from the format: 24 for RGBA, 18 for
// RGB, 12 for grey with alpha, 6 for grey or palette indices. An empty colormap means the format
// has no palette.
struct Layout {
  const char* name;
  png_uint_32 format;
  std::vector<unsigned char> bytes;  // 3 x 2 pixels, or palette indices
  std::vector<unsigned char> colormap;  // RGBA entries, for a palette
};

TEST(PngFile, EveryColourTypeDecodesAsSdlImageDecodesIt) {
  const std::vector<Layout> layouts = {
      {"rgba", PNG_FORMAT_RGBA,
       {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 200, 30, 255, 255, 255, 0, 255, 90,
        90, 90, 60},
       {}},
      {"rgb", PNG_FORMAT_RGB, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 200, 30, 255, 255, 0, 1, 2, 3},
       {}},
      {"grey", PNG_FORMAT_GRAY, {0, 40, 80, 120, 200, 255}, {}},
      {"grey and alpha", PNG_FORMAT_GA, {0, 255, 40, 128, 80, 0, 120, 255, 200, 10, 255, 255}, {}},
      {"palette with one clear entry", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP,
       {0, 1, 0, 1, 0, 0},
       {200, 40, 40, 255, 0, 0, 0, 0}},
      {"palette with a translucent entry", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP,
       {0, 1, 2, 1, 0, 2},
       {200, 40, 40, 255, 0, 90, 0, 100, 1, 2, 3, 0}},
  };
  test::TempDir dir;
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    // libpng's simplified API needs the struct zeroed, its opaque pointer included, and the
    // version set before the call; otherwise it refuses the image.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = l.format;
    // Four bytes make one RGBA entry, so 8 bytes give 2 entries and 12 give 3; the formats without
    // a palette get 0.
    image.colormap_entries = static_cast<png_uint_32>(l.colormap.size() / 4);
    const std::string file = (dir / (std::string(l.name) + ".png")).string();
    // The first 0 asks for no conversion to 8 bits, the second for rows packed without padding. A
    // return of 0 means failure, with the reason in image.message.
    ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, l.bytes.data(), 0,
                                      l.colormap.empty() ? nullptr : l.colormap.data()),
              0)
        << image.message;
    std::string error;
    EXPECT_EQ(pixels_differing(file, error), 0) << error;
  }
}

TEST(PngFile, TheShippedPicturesDecodeAsSdlImageDecodesThem) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(LUMORA_RESOURCE_DIR)) {
    if (entry.path().extension() != ".png") continue;
    ++files;
    std::string error;
    EXPECT_EQ(pixels_differing(entry.path().string(), error), 0) << entry.path() << error;
  }
  // Without this count, a directory holding no PNG would pass with nothing compared.
  EXPECT_GT(files, 0);
}

TEST(PngFile, ScreenshotsWriteWhatTheyHoldAndReadBack) {
  test::TempDir dir;
  // XRGB8888 has no alpha, so the corner's 77 is dropped and should read back as 255; ARGB8888
  // must keep the 77.
  for (const Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888}) {
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, format), SDL_FreeSurface);
    ASSERT_TRUE(shot);
    SDL_FillRect(shot.get(), nullptr, SDL_MapRGBA(shot->format, 10, 20, 30, 255));
    const SDL_Rect corner{0, 0, 2, 1};
    SDL_FillRect(shot.get(), &corner, SDL_MapRGBA(shot->format, 250, 128, 0, 77));
    const std::string file = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(save_png(shot.get(), file, error)) << error;
    SurfacePtr back = as_argb(load_png(file, error));
    ASSERT_TRUE(back) << error;
    // as_argb frees what it is given, so it gets a converted copy; handing it shot.get() would
    // free the surface twice.
    SurfacePtr expected = as_argb(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(test::pixel_at(back.get(), x, y), test::pixel_at(expected.get(), x, y));
  }
  std::string error;
  SurfacePtr any(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_XRGB8888),
                 SDL_FreeSurface);
  // The directories do not exist, and save_png is expected to fail rather than create them. The
  // error string is fresh, so its text can only come from this call.
  EXPECT_FALSE(save_png(any.get(), (dir / "no/such/dir/shot.png").string(), error));
  EXPECT_FALSE(error.empty());
}

TEST(PngFile, AFileThatIsNotAWholePngGivesNothingAndSaysWhy) {
  test::TempDir dir;
  ASSERT_TRUE(test::write_solid_png(dir / "whole.png", 40, 30, {1, 2, 3, 255}));
  std::filesystem::copy_file(dir / "whole.png", dir / "cut.png");
  // The 8-byte signature and the 25-byte IHDR chunk end at byte 33, so the cut falls 12 bytes into
  // what follows.
  std::filesystem::resize_file(dir / "cut.png", 45);  // the header survives, the data do not
  std::FILE* text = std::fopen((dir / "text.png").c_str(), "w");
  ASSERT_NE(text, nullptr);
  std::fputs("not a picture", text);
  std::fclose(text);
  for (const char* name : {"cut.png", "text.png", "missing.png", ""}) {
    SCOPED_TRACE(name);
    std::string error;
    SDL_Surface* s = load_png((dir / name).string(), error);
    EXPECT_EQ(s, nullptr);
    // The expectation above does not stop the test, so a surface returned by mistake still has to
    // be freed.
    if (s) SDL_FreeSurface(s);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace lumora::platform
