#include <SDL_ttf.h>
#include <gtest/gtest.h>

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

class Fonts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* file : {"fonts/lumora-regular.otf", "fonts/lumora-bold.otf"}) {
      TTF_Font* font = TTF_OpenFont((resource_dir() / file).c_str(), 16);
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

TEST_F(Fonts, ShipWithTheirLicence) {
  EXPECT_TRUE(std::filesystem::is_regular_file(resource_dir() / "fonts/LICENSE"));
  const auto licence = read_whole_file(resource_dir() / "fonts/LICENSE");
  ASSERT_TRUE(licence.has_value());
  EXPECT_NE(licence->find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

TEST_F(Fonts, CoverEveryTextTheAppShows) {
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
TEST_F(Fonts, CoverEveryCharacterOfTheSeedData) {
  for (std::string_view file : kSeedOrder) {
    const auto text = read_whole_file(resource_dir() / std::string(file));
    ASSERT_TRUE(text.has_value()) << file;
    expect_covered(*text, std::string(file));
  }
}

TEST_F(Fonts, RegularAndBoldAreTwoWeightsOfOneFamily) {
  ASSERT_EQ(fonts_.size(), 2U);
  EXPECT_STREQ(TTF_FontFaceFamilyName(fonts_[0]), TTF_FontFaceFamilyName(fonts_[1]));
  EXPECT_STRNE(TTF_FontFaceStyleName(fonts_[0]), TTF_FontFaceStyleName(fonts_[1]));
}

}  // namespace
}  // namespace lumora::test
