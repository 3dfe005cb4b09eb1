/*
 * Checks which balls of a drawn result light up for a player's picks, and how the row of balls
 * looks for each game. Picks stands in for the selection made on the checking screen, draw builds
 * the result, and game_view supplies the per-game view that the shared check_rules functions work
 * from. Matching compares numbers by value, so "07" meets pick 7, while the balls repeat the
 * stored text. Games without a view have nothing to check here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/check_biglotto_draw/check_biglotto_draw_rules.h"
#include "screens/scr_checking_draw/scr_checking_draw_rules.h"

namespace lumora::screens::check_results {
namespace {

// Both zones are filled with balls before any is picked, since the loops index into them. Ball ids
// start at 1, so id 7 sits at index 6, and at() throws on an id outside the zone. The enabled flag
// is set directly, which lets a test pick a number the game would not show.
struct Picks {
  std::vector<NumberBall> main, second;
  Picks(const std::vector<int>& m, const std::vector<int>& s) {
    checking::fill_zones({main, second});
    for (int id : m) main.at(static_cast<std::size_t>(id - 1)).enabled = true;
    for (int id : s) second.at(static_cast<std::size_t>(id - 1)).enabled = true;
  }
};

// A draw with no1.. set from `nos`; "-" leaves a field out.
DrawRecord draw(const std::vector<std::string>& nos) {
  DrawRecord r;
  r.set_draw_no("115000001");
  for (std::size_t i = 0; i < nos.size(); ++i) {
    if (nos[i] != "-") r.set_no(static_cast<int>(i) + 1, nos[i]);
  }
  return r;
}

// '1' for each of no1..no7 that is lit.
std::string lit(int game, const DrawRecord& r, const Picks& p) {
  // The view pointer is dereferenced without a check, so this is for games 1 to 3, which have one.
  // The result has seven digits even for 今彩539, whose last two stay '0'.
  std::string s;
  for (bool on : check_rules::matches(*game_view(game), r, p.main, p.second)) s += on ? '1' : '0';
  return s;
}

// For 威力彩 no7 is compared with the second zone alone: with no7 at 3, main picks 3 and 1 light just
// the first ball, whose number is 1, while a second-zone 3 lights the seventh. 大樂透 compares no7
// with the main picks instead.
TEST(CheckResultsRules, PicksLightTheDrawnNumbersTheirGameCompares) {
  struct Case {
    const char* what;
    int game;
    std::vector<std::string> nos;
    std::vector<int> main, second;
    std::string expected;
  };
  // In the range case 40 and 45 are both drawn and picked, yet 今彩539 stops at 39, so only the
  // first ball lights.
  const std::vector<Case> cases = {
      {"大樂透 special number picked", 2, {"01", "12", "23", "34", "45", "46", "07"},
       {7, 12, 40, 41, 42, 43}, {}, "0100001"},
      {"大樂透 eight picks cover the draw", 2, {"1", "2", "3", "4", "5", "6", "9"},
       {1, 2, 3, 4, 5, 6, 9, 49}, {}, "1111111"},
      {"leading zero matches", 2, {"07", "08", "09", "10", "11", "12", "13"},
       {7, 9}, {}, "1010000"},
      {"威力彩 main 3 never lights the second zone 3", 1, {"1", "2", "4", "5", "6", "7", "3"},
       {3, 1, 10, 11, 12, 13}, {5}, "1000000"},
      {"威力彩 second-zone 3 lights it", 1, {"1", "2", "4", "5", "6", "7", "03"},
       {3, 10, 11, 12, 13, 14}, {3}, "0000001"},
      {"威力彩 second-zone pick against a first-zone number", 1,
       {"3", "2", "4", "5", "6", "7", "8"}, {}, {3}, "0000000"},
      {"今彩539 only no1..no5", 3, {"1", "2", "3", "4", "5", "6", "7"}, {1, 5, 6, 7, 30}, {},
       "1000100"},
      {"picks beyond the game's range take no part", 3, {"39", "40", "41", "42", "45"},
       {39, 40, 45}, {}, "1000000"},
      {"missing and non-numeric fields match nothing", 2, {"-", "", "x7", "+7", "7.0", " 7", "7"},
       {7}, {}, "0000001"},
      {"nothing picked", 1, {"1", "2", "3", "4", "5", "6", "7"}, {}, {}, "0000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lit(c.game, draw(c.nos), Picks(c.main, c.second)), c.expected);
  }
}

// Pick 7 is set in both zones so that no7, stored as "07", lights in 威力彩 through the second zone
// and in 大樂透 through the main one. 今彩539 returns five balls, not seven.
TEST(CheckResultsRules, RowShowsEachGamesBallsWithTheTextsAsStored) {
  const DrawRecord r = draw({"01", "2", "13", "24", "35", "36", "07"});
  const Picks p({1, 7}, {7});
  struct Case {
    int game;
    std::string images;  // g green, o orange, r red
    std::vector<std::string> texts;
    std::string matched;
  };
  const std::vector<Case> cases = {
      {1, "ggggggr", {"01", "2", "13", "24", "35", "36", "07"}, "1000001"},
      {2, "oooooor", {"01", "2", "13", "24", "35", "36", "07"}, "1000001"},
      {3, "ooooo", {"01", "2", "13", "24", "35"}, "10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    std::string images, matched;
    std::vector<std::string> texts;
    for (const Ball& b : check_rules::row_balls(*game_view(c.game), r, p.main, p.second)) {
      // An unexpected image becomes '?', which no expected string contains, so it fails the
      // comparison visibly.
      images += b.image == "images/green.png" ? 'g' : b.image == "images/orange.png" ? 'o'
                : b.image == "images/red.png"  ? 'r' : '?';
      texts.emplace_back(b.text);
      matched += b.lit ? '1' : '0';
    }
    EXPECT_EQ(images, c.images);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(matched, c.matched);
  }
}

// A null view is how a game is marked as not checkable here; 6 is among those, although the
// favourite overlay has its own view for it.
TEST(CheckResultsRules, OnlyTheCheckingGamesHaveAView) {
  for (int code : {1, 2, 3}) EXPECT_NE(game_view(code), nullptr) << code;
  for (int code : {0, 4, 5, 6, 7}) EXPECT_EQ(game_view(code), nullptr) << code;
}

}  // namespace
}  // namespace lumora::screens::check_results
