// The README's table of names for `tap-name` stays true: every name or pattern it lists for a
// screen is the name of an object in a dump of that screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/every_screen/every_screen_run.h"

namespace lumora::e2e {
namespace {

struct ReadmeRow {
  std::string screen;
  std::vector<std::string> names;  // as written, placeholders such as <code> included
};

// The rows of the table that follows the line "| screen | names |".
std::vector<ReadmeRow> readme_names() {
  std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/README.md");
  std::vector<ReadmeRow> rows;
  bool in_table = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "| screen | names |") {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    if (line.empty() || line[0] != '|') break;
    if (line.rfind("|---", 0) == 0) continue;
    const std::size_t bar = line.find('|', 1);
    ReadmeRow row;
    row.screen = line.substr(1, bar - 1);
    row.screen.erase(0, row.screen.find_first_not_of(' '));
    row.screen.erase(row.screen.find_last_not_of(' ') + 1);
    const std::string cell = line.substr(bar + 1);
    for (std::size_t open = cell.find('`'); open != std::string::npos;) {
      const std::size_t close = cell.find('`', open + 1);
      if (close == std::string::npos) break;
      const std::string name = cell.substr(open + 1, close - open - 1);
      // A command (`tap-text 核對`) or a shorthand (`..._total`) is no name.
      if (name.find(' ') == std::string::npos && name.find("...") == std::string::npos)
        row.names.push_back(name);
      open = cell.find('`', close + 1);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Whether `name` is what `pattern` (`row_<code>_<i>`) stands for: each placeholder is a whole
// number, everything else is itself.
bool matches(const std::string& name, const std::string& pattern) {
  std::size_t n = 0;
  for (std::size_t p = 0; p < pattern.size();) {
    if (pattern[p] == '<') {
      const std::size_t end = pattern.find('>', p);
      if (end == std::string::npos) return false;
      const std::size_t digits = n;
      while (n < name.size() && std::isdigit(static_cast<unsigned char>(name[n]))) ++n;
      if (n == digits) return false;
      p = end + 1;
    } else {
      if (n >= name.size() || name[n] != pattern[p]) return false;
      ++n, ++p;
    }
  }
  return n == name.size();
}

TEST(ReadmeNames, EveryListedNameIsOnItsScreen) {
  const std::vector<ReadmeRow> rows = readme_names();
  ASSERT_GE(rows.size(), 10u) << "the README's table of names was not found";

  AppRun app;
  std::ofstream(app.documents() / "user_fav.json") << kOneFavourite;
  ASSERT_EQ(app.run(kEveryScreen), 0) << app.log();
  // Where each screen of the table is seen.
  const std::map<std::string, std::vector<std::string>> dumps = {
      {"launch", {"launch.json"}},
      {"latest results", {"home.json"}},
      {"prize table", {"prize.json"}},
      {"draw history", {"history.json"}},
      {"number checking", {"checking.json"}},
      {"check results", {"check.json"}},
      {"result analysis", {"analysis.json"}},
      {"favourites", {"favourites.json"}},
      {"favourite check", {"fav_check.json"}},
      {"hot and cold", {"hot.json"}},
      {"dialogs", {"alert.json", "exit.json"}},
  };
  for (const ReadmeRow& row : rows) {
    SCOPED_TRACE(row.screen);
    const auto where = dumps.find(row.screen);
    ASSERT_NE(where, dumps.end()) << "the test does not know how to reach this screen";
    EXPECT_FALSE(row.names.empty());
    std::set<std::string> shown;
    for (const std::string& file : where->second) {
      const json dump = app.dump(file);
      for (const json& o : dump["objects"]) {
        if (o.contains("name")) shown.insert(o["name"].get<std::string>());
      }
    }
    for (const std::string& name : row.names) {
      const bool found = std::any_of(shown.begin(), shown.end(),
                                     [&](const std::string& s) { return matches(s, name); });
      EXPECT_TRUE(found) << name << " is named in the README but not on its screen";
    }
  }
}

}  // namespace
}  // namespace lumora::e2e
