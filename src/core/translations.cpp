#include "core/translations.h"

#include <array>
#include <string>

#include "log/log.h"

namespace lumora {
namespace {

struct Entry {
  std::string_view id, en, zh_hant, zh_hans;
};

// Copied byte for byte: "期 別:" has an ASCII space and colon; "timenumbers" has an ASCII colon
// between spaces in zh-Hant and a full-width colon after a space in zh-Hans.
constexpr std::array<Entry, 19> kTexts = {{
    {"Last Draw", "Last Draw", "最新派彩", "最新派彩"},
    {"Result", "Result", "過往派彩", "过往派彩"},
    {"Drawn Number Checking", "Checking", "核對", "核对"},
    {"Result Analysis", "Analysis", "結果分析", "结果分析"},
    {"My Favourite Number", "My Favourite", "心水組合", "心水组合"},
    {"hotcold", "Hot/Cold", "熱門號碼", "热门号码"},
    {"Draw Number:", "Draw Number:", "期 別:", "期 別:"},
    {"Draw Date:", "Draw Date:", "開獎日期:", "開獎日期:"},
    {"Prize", "Prize", "獎項", "奖项"},
    {"Unit Prize", "Unit Prize", "每注獎金", "每注奖金"},
    {"Winning Unit", "Winning Unit", "中獎注數", "中奖注数"},
    {"My Favorite Number Saved!", "My Favorite Number Saved!", "心水組合已經保存！",
     "心水组合已经保存！"},
    // Shown instead when the save could not be written, so no set is reported kept that the
    // next start would not find.
    {"My Favorite Number Not Saved!", "My Favorite Number Not Saved!", "心水組合未能保存！",
     "心水组合未能保存！"},
    {"My Favorite Number Not Deleted!", "My Favorite Number Not Deleted!", "心水組合未能刪除！",
     "心水组合未能删除！"},
    {"Even Number", "Even/Odd", "單／雙", "单／双"},
    {"Total", "Total", "總和", "总和"},
    {"timenumbers", "Numbers of Times : Yellow Text", "號碼攪出次數 : 黃色字",
     "号码搅出次数 ：黄色字"},
    {"exit", "Exit the Application", "退出應用程序", "退出应用程序"},
    {"really", "Really Want to Exit?", "真的要退出", "真的要退出"},
}};

}  // namespace

std::string_view lookup_text(std::string_view id, std::string_view lang) {
  for (const Entry& e : kTexts) {
    if (e.id != id) continue;
    if (lang == "en") return e.en;
    if (lang == "zh-Hant") return e.zh_hant;
    if (lang == "zh-Hans") return e.zh_hans;
    break;
  }
  log_warning("No text for id \"" + std::string(id) + "\" in language \"" + std::string(lang) +
              "\"");
  return {};
}

}  // namespace lumora
