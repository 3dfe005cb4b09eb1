// The display tree and what it looks like: opacity, geometry, letterbox, image
// variants, placeholders, texts and rounded boxes.

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/display_services.h"
#include "platform/display/group.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/engine_fixture.h"
#include "platform/pixels.h"
#include "platform/render/image_cache.h"
#include "platform/render/round_rect_raster.h"
#include "platform/render/sdl_painter.h"

namespace lumora::platform {
namespace {

using test::pixel_at;

TEST(DisplayTree, EffectiveOpacityIsTheProductUpTheTreeAndZeroAnywhereHidesAll) {
  Group root;
  Group& outer = root.add<Group>();
  Group& inner = outer.add<Group>();
  Rect& leaf = inner.add<Rect>(10.f, 10.f, colors::black);
  struct Case {
    float outer, inner, leaf;
    bool inner_visible;
    float effective;
    bool shown;
  };
  const Case cases[] = {
      {1, 1, 1, true, 1, true},           {0.5f, 0.5f, 1, true, 0.25f, true},
      {0.5f, 1, 0.3f, true, 0.15f, true}, {1, 0, 1, true, 0, false},
      {1, 1, 1, false, 1, false},         {0.01f, 1, 1, true, 0.01f, true},
  };
  for (const Case& c : cases) {
    outer.alpha = c.outer, inner.alpha = c.inner, leaf.alpha = c.leaf;
    inner.visible = c.inner_visible;
    EXPECT_NEAR(leaf.effective_alpha(), c.effective, 1e-6);
    EXPECT_EQ(leaf.effectively_visible(), c.shown);
  }
}

TEST(DisplayTree, ContentBoundsFollowAnchorsGroupsAndOffsets) {
  Group root;
  root.set_anchor(0, 0);
  Group& panel = root.add<Group>();
  panel.set_size(100, 50);
  panel.set_position(60, 45);  // centred there: top-left at 10,20
  panel.offset = {0, -5};      // scrolled up by 5
  Rect& r = panel.add<Rect>(20.f, 10.f, colors::black);
  r.set_anchor(1, 0);
  r.set_position(30, 8);
  EXPECT_EQ(r.content_bounds(), (RectF{10 + 10, 20 - 5 + 8, 20, 10}));
}

TEST(Letterbox, ContentIsScaledUniformlyAndCentred) {
  struct Case {
    int cw, ch, pw, ph;
    float scale, W, H, ox, oy;
  };
  const Case cases[] = {
      {320, 568, 640, 1136, 2, 320, 568, 0, 0},             // exact fit
      {320, 480, 640, 1136, 2, 320, 568, 0, 44},            // taller screen: top and bottom margins
      {320, 568, 768, 1024, 1.80282f, 426, 568, 53, 0},     // wider screen: side margins
      {320, 512, 1000, 500, 0.976563f, 1024, 512, 352, 0},  // a landscape window
      {360, 480, 1536, 2048, 4.26667f, 360, 480, 0, 0},
      {320, 512, 1080, 2400, 3.375f, 320, 711.111f, 0, 99.5556f},  // width decides
      {320, 480, 1024, 480, 1, 1024, 480, 352, 0},                 // height decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cw << "x" << c.ch << " on " << c.pw << "x" << c.ph);
    Metrics m = compute_letterbox(c.cw, c.ch, c.pw, c.ph);
    EXPECT_NEAR(m.scale, c.scale, 1e-4);
    EXPECT_NEAR(m.W, c.W, 0.01);
    EXPECT_NEAR(m.H, c.H, 0.01);
    EXPECT_NEAR(m.ox, c.ox, 0.01);
    EXPECT_NEAR(m.oy, c.oy, 0.01);
  }
}

TEST(Letterbox, MarginsShowTheBackgroundAndContentStartsAtTheOffset) {
  test::TestEngine engine(test::headless_options(768, 1024, 320, 568));
  EXPECT_NEAR(engine->metrics().ox, 53, 0.01);
  engine->set_background({0, 0, 255, 255});
  Rect& content = engine->top_layer().add<Rect>(320.f, 568.f, colors::white);
  content.set_anchor(0, 0);
  SDL_Surface* s = engine->render_to_surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(pixel_at(s, 94, 500), (Color{0, 0, 255, 255}));  // left margin: 53 units = 95.5 px
  EXPECT_EQ(pixel_at(s, 97, 500), colors::white);
  EXPECT_EQ(pixel_at(s, 672, 500), (Color{0, 0, 255, 255}));  // right margin
}

TEST(Images, TheVariantFollowsTheContentScaleAndFallsBackToSmallerFilesThenLarger) {
  EXPECT_EQ(ImageCache::variant_name("images/red.png", 2), "images/red@2x.png");
  EXPECT_EQ(ImageCache::variant_name("images/red.png", 1), "images/red.png");
  EXPECT_EQ(ImageCache::variant_name("v1.0/noext", 4), "v1.0/noext@4x");
  EXPECT_EQ(ImageCache::variant_factor(1.49f), 1);
  EXPECT_EQ(ImageCache::variant_factor(1.5f), 2);
  EXPECT_EQ(ImageCache::variant_factor(2.99f), 2);
  EXPECT_EQ(ImageCache::variant_factor(3.0f), 4);

  test::TempDir res;
  const Color plain{255, 0, 0, 255}, twice{0, 255, 0, 255}, four{0, 0, 255, 255};
  ASSERT_TRUE(test::write_solid_png(res / "images/pic.png", 10, 6, plain));
  ASSERT_TRUE(test::write_solid_png(res / "images/pic@2x.png", 20, 12, twice));
  ASSERT_TRUE(test::write_solid_png(res / "images/sq.png", 8, 8, plain));
  ASSERT_TRUE(test::write_solid_png(res / "images/sq@4x.png", 32, 32, four));
  // Only one scale, as the browser build loads them: every scale draws it.
  ASSERT_TRUE(test::write_solid_png(res / "images/only@4x.png", 32, 32, four));
  struct Case {
    int screen_w, screen_h;  // content 320x568
    Color pic, sq;           // sq has no @2x: the plain file serves up to scale 3
  };
  const Case cases[] = {
      {320, 568, plain, plain},   // scale 1
      {480, 852, twice, plain},   // scale 1.5
      {640, 1136, twice, plain},  // scale 2
      {960, 1704, twice, four},   // scale 3: pic has no @4x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen_w << "x" << c.screen_h);
    auto options = test::headless_options(c.screen_w, c.screen_h);
    options.resources = res.path();
    test::TestEngine engine(options);
    Image& pic = engine->top_layer().add<Image>("images/pic.png");
    Image& sq = engine->top_layer().add<Image>("images/sq.png");
    Image& only = engine->top_layer().add<Image>("images/only.png");
    EXPECT_EQ(pic.width, 10);
    EXPECT_EQ(pic.height, 6);
    EXPECT_EQ(sq.width, 8);
    EXPECT_EQ(only.width, 8);
    pic.set_position(100, 100);
    sq.set_position(200, 100);
    only.set_position(250, 100);
    SDL_Surface* s = engine->render_to_surface();
    float k = engine->metrics().scale;
    EXPECT_EQ(pixel_at(s, static_cast<int>(100 * k), static_cast<int>(100 * k)), c.pic);
    EXPECT_EQ(pixel_at(s, static_cast<int>(200 * k), static_cast<int>(100 * k)), c.sq);
    EXPECT_EQ(pixel_at(s, static_cast<int>(250 * k), static_cast<int>(100 * k)), four);
  }
}

TEST(Images, AMissingImageShowsAPlaceholderAndIsLoggedOnceByName) {
  LogCapture log;
  test::TestEngine engine;
  engine->top_layer().add<Image>("images/not_there.png", 40.f, 40.f).set_position(100, 100);
  engine->top_layer().add<Image>("images/not_there.png", 40.f, 40.f).set_position(200, 100);
  SDL_Surface* s = engine->render_to_surface();
  engine->invalidate();
  engine->render_to_surface();
  int logged = 0;
  for (const auto& l : log.lines()) logged += l.find("images/not_there.png") != std::string::npos;
  EXPECT_EQ(logged, 1);
  EXPECT_EQ(pixel_at(s, 2 * 100 - 20, 2 * 100 - 30), (Color{255, 0, 255, 255}));
  EXPECT_EQ(pixel_at(s, 2 * 200 - 20, 2 * 100 - 30), (Color{255, 0, 255, 255}));

  // Names that leave the resource directory are never opened.
  engine->top_layer().add<Image>("../../etc/passwd", 10.f, 10.f);
  engine->invalidate();
  engine->render_to_surface();
  EXPECT_TRUE(log.contains("../../etc/passwd"));
}

TEST(Images, AWidenedPillKeepsItsEndsAndCentreAndWidensBesideThem) {
  // A 40x10 pill: blue ends of 10 px, green columns just inside them, a red middle with a
  // black mark at its centre (column 20).
  const Color blue{0, 0, 255, 255}, green{0, 255, 0, 255}, red{255, 0, 0, 255}, black{0, 0, 0, 255};
  test::TempDir res;
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(pic, nullptr);
  for (int x = 0; x < 40; ++x) {
    const Color c = x < 10 || x >= 30 ? blue : x == 10 || x == 29 ? green : x == 20 ? black : red;
    SDL_Rect col{x, 0, 1, 10};
    SDL_FillRect(pic, &col, SDL_MapRGBA(pic->format, c.r, c.g, c.b, c.a));
  }
  std::filesystem::create_directories(res / "button");
  ASSERT_EQ(IMG_SavePNG(pic, (res / "button/pill.png").string().c_str()), 0);
  SDL_FreeSurface(pic);

  auto options = test::headless_options(320, 568);  // one pixel a unit
  options.resources = res.path();
  test::TestEngine engine(options);
  Image& wide = engine->top_layer().add<Image>("button/pill.png", 80.f, 10.f);
  wide.set_anchor(0, 0);
  wide.set_keep_centre(true);
  SDL_Surface* s = engine->render_to_surface();
  // Ends at their own width, the middle unstretched and centred, green fill between.
  EXPECT_EQ(pixel_at(s, 5, 5), blue);
  EXPECT_EQ(pixel_at(s, 74, 5), blue);
  EXPECT_EQ(pixel_at(s, 15, 5), green);
  EXPECT_EQ(pixel_at(s, 65, 5), green);
  EXPECT_EQ(pixel_at(s, 39, 5), red);
  EXPECT_EQ(pixel_at(s, 40, 5), black);
  EXPECT_EQ(pixel_at(s, 41, 5), red);
  // The widened middle is stretched once and copied from then on; so is it at half opacity.
  EXPECT_EQ(engine->images().scaled_copies_made(), 1u);
  wide.alpha = 0.5f;
  engine->invalidate();
  s = engine->render_to_surface();
  EXPECT_EQ(engine->images().scaled_copies_made(), 1u);
  const Color half_green = pixel_at(s, 15, 5), half_black = pixel_at(s, 40, 5);
  EXPECT_EQ(half_green.g, pixel_at(s, 65, 5).g);
  EXPECT_GT(half_green.g, half_green.r);
  EXPECT_LT(half_black.r, pixel_at(s, 39, 5).r);
  wide.alpha = 1.f;

  // Cut by the screen's edge (a pill as wide as the screen is), it is the same copy, cut.
  wide.set_position(-20, 0);
  engine->invalidate();
  s = engine->render_to_surface();
  EXPECT_EQ(pixel_at(s, 5, 5), green);
  EXPECT_EQ(pixel_at(s, 20, 5), black);
  EXPECT_EQ(pixel_at(s, 54, 5), blue);
  EXPECT_EQ(engine->images().scaled_copies_made(), 1u);
  EXPECT_EQ(engine->painter()->scaled_copies(), 0u);
  wide.set_position(0, 0);

  // At its own proportions (or narrower) it is drawn like any image.
  wide.set_size(40, 10);
  engine->invalidate();
  s = engine->render_to_surface();
  EXPECT_EQ(pixel_at(s, 10, 5), green);
  EXPECT_EQ(pixel_at(s, 20, 5), black);
  EXPECT_EQ(pixel_at(s, 35, 5), blue);
}

TEST(Texts, AnUnchangedTextIsNotRenderedAgain) {
  test::TestEngine engine;
  Text& t = engine->top_layer().add<Text>("抽獎 Hello", "Droid Sans", 16.f);
  EXPECT_GT(t.width, 40);
  EXPECT_GT(t.height, 16);  // the font's line height
  EXPECT_LT(t.height, 32);
  engine->render();
  size_t first = engine->painter()->text_renders();
  EXPECT_EQ(first, 1u);
  t.x += 10;  // moved, same text
  engine->render();
  engine->render();
  EXPECT_EQ(engine->painter()->text_renders(), first);
  float old_width = t.width;
  t.set_text("抽獎 Hello, world");
  EXPECT_GT(t.width, old_width);
  engine->render();
  EXPECT_EQ(engine->painter()->text_renders(), first + 1);
}

// Only what lands in the visible area is rasterised: a long column of texts under a clip, or
// off the screen's edge, makes textures for the few that show.
TEST(Texts, TextsOutsideTheClipOrTheScreenAreNeverRasterised) {
  test::TestEngine engine;
  Group& clipped = engine->top_layer().add<Group>();
  clipped.set_anchor(0, 0);
  clipped.set_size(100, 100);
  clipped.clip = true;
  for (int i = 0; i < 2000; ++i) {
    Text& t = clipped.add<Text>("row " + std::to_string(i), "Droid Sans", 10.f);
    t.set_anchor(0, 0);
    t.set_position(0, 20.f * static_cast<float>(i));
  }
  for (int i = 0; i < 500; ++i) {  // beyond the screen's right edge, no clip
    Text& t = engine->top_layer().add<Text>("far " + std::to_string(i), "Droid Sans", 10.f);
    t.set_position(10000.f + 30.f * static_cast<float>(i), 50.f);
  }
  engine->render();
  EXPECT_LE(engine->painter()->text_renders(), 7u);  // rows 0..4 show, and one each side
  EXPECT_GE(engine->painter()->text_renders(), 5u);
  EXPECT_EQ(engine->painter()->cached_texts(), engine->painter()->text_renders());
}

// The cache of rasterised texts is bounded in pixels, least recently drawn first, but never
// drops what the frame on screen draws: a still screen busier than the budget repaints from it.
TEST(Texts, CachedTextsStayWithinTheirBudgetAndTheFrameOnScreenKeepsItsOwn) {
  test::TestEngine engine;
  const SdlPainter& painter = *engine->painter();
  Group& busy = engine->top_layer().add<Group>();
  for (int i = 0; i < 60; ++i)
    busy.add<Text>("抽獎 Hello world " + std::to_string(i), "Droid Sans", 24.f);
  engine->render();
  const size_t busy_renders = painter.text_renders();
  ASSERT_GT(painter.cache_bytes(), SdlPainter::kCacheBudgetBytes);
  engine->invalidate();
  engine->render();
  EXPECT_EQ(painter.text_renders(), busy_renders);

  // One new text a frame: the busy screen's texts go, and the cache comes back under budget.
  busy.visible = false;
  Text& one = engine->top_layer().add<Text>("", "Droid Sans", 24.f);
  for (int i = 0; i < 200; ++i) {
    one.set_text("抽獎 line " + std::to_string(i));
    engine->render();
    EXPECT_LE(painter.cache_bytes(), SdlPainter::kCacheBudgetBytes) << i;
  }
  // The latest texts are still cached: showing one of them again renders nothing.
  one.set_text("抽獎 line 198");
  engine->render();
  EXPECT_EQ(painter.text_renders(), busy_renders + 200);
}

// Overlong lines are cut to their box with "…" (whole characters only); a line with no box
// at the widest line, so one huge field costs neither a huge texture nor the layout.
TEST(Texts, OverlongLinesAreElidedToTheirBox) {
  test::TestEngine engine;
  const auto valid_utf8_prefix = [](std::string_view shown, std::string_view whole) {
    const std::string_view ellipsis = "\xE2\x80\xA6";
    if (shown.size() < ellipsis.size() || shown.substr(shown.size() - 3) != ellipsis) return false;
    const std::string_view head = shown.substr(0, shown.size() - 3);
    return whole.substr(0, head.size()) == head &&
           (head.size() == whole.size() || (static_cast<unsigned char>(whole[head.size()]) & 0xC0) != 0x80);
  };
  std::string chinese;
  for (int i = 0; i < 40; ++i) chinese += "抽獎";
  struct Case {
    const char* what;
    std::string text;
    float box;
    bool max;  // a max width rather than a box
  } cases[] = {
      {"latin in a ball", "1234567890", 30, true},
      {"CJK in a panel", chinese, 120, false},
      {"a 100,000-character field with no box", std::string(100000, '8'), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Text& t = engine->top_layer().add<Text>(c.text, "Droid Sans", 15.f, colors::black,
                                            TextAlign::center);
    if (c.box > 0 && c.max) {
      t.set_max_width(c.box);
    } else if (c.box > 0) {
      t.set_box_width(c.box);
    }
    EXPECT_EQ(t.text(), c.text);
    EXPECT_TRUE(valid_utf8_prefix(t.shown_text(), c.text)) << t.shown_text();
    const float limit = c.box > 0 ? c.box : Text::kMaxLineWidth;
    EXPECT_LE(display_services()->measure_text(t.shown_text(), t.style()).x, limit);
    EXPECT_GT(display_services()->measure_text(t.shown_text(), t.style()).x, limit * 0.6f);  // not cut far short
    EXPECT_LE(t.width, limit);
  }
  engine->render();
  // A text that fits is drawn whole, and gets its whole text back when it fits again.
  Text& fits = engine->top_layer().add<Text>("12", "Droid Sans", 15.f);
  fits.set_box_width(30);
  EXPECT_EQ(fits.shown_text(), "12");
  fits.set_text("1234567890123");
  EXPECT_NE(fits.shown_text(), fits.text());
  fits.set_box_width(0);
  EXPECT_EQ(fits.shown_text(), "1234567890123");
  // A max width alone cuts it and gives it back without measuring the whole text again; under
  // a box the box's width holds. The same cut twice is the same text (the second is kept).
  const float whole = fits.width;
  fits.set_max_width(whole / 2);
  const std::string cut(fits.shown_text());
  EXPECT_NE(cut, fits.text());
  EXPECT_LT(fits.width, whole / 2 + 0.5f);
  fits.set_max_width(whole * 2);
  EXPECT_EQ(fits.shown_text(), fits.text());
  EXPECT_FLOAT_EQ(fits.width, whole);
  fits.set_max_width(whole / 2);
  EXPECT_EQ(fits.shown_text(), cut);
  fits.set_box_width(whole * 2);
  fits.set_max_width(whole / 4);
  EXPECT_EQ(fits.shown_text(), fits.text());
  EXPECT_FLOAT_EQ(fits.width, whole * 2);
}

TEST(Texts, BoldAndRegularDifferAndAnUnknownFontFallsBackWithOneLogLine) {
  LogCapture log;
  test::TestEngine engine;
  Text& regular = engine->top_layer().add<Text>("WWWW", "Droid Sans", 20.f);
  Text& bold = engine->top_layer().add<Text>("WWWW", "Droid Sans Bold", 20.f);
  Text& odd = engine->top_layer().add<Text>("WWWW", "No Such Font", 20.f);
  EXPECT_NE(regular.width, bold.width);
  EXPECT_EQ(odd.width, regular.width);  // the first registered font
  odd.set_text("WW");
  int logged = 0;
  for (const auto& l : log.lines()) logged += l.find("No Such Font") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

TEST(Texts, AFontIsCheckedAtRegistrationAndAFileThatIsNoFontGivesNoTextLoggedOnce) {
  LogCapture log;
  test::TestEngine engine;
  test::TempDir dir;
  EXPECT_FALSE(engine->fonts().add("Gone", dir / "missing.otf"));
  EXPECT_TRUE(log.contains("font Gone: cannot open"));
  {
    std::FILE* f = std::fopen((dir / "text.otf").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a font", f);
    std::fclose(f);
  }
  ASSERT_TRUE(engine->fonts().add("Broken", dir / "text.otf"));  // parsed when first used
  Text& broken = engine->top_layer().add<Text>("WWWW", "Broken", 20.f);
  broken.set_text("WW");
  broken.set_text("WWW");
  EXPECT_EQ(broken.width, 0.f);
  int logged = 0;
  for (const auto& l : log.lines()) logged += l.find("font Broken: cannot open") != std::string::npos;
  EXPECT_EQ(logged, 1);
  EXPECT_NE(engine->render_to_surface(), nullptr);  // a frame with the text left out
}

// The screen's pixels, row by row.
std::vector<uint32_t> frame_pixels(platform::Engine& engine) {
  SDL_Surface* s = engine.render_to_surface();
  std::vector<uint32_t> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

// The browser build starts with first-load fonts and gets the full ones after its first frame,
// written over the same files: the texts on screen are then laid out and drawn with them.
TEST(Texts, FontsReloadedFromChangedFilesMeasureAndDrawTheTextsOnScreenAgain) {
  const std::filesystem::path full = std::filesystem::path(LUMORA_RESOURCE_DIR) / "fonts/lumora-regular.otf";
  const std::filesystem::path first = std::filesystem::path(LUMORA_FIRST_FONT_DIR) / "lumora-regular.otf";
  test::TempDir dir;
  const std::string text = "龍 8 號";  // the first character is in no text of the first screens
  auto show = [&](platform::Engine& engine, const std::filesystem::path& font) {
    std::filesystem::copy_file(font, dir / "late.otf", std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(engine.fonts().add("Late", dir / "late.otf"));
    Text& t = engine.top_layer().add<Text>(text, "Late", 20.f);
    t.set_position(160, 100);
    engine.top_layer().add<Text>("Late", "Late", 20.f).set_position(160, 140);
  };
  test::TestEngine from_start;
  show(*from_start, full);
  ASSERT_TRUE(TTF_GlyphIsProvided32(from_start->fonts().get("Late", 20), 0x9F8D));
  const std::vector<uint32_t> want = frame_pixels(*from_start);

  test::TestEngine late;
  show(*late, first);
  ASSERT_FALSE(TTF_GlyphIsProvided32(late->fonts().get("Late", 20), 0x9F8D));
  EXPECT_NE(frame_pixels(*late), want) << "a missing glyph draws as a box";
  std::filesystem::copy_file(full, dir / "late.otf", std::filesystem::copy_options::overwrite_existing);
  late->reload_fonts();
  EXPECT_TRUE(late->dirty());
  EXPECT_EQ(frame_pixels(*late), want);
}

TEST(RoundBoxes, EdgesAreAntiAliasedAndCornersLeftOut) {
  test::TestEngine engine;
  RoundRect& box =
      engine->top_layer().add<RoundRect>(colors::black, colors::transparent, 20.f, 0.f);
  box.set_anchor(0, 0);
  box.set_size(100, 60);
  box.set_position(10, 10);
  SDL_Surface* s = engine->render_to_surface();
  // 2 pixels per unit: the box covers pixels 20..219 x 20..139.
  EXPECT_EQ(pixel_at(s, 21, 21), colors::white);   // the corner, outside the arc
  EXPECT_EQ(pixel_at(s, 120, 80), colors::black);  // inside
  EXPECT_EQ(pixel_at(s, 120, 20), colors::black);  // the straight top edge
  // Where the diagonal crosses the arc, a pixel is partly covered: neither white nor black.
  int partial = 0;
  for (int i = 0; i < 40; ++i) {
    Color c = pixel_at(s, 20 + i, 20 + i);
    partial += c.r > 10 && c.r < 245;
  }
  EXPECT_GT(partial, 0);
}

TEST(RoundBoxes, NineSlicedBoxesMatchAWholeRasterPixelForPixel) {
  // Sizes, radii and strokes in pixels: pills, thick strokes, boxes too small to slice.
  struct Case {
    int w, h;
    float radius, stroke;
  };
  const Case cases[] = {{200, 120, 40, 0},  {300, 40, 20, 2},    {180, 90, 4, 12},
                        {9, 9, 3, 1},       {400, 61, 30.5f, 1}, {64, 300, 10, 0}};
  // An opaque fill's middle is filled, a see-through one's is tiled.
  const Color stroke{200, 30, 30, 200};
  for (const Color fill : {Color{40, 120, 200, 255}, Color{40, 120, 200, 150}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " r" << c.radius << " s" << c.stroke
                                      << " fill alpha " << int{fill.a});
      test::TestEngine engine(test::headless_options(640, 1136, 640, 1136));  // 1 px per unit
      RoundRect& box = engine->top_layer().add<RoundRect>(fill, stroke, c.radius, c.stroke);
      box.set_anchor(0, 0);
      box.set_position(10, 10);
      box.set_size(static_cast<float>(c.w), static_cast<float>(c.h));
      engine->set_background(colors::white);
      SDL_Surface* shot = engine->render_to_surface();
      ASSERT_NE(shot, nullptr);
      // The reference: the whole box rasterised at once, blended onto white.
      SDL_Surface* whole = rasterise_round_rect(c.w, c.h, c.radius, fill, stroke, c.stroke);
      ASSERT_NE(whole, nullptr);
      SDL_Surface* ref =
          SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_XRGB8888);
      SDL_FillRect(ref, nullptr, SDL_MapRGB(ref->format, 255, 255, 255));
      SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(whole, nullptr, ref, nullptr);
      int differ = 0;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          differ += !(pixel_at(shot, 10 + x, 10 + y) == pixel_at(ref, x, y));
      EXPECT_EQ(differ, 0);
      SDL_FreeSurface(ref);
      SDL_FreeSurface(whole);
    }
  }
}

TEST(ImageFiles, SizedFromTheHeaderDecodedWhenDrawnAndABadVariantFallsBack) {
  test::TempDir res;
  std::filesystem::create_directories(res.path() / "img");
  // A plain red 10x6 picture, and a 2x variant whose header is sound but whose pixels are cut.
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(red, (res.path() / "img/red.png").string().c_str()), 0);
  SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 20, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(big, nullptr, SDL_MapRGBA(big->format, 0, 0, 255, 255));
  const auto big_path = res.path() / "img/red@2x.png";
  ASSERT_EQ(IMG_SavePNG(big, big_path.string().c_str()), 0);
  SDL_FreeSurface(red);
  SDL_FreeSurface(big);
  std::filesystem::resize_file(big_path, 40);  // signature and IHDR survive, the data do not

  platform::EngineOptions o = test::headless_options();  // 2 pixels per unit: the 2x variant
  o.resources = res.path();
  LogCapture log;
  test::TestEngine engine(o);
  EXPECT_EQ(engine->image_size("img/red.png"), (Vec2{10, 6}));
  EXPECT_FALSE(log.contains("cannot be read"));  // not decoded yet
  Image& img = engine->top_layer().add<Image>("img/red.png");
  img.set_anchor(0, 0);
  img.set_position(0, 0);
  SDL_Surface* shot = engine->render_to_surface();
  EXPECT_TRUE(log.contains("cannot be read"));
  EXPECT_EQ(pixel_at(shot, 5, 5), (Color{255, 0, 0, 255}));  // the plain file, scaled up
  // Decoding ahead walks the resource images once, each variant set as one name, and passes
  // over one already drawn.
  EXPECT_EQ(engine->images().resource_images(), std::vector<std::string>{"img/red.png"});
  const size_t decoded = engine->images().decodes();
  EXPECT_FALSE(engine->preload_image());
  EXPECT_EQ(engine->images().decodes(), decoded);
}

// Decoded pictures are bounded in pixels too: past the budget, those least recently drawn go
// and are decoded again when next drawn; decoding ahead stops once the budget is full.
TEST(ImageFiles, DecodedPicturesStayWithinTheirBudgetAndADroppedOneIsDecodedAgain) {
  test::TempDir res;
  std::filesystem::create_directories(res.path() / "img");
  constexpr int kPictures = 24;  // 24 x 160 KB, well past the budget
  for (int i = 0; i < kPictures; ++i) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, static_cast<Uint8>(10 * i), 0, 0, 255));
    const auto file = res.path() / ("img/p" + std::to_string(i) + ".png");
    ASSERT_EQ(IMG_SavePNG(pic, file.string().c_str()), 0);
    SDL_FreeSurface(pic);
  }
  platform::EngineOptions o = test::headless_options();
  o.resources = res.path();
  test::TestEngine engine(o);
  Image& img = engine->top_layer().add<Image>("img/p0.png");
  img.set_anchor(0, 0);
  img.set_position(0, 0);
  for (int i = 0; i < kPictures; ++i) {
    img.set_image("img/p" + std::to_string(i) + ".png");
    engine->render();
    EXPECT_LE(engine->images().texture_bytes(), ImageCache::kBudgetBytes) << i;
  }
  img.set_image("img/p0.png");  // long since dropped
  SDL_Surface* shot = engine->render_to_surface();
  EXPECT_EQ(pixel_at(shot, 5, 5), (Color{0, 0, 0, 255}));
  img.set_image("img/p3.png");
  shot = engine->render_to_surface();
  EXPECT_EQ(pixel_at(shot, 5, 5), (Color{30, 0, 0, 255}));

  // Decoding ahead never goes past the budget (the next frame would drop what it decoded), and
  // takes the pictures named first before the others.
  engine->images().clear();
  engine->preload_first({"img/p23.png", "img/p22.png"});
  ASSERT_TRUE(engine->preload_image());
  img.set_image("img/p23.png");
  const size_t decoded = engine->images().decodes();
  engine->render();
  EXPECT_EQ(engine->images().decodes(), decoded) << "the picture named first was not decoded ahead";
  int preloaded = 1;
  while (engine->preload_image()) ++preloaded;
  EXPECT_LT(preloaded, kPictures);
  EXPECT_LE(engine->images().texture_bytes(), ImageCache::kBudgetBytes);
}

// A 20 x 20 picture saved as "img/pic@2x.png" under `root`: each rectangle filled in turn,
// the first usually the whole picture.
void save_picture(const std::filesystem::path& root,
                  std::initializer_list<std::pair<SDL_Rect, Color>> fills) {
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(pic, nullptr);
  for (const auto& [rect, c] : fills)
    SDL_FillRect(pic, &rect, SDL_MapRGBA(pic->format, c.r, c.g, c.b, c.a));
  std::filesystem::create_directories(root / "img");
  ASSERT_EQ(IMG_SavePNG(pic, (root / "img/pic@2x.png").string().c_str()), 0);
  SDL_FreeSurface(pic);
}

// An engine at 2 pixels a unit over the resources under `res`.
platform::EngineOptions options_over(const test::TempDir& res) {
  platform::EngineOptions o = test::headless_options();
  o.resources = res.path();
  return o;
}

// A picture drawn at another size than its own is scaled once (and dimmed once, at a steady
// opacity) and copied 1:1 from then on, with the pixels a scaled, modulated copy of each frame
// gives, also where the clip cuts it.
TEST(ImageFiles, APictureDrawnAtAnotherSizeIsScaledOnceWithTheSamePixels) {
  test::TempDir res;
  // Left half red, right half blue: scaling blends a column where they meet.
  save_picture(res.path(),
               {{{0, 0, 20, 20}, {255, 0, 0, 255}}, {{10, 0, 10, 20}, {0, 0, 255, 255}}});
  test::TestEngine engine(options_over(res));
  // 10 x 10 units is 20 x 20 pixels, its own size; 7.3 units is 15 pixels: scaled.
  Image& own = engine->top_layer().add<Image>("img/pic.png");
  own.set_anchor(0, 0);
  own.set_position(0, 0);
  Image& small = engine->top_layer().add<Image>("img/pic.png", 7.3f, 7.3f);
  small.set_anchor(0, 0);
  small.set_position(20, 0);
  small.alpha = 0.5f;

  // The first frame scales it by the copy; the second makes its copy at that size and half
  // opacity (a fade, whose opacity moves every frame, never asks for the same one twice).
  engine->render_to_surface();
  EXPECT_EQ(engine->images().scaled_copies_made(), 0u);
  EXPECT_EQ(engine->painter()->scaled_copies(), 1u);
  engine->render_to_surface();
  EXPECT_EQ(engine->images().scaled_copies_made(), 1u);
  SDL_Surface* shot = nullptr;
  for (int i = 0; i < 3; ++i) shot = engine->render_to_surface();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(engine->images().scaled_copies_made(), 1u);
  EXPECT_EQ(engine->painter()->scaled_copies(), 1u);
  EXPECT_EQ(pixel_at(shot, 5, 5), (Color{255, 0, 0, 255}));
  const Color bg = pixel_at(shot, 100, 100);

  // What the renderer makes of the same picture scaled and blended in one copy.
  SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, shot->w, shot->h, 32, shot->format->format);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(expected);
  ASSERT_NE(r, nullptr);
  SDL_Surface* file = IMG_Load((res.path() / "img/pic@2x.png").string().c_str());
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, file);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(tex, 128);
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r);
  const SDL_Rect dst{40, 0, 15, 15};
  SDL_RenderCopy(r, tex, nullptr, &dst);
  SDL_RenderFlush(r);
  for (int y = 0; y < 15; ++y)
    for (int x = 40; x < 55; ++x) {
      const Color a = pixel_at(shot, x, y), b = pixel_at(expected, x, y);
      ASSERT_TRUE(std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2)
          << x << "," << y;
    }
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(file);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(expected);

  // Over the bottom edge (1136 pixels): the same copy, cut, with the pixels it had uncut.
  std::vector<Color> uncut;
  for (int y = 0; y < 14; ++y)
    for (int x = 40; x < 55; ++x) uncut.push_back(pixel_at(shot, x, y));
  small.set_position(20, 561);
  shot = engine->render_to_surface();
  EXPECT_EQ(engine->images().scaled_copies_made(), 1u);
  EXPECT_EQ(engine->painter()->scaled_copies(), 1u);
  std::vector<Color> cut;
  for (int y = 1122; y < 1136; ++y)
    for (int x = 40; x < 55; ++x) cut.push_back(pixel_at(shot, x, y));
  EXPECT_EQ(cut, uncut);
}

// A fading picture at its own size (the lucky pill's pulse) is blended as its opaque band,
// copied once without an alpha channel, and its sides: the same pixels as the whole picture
// blended at that opacity, within the renderer's rounding.
TEST(ImageFiles, AFadingPictureBlendsItsOpaqueBandFromACopyWithoutAlpha) {
  test::TempDir res;
  // Half-transparent red sides of 2 columns, an opaque blue band, a green column at 10.
  save_picture(res.path(), {{{0, 0, 20, 20}, {255, 0, 0, 128}},
                            {{2, 0, 16, 20}, {0, 0, 255, 255}},
                            {{10, 0, 1, 20}, {0, 255, 0, 255}}});
  test::TestEngine engine(options_over(res));
  Image& img = engine->top_layer().add<Image>("img/pic.png");
  img.set_anchor(0, 0);
  engine->render_to_surface();
  EXPECT_EQ(engine->images().scaled_copies_made(), 0u);  // at full opacity: the picture itself

  const auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  };
  for (float alpha : {0.5f, 0.3f, 0.8f}) {
    img.alpha = alpha;
    engine->invalidate();
    SDL_Surface* shot = engine->render_to_surface();
    const int a = static_cast<int>(std::lround(alpha * 255));
    // A colour channel of 0 at `coverage` (0-255) and the fade's opacity, over white.
    const auto over_white = [a](int coverage) {
      return static_cast<uint8_t>(255 - 255 * coverage * a / 255 / 255);
    };
    const Color blue{over_white(255), over_white(255), 255, 255};
    const Color green{over_white(255), 255, over_white(255), 255};
    const Color red{255, over_white(128), over_white(128), 255};
    EXPECT_TRUE(near(pixel_at(shot, 5, 5), blue)) << alpha;
    EXPECT_TRUE(near(pixel_at(shot, 10, 5), green)) << alpha;
    EXPECT_TRUE(near(pixel_at(shot, 1, 5), red)) << alpha;
    EXPECT_TRUE(near(pixel_at(shot, 18, 5), red)) << alpha;
    EXPECT_EQ(pixel_at(shot, 21, 5), (Color{255, 255, 255, 255})) << alpha;
  }
  EXPECT_EQ(engine->images().scaled_copies_made(), 1u);  // the band, once
}

// A picture whose drawn box rounds to within a pixel of its own size is copied at its own
// size from the box's rounded corner, wherever it stands: not a pixel short at one place and
// resampled, whole at another.
TEST(ImageFiles, APictureWithinAPixelOfItsOwnSizeKeepsItsSize) {
  test::TempDir res;
  // White, its last column and row black.
  save_picture(res.path(),
               {{{0, 0, 20, 20}, {0, 0, 0, 255}}, {{0, 0, 19, 19}, {255, 255, 255, 255}}});
  test::TestEngine engine(options_over(res));
  const Color black{0, 0, 0, 255}, white{255, 255, 255, 255};
  struct Case {
    float x, y, size;  // units
    int left, top;     // the rounded corner, pixels
  };
  // 9.8 units is 19.6 pixels: its edges round to 19 or 20 pixels apart by where it stands;
  // 10.4 units (20.8 pixels) to 21.
  const Case cases[] = {
      {0.3f, 0.3f, 9.8f, 1, 1}, {30.f, 0.f, 9.8f, 60, 0}, {60.2f, 0.2f, 10.4f, 120, 0}};
  for (const Case& c : cases) {
    Image& img = engine->top_layer().add<Image>("img/pic.png", c.size, c.size);
    img.set_anchor(0, 0);
    img.set_position(c.x, c.y);
  }
  SDL_Surface* shot = engine->render_to_surface();
  for (const Case& c : cases) {
    EXPECT_EQ(pixel_at(shot, c.left, c.top), white) << c.x;
    EXPECT_EQ(pixel_at(shot, c.left + 18, c.top + 18), white) << c.x;
    EXPECT_EQ(pixel_at(shot, c.left + 19, c.top + 19), black) << c.x;
    EXPECT_NE(pixel_at(shot, c.left + 20, c.top + 10), black) << c.x;
  }
  EXPECT_EQ(engine->images().scaled_copies_made(), 0u);
  EXPECT_EQ(engine->painter()->scaled_copies(), 0u);
}

}  // namespace
}  // namespace lumora::platform
