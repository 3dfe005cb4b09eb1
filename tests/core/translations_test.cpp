/*
 * Compares lookup_text with a table of id, language and expected text, character for character, so
 * spaces and the width of a colon count. A second test joins a label to a draw number. The last
 * requires a failed lookup to give an empty text and to be logged.
 */
#include "core/translations.h"

#include <gtest/gtest.h>

#include <string>

#include "log/log.h"

namespace lumora {
namespace {

// The fields are views and own nothing, so a case may only refer to text that outlives it, as the
// string literals in the table do.
struct TextCase {
  std::string_view id, lang, text;
};

TEST(Translations, LooksUpTextsExactly) {
  const TextCase cases[] = {
      {"Draw Number:", "zh-Hant", "期 別:"},  // ASCII space and colon
      {"Draw Number:", "zh-Hans", "期 別:"},  // same characters as zh-Hant
      {"Draw Number:", "en", "Draw Number:"},
      {"Draw Date:", "zh-Hans", "開獎日期:"},
      {"Result Analysis", "en", "Analysis"},
      {"Drawn Number Checking", "zh-Hans", "核对"},
      {"My Favorite Number Saved!", "zh-Hant", "心水組合已經保存！"},
      {"My Favorite Number Not Saved!", "zh-Hant", "心水組合未能保存！"},
      {"My Favorite Number Not Saved!", "zh-Hans", "心水组合未能保存！"},
      {"My Favorite Number Not Saved!", "en", "My Favorite Number Not Saved!"},
      {"My Favorite Number Not Deleted!", "zh-Hant", "心水組合未能刪除！"},
      {"My Favorite Number Not Deleted!", "zh-Hans", "心水组合未能删除！"},
      {"Even Number", "zh-Hant", "單／雙"},
      {"timenumbers", "zh-Hant", "號碼攪出次數 : 黃色字"},  // ASCII colon between spaces
      {"timenumbers", "zh-Hans", "号码搅出次数 ：黄色字"},  // full-width colon after a space
      {"timenumbers", "en", "Numbers of Times : Yellow Text"},
      {"exit", "zh-Hant", "退出應用程序"},
      {"really", "zh-Hant", "真的要退出"},
      {"hotcold", "zh-Hant", "熱門號碼"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(lookup_text(c.id, c.lang), c.text) << c.id << " / " << c.lang;
  }
}

TEST(Translations, DrawNumberCaptionIsLabelThenNumber) {
  // The label ends with its colon, so the number follows with no separator added.
  EXPECT_EQ(std::string(lookup_text("Draw Number:", kLang)) + "115000017", "期 別:115000017");
}

TEST(Translations, UnknownPairGivesNothingNotTheId) {
  // The capture starts before the lookups, so both misses are counted.
  LogCapture log;
  EXPECT_EQ(lookup_text("Result", "fr"), "");
  EXPECT_EQ(lookup_text("No Such Id", "en"), "");
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace lumora
