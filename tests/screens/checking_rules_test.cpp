/*
 * Exercises the number picker behind the checking screen: showing a game's balls, toggling them,
 * judging whether a selection is complete, drawing a lucky pick and saving the result as a
 * favourite. The selection lives in the balls of MyApp, and the picker state holds the current
 * game and whether saving is allowed. Picker sets both up in the order the rules need: fill the
 * zones, enter, then choose a game, which clears earlier picks, and only then pick. Randomness is
 * passed in as a function, so tests can script it or use a fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/random.h"
#include "screens/scr_checking_draw/scr_checking_draw_rules.h"

namespace lumora::screens::checking {
namespace {

struct Picker {
  MyApp app;
  PickerState state;
  // Filling comes first because enter shows the first game's balls and needs them to exist.
  // Afterwards the picker stands on game 1 with nothing selected.
  Picker() {
    fill_zones(zones_of(app));
    enter(state, zones_of(app));
  }
  Zones zones() { return zones_of(app); }
  // The state and the balls are changed together; setting the game alone would leave the previous
  // game's balls on show.
  void choose(int game) {
    state.game = game;
    show_game(zones(), game);
  }
  // Picks go through toggle, so the game must be chosen first: a hidden ball refuses and fails the
  // assertion. Naming an id twice would switch it off again. A failed assertion leaves this helper
  // but not the test that called it.
  void pick(const std::vector<int>& main, const std::vector<int>& second = {}) {
    for (int id : main) ASSERT_TRUE(toggle(app.lucky_no.at(static_cast<std::size_t>(id - 1))));
    for (int id : second) ASSERT_TRUE(toggle(app.lucky_no2.at(static_cast<std::size_t>(id - 1))));
  }
};

// Both ends are included, so ids(44, 49) is six numbers.
std::vector<int> ids(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

std::vector<int> shown_ids(const std::vector<NumberBall>& balls) {
  std::vector<int> v;
  for (const NumberBall& b : balls) {
    if (b.shown) v.push_back(b.id);
  }
  return v;
}

// The numbers of a saved set, "" for a field holding text.
std::vector<std::string> stored(const FavouriteRecord& r) {
  std::vector<std::string> v;
  for (int k = 1; k <= 8; ++k) {
    // The quotes keep text apart from numbers: an empty text field reads as two quote marks, the
    // number 5 as a bare 5.
    v.push_back(r.no_field(k).is_number() ? r.no_field(k).text : "\"" + r.no_field(k).text + "\"");
  }
  return v;
}

// Picks are made in both zones before the game is chosen, so the test also proves that choosing
// clears them, even when the game chosen is the one already showing.
TEST(CheckingRules, EachGameShowsItsBallsUnselected) {
  struct Case {
    int game;
    int main_shown;
    bool second_shown;
  };
  for (const Case& c : {Case{1, 38, true}, Case{2, 49, false}, Case{3, 39, false}}) {
    SCOPED_TRACE(c.game);
    Picker p;
    p.pick({1, 2, 30}, {4});
    p.choose(c.game);
    EXPECT_EQ(shown_ids(p.app.lucky_no), ids(1, c.main_shown));
    EXPECT_EQ(shown_ids(p.app.lucky_no2), c.second_shown ? ids(1, 8) : std::vector<int>{});
    for (const auto* zone : {&p.app.lucky_no, &p.app.lucky_no2}) {
      for (const NumberBall& b : *zone) {
        EXPECT_FALSE(b.enabled);
        EXPECT_FLOAT_EQ(b.opacity, 0.3f);
      }
    }
  }
}

TEST(CheckingRules, ToggleFlipsAShownBallAndIgnoresAHiddenOne) {
  Picker p;  // 威力彩: balls 39..49 hidden
  NumberBall& five = p.app.lucky_no[4];
  ASSERT_TRUE(toggle(five));
  EXPECT_TRUE(five.enabled);
  EXPECT_FLOAT_EQ(five.opacity, 1.0f);
  ASSERT_TRUE(toggle(five));
  EXPECT_FALSE(five.enabled);
  EXPECT_FLOAT_EQ(five.opacity, 0.3f);

  // Index 39 is ball 40, which 威力彩 hides because its main zone ends at 38. The refusal must leave
  // the ball unselected, not merely return false.
  NumberBall& forty = p.app.lucky_no[39];
  EXPECT_FALSE(toggle(forty));
  EXPECT_FALSE(forty.enabled);
  p.choose(2);
  NumberBall& second = p.app.lucky_no2[0];
  EXPECT_FALSE(toggle(second));
  EXPECT_FALSE(second.enabled);
}

// 威力彩 needs exactly six main numbers and one from the second zone, 今彩539 exactly five. 大樂透 needs
// at least six and has no upper limit short of all 49.
TEST(CheckingRules, ValidSetPerGame) {
  struct Case {
    const char* what;
    int game;
    std::vector<int> main, second;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"威力彩 6 + 1", 1, {1, 2, 3, 4, 5, 38}, {8}, true},
      {"威力彩 no second zone", 1, {1, 2, 3, 4, 5, 6}, {}, false},
      {"威力彩 two second zone", 1, {1, 2, 3, 4, 5, 6}, {1, 2}, false},
      {"威力彩 five main", 1, {1, 2, 3, 4, 5}, {1}, false},
      {"威力彩 seven main", 1, ids(1, 7), {1}, false},
      {"大樂透 5", 2, ids(45, 49), {}, false},
      {"大樂透 6", 2, ids(44, 49), {}, true},
      {"大樂透 7", 2, ids(1, 7), {}, true},
      {"大樂透 9", 2, ids(41, 49), {}, true},
      {"大樂透 all", 2, ids(1, 49), {}, true},
      {"今彩539 4", 3, {1, 2, 3, 39}, {}, false},
      {"今彩539 5", 3, {1, 2, 3, 4, 39}, {}, true},
      {"今彩539 6", 3, ids(1, 6), {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picker p;
    p.choose(c.game);
    p.pick(c.main, c.second);
    EXPECT_EQ(is_valid_set(p.zones(), c.game), c.valid);
  }
  Picker p;
  EXPECT_FALSE(is_valid_set(p.zones(), 4));  // not a checking game
}

// The shuffle walks i from the last position down to 2 and asks for a partner j between 1 and i,
// so five entries take four draws. Position 1 needs none, having nothing left to swap with.
TEST(CheckingRules, ShuffleSwapsFromTheTopDown) {
  std::vector<std::pair<int, int>> asked;
  const auto last = [&](int lo, int hi) { asked.emplace_back(lo, hi); return hi; };
  EXPECT_EQ(shuffled(5, last), ids(1, 5));  // j = i leaves every entry in place
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 5}, {1, 4}, {1, 3}, {1, 2}}));

  // Traced for five: swapping position 5 with 1 gives 5 2 3 4 1, then 4 gives 4 2 3 5 1, then 3
  // gives 3 2 4 5 1, then 2 gives 2 3 4 5 1.
  const auto first = [](int lo, int) { return lo; };  // each i swaps with position 1
  EXPECT_EQ(shuffled(5, first), (std::vector<int>{2, 3, 4, 5, 1}));
  // An answer above the requested range must not reach outside the list; here the order simply
  // stays as it was.
  const auto broken = [](int, int hi) { return hi + 7; };
  EXPECT_EQ(shuffled(4, broken), ids(1, 4));
}

// The same picker goes through the three games in turn, so leftovers from one game would spoil the
// next. Fixed seeds make each run repeatable.
TEST(CheckingRules, LuckyPickIsAValidSetOfTheCurrentGameOnly) {
  for (uint64_t seed : {1u, 2u, 99u, 20261222u}) {
    SCOPED_TRACE(seed);
    platform::Random rng(seed);
    const UniformInt uniform = [&](int lo, int hi) { return rng.uniform_int(lo, hi); };
    Picker p;
    lucky_pick(p.zones(), 1, uniform);
    EXPECT_TRUE(is_valid_set(p.zones(), 1));

    p.choose(2);
    lucky_pick(p.zones(), 2, uniform);
    EXPECT_TRUE(is_valid_set(p.zones(), 2));

    // Right after 大樂透 (which may have picked 40..49): five distinct numbers in 1..39 and
    // nothing left over from before.
    p.choose(3);
    lucky_pick(p.zones(), 3, uniform);
    const std::vector<int> main = selected_ids(p.app.lucky_no, 49);
    ASSERT_EQ(main.size(), 5u);
    // A set drops repeats, so five entries here mean five different numbers.
    EXPECT_EQ(std::set<int>(main.begin(), main.end()).size(), 5u);
    EXPECT_LE(main.back(), 39);
    EXPECT_TRUE(selected_ids(p.app.lucky_no2, 8).empty());
    EXPECT_TRUE(is_valid_set(p.zones(), 3));
  }
}

// Always answering the low end turns 1 to 38 into 2 to 38 followed by 1, so the first six are 2 to
// 7. The second zone is shuffled separately, from 1 to 8, and its head is 2.
TEST(CheckingRules, LuckyPickTakesTheHeadOfEachShuffle) {
  Picker p;
  lucky_pick(p.zones(), 1, [](int lo, int) { return lo; });
  EXPECT_EQ(selected_ids(p.app.lucky_no, 49), ids(2, 7));
  EXPECT_EQ(selected_ids(p.app.lucky_no2, 8), std::vector<int>{2});
}

// Numbers are saved in ascending order whatever order they were picked in, and fields without a
// number become empty text. 大樂透 keeps at most seven, so 41 to 49 is cut after 47. 威力彩 keeps six
// main numbers and reserves no7 for the second zone.
TEST(CheckingRules, SaveFillsTheSetFromTheSelection) {
  using S = std::vector<std::string>;
  struct Case {
    const char* what;
    int game;
    std::vector<int> main, second;
    S numbers;
  };
  const std::vector<Case> cases = {
      {"大樂透 7 ascending", 2, {49, 3, 17, 8, 22, 1, 30}, {},
       {"1", "3", "8", "17", "22", "30", "49", "\"\""}},
      {"大樂透 9: the lowest seven", 2, ids(41, 49), {},
       {"41", "42", "43", "44", "45", "46", "47", "\"\""}},
      {"威力彩 second zone into no7", 1, {38, 2, 3, 4, 5, 6}, {5},
       {"2", "3", "4", "5", "6", "38", "5", "\"\""}},
      {"威力彩 seven main: no7 stays the second zone", 1, ids(1, 7), {8},
       {"1", "2", "3", "4", "5", "6", "8", "\"\""}},
      {"今彩539", 3, {39, 1, 2, 3, 4}, {},
       {"1", "2", "3", "4", "39", "\"\"", "\"\"", "\"\""}},
      {"nothing selected", 2, {}, {},
       {"\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Picker p;
    p.choose(c.game);
    p.pick(c.main, c.second);
    std::vector<FavouriteRecord> favs;
    // The return value is the index of the record written, which is 0 for a list that was empty.
    ASSERT_EQ(save_pick(favs, p.zones(), c.game), 0u);
    ASSERT_EQ(favs.size(), 1u);
    EXPECT_EQ(stored(favs[0]), c.numbers);
    EXPECT_TRUE(favs[0].used);
    EXPECT_EQ(favs[0].drawtype_code(), c.game);
    EXPECT_EQ(favs[0].draw_no, FavValue::string(""));
    EXPECT_FALSE(favs[0].cdate.has_value());
  }
}

// Equal sets are not merged, and the record from the first save is not taken for a placeholder, so
// the second save appends at index 1.
TEST(CheckingRules, SaveTwiceAppendsTwoEqualSets) {
  Picker p;
  p.choose(2);
  p.pick(ids(10, 15));
  std::vector<FavouriteRecord> favs;
  save_pick(favs, p.zones(), 2);
  EXPECT_EQ(save_pick(favs, p.zones(), 2), 1u);
  ASSERT_EQ(favs.size(), 2u);
  EXPECT_EQ(favs[0], favs[1]);
}

// 今彩539 writes five numbers, so no6 and no7 still hold the placeholder's 33 and 34 afterwards, as
// do its date and draw number. The second record is there to show that nothing beyond the first is
// touched.
TEST(CheckingRules, SaveReusesAPlaceholderFirstRecordInPlace) {
  FavouriteRecord placeholder = FavouriteRecord::template_record();
  placeholder.no_field(6) = FavValue::number(33);
  placeholder.no_field(7) = FavValue::number(34);
  placeholder.cdate = "2020-01-01";
  placeholder.draw_no = FavValue::number(1);
  FavouriteRecord later = FavouriteRecord::template_record();
  later.used = true;
  std::vector<FavouriteRecord> favs = {placeholder, later};

  Picker p;
  p.choose(3);
  p.pick({5, 6, 7, 8, 9});
  EXPECT_EQ(save_pick(favs, p.zones(), 3), 0u);
  ASSERT_EQ(favs.size(), 2u);
  // The fields the save does not write keep what the placeholder held.
  EXPECT_EQ(stored(favs[0]), (std::vector<std::string>{"5", "6", "7", "8", "9", "33", "34", "\"\""}));
  EXPECT_EQ(favs[0].cdate, "2020-01-01");
  EXPECT_EQ(favs[0].draw_no, FavValue::number(1));
  EXPECT_TRUE(favs[0].used);
  EXPECT_EQ(favs[1], later);
}

// Choosing a game clears the balls but not can_save, and save_pick does not insist on a complete
// set. Saving at this point therefore stores a record with the new game's code and eight empty
// fields.
TEST(CheckingRules, AfterALuckyPickAnotherGameSavesAnEmptySetOfThatGame) {
  Picker p;
  platform::Random rng(7);
  lucky_pick(p.zones(), 1, [&](int lo, int hi) { return rng.uniform_int(lo, hi); });
  p.state.can_save = true;
  p.choose(3);
  EXPECT_TRUE(p.state.can_save);  // choosing a game keeps the permission
  std::vector<FavouriteRecord> favs;
  save_pick(favs, p.zones(), 3);
  EXPECT_EQ(favs[0].drawtype_code(), 3);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(favs[0].no_field(k), FavValue::string("")) << k;
}

// Entering resets the game, the save permission and the selection together. The picks 40 to 45 lie
// beyond 威力彩's 38 balls, so any left enabled would be hidden from the user but still found by
// selected_ids.
TEST(CheckingRules, EnteringAgainStartsFreshOnTheFirstGame) {
  Picker p;
  p.choose(2);
  p.pick(ids(40, 45));
  p.state.can_save = true;
  enter(p.state, p.zones());
  EXPECT_EQ(p.state.game, 1);
  EXPECT_FALSE(p.state.can_save);
  EXPECT_EQ(shown_ids(p.app.lucky_no), ids(1, 38));
  EXPECT_EQ(shown_ids(p.app.lucky_no2), ids(1, 8));
  EXPECT_TRUE(selected_ids(p.app.lucky_no, 49).empty());
}

}  // namespace
}  // namespace lumora::screens::checking
