// A lone fading picture (the lucky button's pulse) repainted from what lies under it and its
// own pixels: the blend is the software blitter's to the bit at every opacity, and a pulse
// repainted that way leaves exactly the pixels whole frames paint.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/engine_fixture.h"
#include "platform/pixels.h"
#include "platform/render/fade_blend.h"

namespace lumora::platform {
namespace {

struct Surface {
  explicit Surface(int w, int h, uint32_t format)
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
  ~Surface() { SDL_FreeSurface(s); }
  uint32_t& at(int x, int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
  }
  SDL_Surface* s;
};

// A 64 x 4 picture: eight columns of graded alpha each side (clear, faint, half, nearly and
// fully opaque), opaque between; over an area a little larger, cut by a clip on its right.
// `flat` gives the picture and what lies under it one colour a row, as a pill over a bar.
void check_against_blitter(bool flat) {
  const PixelBox area{10, 20, 70, 6}, at{12, 21, 64, 4}, clip{10, 20, 60, 6};
  const int band_x = 8, band_w = 48;
  static constexpr uint8_t kEdgeAlpha[8] = {0, 1, 77, 127, 128, 200, 254, 255};
  Surface picture(at.w, at.h, SDL_PIXELFORMAT_RGBA32);  // as a PNG decodes
  std::vector<uint32_t> picture_argb, under;
  for (int y = 0; y < at.h; ++y)
    for (int x = 0; x < at.w; ++x) {
      const bool side = x < band_x || x >= band_x + band_w;
      const uint8_t a = side ? kEdgeAlpha[x < band_x ? x : at.w - 1 - x] : 255;
      const uint8_t r = flat ? 200 : static_cast<uint8_t>(x * 37 + y * 11);
      const uint8_t g = flat ? static_cast<uint8_t>(60 + y) : static_cast<uint8_t>(255 - x * 5);
      const uint8_t b = flat ? 0 : static_cast<uint8_t>(x * y * 13);
      picture.at(x, y) = SDL_MapRGBA(picture.s->format, r, g, b, a);
      picture_argb.push_back((uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b);
    }
  for (int y = 0; y < area.h; ++y)
    for (int x = 0; x < area.w; ++x)
      under.push_back(flat ? 0xf2f2f7u - static_cast<uint32_t>(y)
                           : static_cast<uint32_t>((x * 91 + y * 53) * 0x010307) & 0xffffffu);
  // The band as the renderer keeps it: the picture's columns without an alpha channel.
  SDL_Surface* band_src = SDL_ConvertSurfaceFormat(picture.s, SDL_PIXELFORMAT_RGB888, 0);
  ASSERT_NE(band_src, nullptr);
  const FadeArea fade(under, area, picture_argb, at, clip, band_x, band_w);
  EXPECT_EQ(fade.in_runs(), flat);

  Surface screen(area.x + area.w, area.y + area.h, SDL_PIXELFORMAT_RGB888);
  for (int alpha = 1; alpha < 255; ++alpha) {
    SCOPED_TRACE(alpha);
    for (int y = 0; y < area.h; ++y)
      std::memcpy(&screen.at(area.x, area.y + y), &under[static_cast<size_t>(y * area.w)], area.w * 4u);
    const SDL_Rect clip_rect{clip.x, clip.y, clip.w, clip.h};
    SDL_SetClipRect(screen.s, &clip_rect);
    for (SDL_Surface* src : {picture.s, band_src}) {
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceAlphaMod(src, static_cast<uint8_t>(alpha));
    }
    SDL_Rect left{0, 0, band_x, at.h}, right{band_x + band_w, 0, at.w - band_x - band_w, at.h};
    SDL_Rect band{band_x, 0, band_w, at.h};
    for (SDL_Rect* part : {&left, &band, &right}) {
      SDL_Rect dst{at.x + part->x, at.y, part->w, part->h};
      SDL_BlitSurface(part == &band ? band_src : picture.s, part, screen.s, &dst);
    }
    std::vector<uint32_t> made(under.size());
    fade.blend(made.data(), static_cast<size_t>(area.w), static_cast<uint8_t>(alpha));
    int differ = 0;
    for (int y = 0; y < area.h; ++y)
      for (int x = 0; x < area.w; ++x)
        differ += ((made[static_cast<size_t>(y * area.w + x)] ^ screen.at(area.x + x, area.y + y)) &
                   0xffffffu) != 0;
    ASSERT_EQ(differ, 0) << "pixels unlike the blitter's";
  }
  SDL_FreeSurface(band_src);
}

TEST(FadeBlend, IsTheSoftwareBlittersBlendAtEveryOpacityAsPixelsAndAsRuns) {
  check_against_blitter(false);
  check_against_blitter(true);
}

// The lucky button's picture, pulsing over a bar and the page: alone, under a strip over part
// of it, or under a dim over the whole screen (a dialog's backdrop).
enum class Over { nothing, strip, dim };
class FadeScene : public Scene {
 public:
  explicit FadeScene(Over over) : over_(over) {}
  void build(const SceneParams&) override {
    root().set_anchor(0, 0);
    root().add<Rect>(320.f, 568.f, Color{242, 242, 247, 255}).set_anchor(0, 0);
    bar = &root().add<Rect>(320.f, 44.f, Color{180, 20, 40, 255});
    bar->set_anchor(0, 0);
    bar->set_position(0, 30);
    pill = &root().add<Image>("button/btn_lucky.png", 320.f, 40.f);
    pill->set_position(160, 74);
    if (over_ == Over::strip) root().add<Rect>(40.f, 60.f, Color{0, 90, 200, 160}).set_position(100, 74);
    if (over_ == Over::dim) root().add<Rect>(320.f, 568.f, Color{0, 0, 0, 102}).set_anchor(0, 0);
  }
  Image* pill = nullptr;
  Rect* bar = nullptr;

 private:
  Over over_;
};

// The colours of an XRGB8888 surface's rows [y0, y1) (its spare byte shows nowhere, and
// blitters differ on it).
std::vector<uint32_t> copy_of(SDL_Surface* s, int y0, int y1) {
  std::vector<uint32_t> px(static_cast<size_t>(s->w) * static_cast<size_t>(y1 - y0));
  auto* to = px.data();
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) *to++ = row[x] & 0xffffffu;
  }
  return px;
}

// Two cycles of the pulse, 50 ms a step: every frame as a partial one, or every one whole.
struct PulseRun {
  std::vector<std::vector<uint32_t>> frames;
  uint64_t repainted = 0, partial = 0;
};
PulseRun pulse(Over over, bool whole) {
  test::TestEngine engine;
  engine->scenes().register_scene("fade", [over] { return std::make_unique<FadeScene>(over); });
  engine->scenes().gotoScene("fade");
  auto* scene = dynamic_cast<FadeScene*>(engine->scenes().current_scene());
  EXPECT_NE(scene, nullptr);
  PulseRun run;
  if (!scene) return run;
  scene->pill->pulse(0.01f, 1.f, 1000);
  engine->render();
  for (int step = 0; step < 80; ++step) {
    engine->advance(Node::kPulseStepMs);
    if (whole) engine->invalidate();
    // The picture's rows and a few more each side: all a step changes.
    run.frames.push_back(copy_of(engine->render_to_surface(), 100, 196));
  }
  run.repainted = engine->repainted_fades();
  run.partial = engine->partial_frames();
  return run;
}

TEST(FadeRepaint, APulseRepaintedFromWhatItKeepsLeavesWhatWholeFramesPaint) {
  const struct {
    Over over;
    const char* what;
    bool repainted;
  } cases[] = {{Over::nothing, "the picture alone", true},
               {Over::strip, "a strip over part of it: painted", false},
               {Over::dim, "a dim over all of it", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PulseRun repainted = pulse(c.over, false), painted = pulse(c.over, true);
    ASSERT_EQ(repainted.frames.size(), painted.frames.size());
    EXPECT_EQ(repainted.partial, 80u);
    if (c.repainted)
      EXPECT_GT(repainted.repainted, 50u) << "the steps were painted";
    else
      EXPECT_EQ(repainted.repainted, 0u) << "a picture drawn over was blended";
    for (size_t i = 0; i < repainted.frames.size(); ++i)
      ASSERT_TRUE(repainted.frames[i] == painted.frames[i]) << "step " << i + 1 << " differs";
  }
}

// A field set under the picture against the rules (outside any event, with no invalidate): the
// repaint goes on from what it kept until its next check, which finds the change and paints.
TEST(FadeRepaint, AChangeUnderItThatNobodyReportedShowsByTheNextCheck) {
  test::TestEngine engine;
  engine->scenes().register_scene("fade", [] { return std::make_unique<FadeScene>(Over::nothing); });
  engine->scenes().gotoScene("fade");
  auto* scene = dynamic_cast<FadeScene*>(engine->scenes().current_scene());
  ASSERT_NE(scene, nullptr);
  scene->pill->pulse(0.01f, 1.f, 1000);
  engine->render();
  for (int step = 0; step < 9; ++step) {
    engine->advance(Node::kPulseStepMs);
    engine->render();
  }
  // The row just above the picture, inside the area a step repaints: the bar, nothing over it.
  engine->advance(Node::kPulseStepMs);
  EXPECT_EQ(test::pixel_at(engine->render_to_surface(), 320, 107), (Color{180, 20, 40, 255}));
  EXPECT_GT(engine->repainted_fades(), 0u);
  scene->bar->fill = Color{20, 160, 40, 255};
  // Two seconds and a little more: a step below full opacity is checked in that.
  for (int step = 0; step < 45; ++step) {
    engine->advance(Node::kPulseStepMs);
    engine->render();
  }
  engine->advance(Node::kPulseStepMs);
  EXPECT_EQ(test::pixel_at(engine->render_to_surface(), 320, 107), (Color{20, 160, 40, 255}))
      << "the change never showed";
}

}  // namespace
}  // namespace lumora::platform
