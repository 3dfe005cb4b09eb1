#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_manifest.h"
#include "core/file_io.h"
#include "core/games.h"
#include "core/translations.h"

namespace lumora::test {
namespace {

// Every text id the app looks up.
const char* const kTextIds[] = {"Last Draw",
                                "Result",
                                "Drawn Number Checking",
                                "Result Analysis",
                                "My Favourite Number",
                                "hotcold",
                                "Draw Number:",
                                "Draw Date:",
                                "Prize",
                                "Unit Prize",
                                "Winning Unit",
                                "My Favorite Number Saved!",
                                "Even Number",
                                "Total",
                                "timenumbers",
                                "exit",
                                "really"};

// Texts the screens and dialogs show without the text table.
const char* const kScreenTexts[] = {"Data Updating 彩券資料更新中....!",
                                    "未能核對，請再輸入!",
                                    "第2區 Second Zone",
                                    "Lumora",
                                    "Okay",
                                    "OK",
                                    "Cancel",
                                    "+",
                                    "威力彩/38樂合彩 (一，四開彩）",
                                    "大樂透/49樂合彩 (二，五開彩）",
                                    "今彩539/39樂合彩 (一至六開彩）",
                                    "4星彩/3星彩"};

// The code points of UTF-8 text; a malformed sequence fails the test.
std::vector<Uint32> code_points(std::string_view s) {
  std::vector<Uint32> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      ADD_FAILURE() << "malformed UTF-8 at byte " << i;
      return out;
    }
    Uint32 cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

const char* const kFontFiles[] = {"lumora-regular.otf", "lumora-bold.otf"};

// The fonts the app ships (natively, and in the browser once the first frame is drawn), and
// the browser build's first-load fonts, which must show every text of the first screens alike.
std::filesystem::path font_dir(std::string_view set) {
  return set == "full" ? resource_dir() / "fonts" : std::filesystem::path(LUMORA_FIRST_FONT_DIR);
}

class Fonts : public ::testing::TestWithParam<std::string_view> {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* file : kFontFiles) {
      TTF_Font* font = TTF_OpenFont((font_dir(GetParam()) / file).c_str(), 16);
      ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
      fonts_.push_back(font);
    }
  }
  void TearDown() override {
    for (TTF_Font* font : fonts_) TTF_CloseFont(font);
    TTF_Quit();
  }

  // Every printable character of `text` has a glyph in both fonts.
  void expect_covered(std::string_view text, const std::string& where) {
    for (Uint32 cp : code_points(text)) {
      if (cp < 0x20) continue;  // line breaks of a file
      for (std::size_t f = 0; f < fonts_.size(); ++f) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(fonts_[f], cp))
            << "U+" << std::hex << cp << " of " << where << " missing in font " << f;
      }
    }
  }

  std::vector<TTF_Font*> fonts_;
};

TEST(FontFiles, ShipWithTheirLicence) {
  EXPECT_TRUE(std::filesystem::is_regular_file(resource_dir() / "fonts/LICENSE"));
  const auto licence = read_whole_file(resource_dir() / "fonts/LICENSE");
  ASSERT_TRUE(licence.has_value());
  EXPECT_NE(licence->find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

TEST_P(Fonts, CoverEveryTextTheAppShows) {
  for (const char* id : kTextIds) {
    for (const char* lang : {"en", "zh-Hant", "zh-Hans"}) {
      const std::string_view text = lookup_text(id, lang);
      EXPECT_FALSE(text.empty()) << id << " / " << lang;
      expect_covered(text, std::string(id) + " / " + lang);
    }
  }
  for (const char* text : kScreenTexts) expect_covered(text, text);
  for (const GameInfo& g : kGames) expect_covered(g.name, std::string(g.name));
}

// Prize names and dates of the data files are shown as received.
TEST_P(Fonts, CoverEveryCharacterOfTheSeedData) {
  for (std::string_view file : kSeedOrder) {
    const auto text = read_whole_file(resource_dir() / std::string(file));
    ASSERT_TRUE(text.has_value()) << file;
    expect_covered(*text, std::string(file));
  }
}

TEST_P(Fonts, RegularAndBoldAreTwoWeightsOfOneFamily) {
  ASSERT_EQ(fonts_.size(), 2U);
  EXPECT_STREQ(TTF_FontFaceFamilyName(fonts_[0]), TTF_FontFaceFamilyName(fonts_[1]));
  EXPECT_STRNE(TTF_FontFaceStyleName(fonts_[0]), TTF_FontFaceStyleName(fonts_[1]));
}

INSTANTIATE_TEST_SUITE_P(FullAndFirstLoad, Fonts, ::testing::Values("full", "first_load"));

constexpr SDL_Color kInk{255, 255, 255, 255};
constexpr SDL_Color kPaper{0, 0, 0, 255};

void append_utf8(std::string& out, Uint32 cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The 8-bit coverage rows of a drawn glyph or line, whose surface it frees; empty for none.
std::vector<Uint8> coverage(SDL_Surface* s, int& w, int& h) {
  std::vector<Uint8> out;
  w = h = 0;
  if (!s) return out;
  w = s->w;
  h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return out;
}

// The first-load fonts are the full fonts cut down: every glyph they keep has the same
// outline, hinting and metrics, so a text drawn before the full fonts arrive looks the same
// as after (the page swaps them without moving anything).
TEST(FirstLoadFonts, DrawEveryGlyphTheyHoldAsTheFullFonts) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  for (const char* file : kFontFiles) {
    for (int px : {12, 16, 21, 29, 44}) {  // the app's text sizes at 1x to 4x content scales
      TTF_Font* full = TTF_OpenFont((font_dir("full") / file).c_str(), px);
      TTF_Font* first = TTF_OpenFont((font_dir("first_load") / file).c_str(), px);
      ASSERT_TRUE(full && first) << file << ": " << TTF_GetError();
      for (TTF_Font* f : {full, first}) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      EXPECT_EQ(TTF_FontAscent(first), TTF_FontAscent(full)) << file << " at " << px;
      EXPECT_EQ(TTF_FontDescent(first), TTF_FontDescent(full)) << file << " at " << px;
      EXPECT_EQ(TTF_FontLineSkip(first), TTF_FontLineSkip(full)) << file << " at " << px;
      std::vector<Uint32> held;
      for (Uint32 cp = 0x20; cp < 0x10000; ++cp) {
        if (!TTF_GlyphIsProvided32(first, cp)) continue;
        held.push_back(cp);
        int a[5], b[5];
        ASSERT_EQ(TTF_GlyphMetrics32(first, cp, &a[0], &a[1], &a[2], &a[3], &a[4]), 0);
        ASSERT_EQ(TTF_GlyphMetrics32(full, cp, &b[0], &b[1], &b[2], &b[3], &b[4]), 0);
        EXPECT_TRUE(std::equal(a, a + 5, b)) << "U+" << std::hex << cp << " metrics, " << file;
        int wa = 0, ha = 0, wb = 0, hb = 0;
        const std::vector<Uint8> pa = coverage(TTF_RenderGlyph32_Shaded(first, cp, kInk, kPaper), wa, ha);
        const std::vector<Uint8> pb = coverage(TTF_RenderGlyph32_Shaded(full, cp, kInk, kPaper), wb, hb);
        EXPECT_TRUE(wa == wb && ha == hb && pa == pb)
            << "U+" << std::hex << cp << " drawn differently, " << file << " at " << std::dec << px;
      }
      EXPECT_GT(held.size(), 200u) << file;
      // Whole lines as texts are laid out: the same advances and the same pixels.
      for (size_t at = 0; at < held.size(); at += 32) {
        std::string line;
        for (size_t k = at; k < std::min(at + 32, held.size()); ++k) append_utf8(line, held[k]);
        int wa = 0, ha = 0, wb = 0, hb = 0;
        const std::vector<Uint8> pa = coverage(TTF_RenderUTF8_Shaded(first, line.c_str(), kInk, kPaper), wa, ha);
        const std::vector<Uint8> pb = coverage(TTF_RenderUTF8_Shaded(full, line.c_str(), kInk, kPaper), wb, hb);
        EXPECT_TRUE(wa == wb && ha == hb && pa == pb) << "\"" << line << "\" drawn differently, "
                                                      << file << " at " << px;
      }
      TTF_CloseFont(full);
      TTF_CloseFont(first);
    }
  }
  TTF_Quit();
}

}  // namespace
}  // namespace lumora::test
