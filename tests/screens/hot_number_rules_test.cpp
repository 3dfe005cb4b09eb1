/*
 * Checks how the hot and cold number page fills its boxes from a list of counts that runs from
 * most to least drawn. hot_numbers reads a game's records from the front and cold_numbers from the
 * back, each giving at most ten numbered slots. hot_cold_sections joins both boxes for four games,
 * number_image names the picture of a number, and slots_without_image counts the slots left
 * without one. The tests make their lists with rec and run, and compare slots as pairs of place
 * and number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/scr_hot_number/scr_hot_number_rules.h"

namespace lumora::screens {
namespace {

// draw_type_is_text keeps its default, under which the record can match its game; a test has to
// clear it to imitate a numeric type.
HotColdRecord rec(std::string_view game, std::string_view numbers, std::string_view total = "9") {
  HotColdRecord r;
  r.draw_type = std::string(game);
  r.numbers = std::string(numbers);
  r.total = std::string(total);
  return r;
}

// A run of records for `game` whose numbers are 1..n (most drawn first), with the 1-based places
// in `empty` holding "0" instead.
std::vector<HotColdRecord> run(std::string_view game, int n, std::vector<int> empty = {}) {
  std::vector<HotColdRecord> out;
  for (int i = 1; i <= n; ++i) {
    const bool zero = std::find(empty.begin(), empty.end(), i) != empty.end();
    // The totals fall as the list goes on, from 99 for the first record to 51 for the 49th, so
    // each record of a run has its own count.
    out.push_back(rec(game, zero ? "0" : std::to_string(i), std::to_string(100 - i)));
  }
  return out;
}

// Leaves out image and total, so a failed comparison points to the choice of numbers and slots.
// The defaulted == is what allows whole vectors to be compared.
struct Filled {
  int slot;
  std::string numbers;
  friend bool operator==(const Filled&, const Filled&) = default;
};

std::vector<Filled> filled(const std::vector<HotColdSlot>& box) {
  std::vector<Filled> out;
  for (const HotColdSlot& s : box) out.push_back({s.slot, s.numbers});
  return out;
}

// Slots 1, 2, … holding the given numbers.
std::vector<Filled> in_order(std::vector<int> numbers) {
  std::vector<Filled> out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    out.push_back({static_cast<int>(i) + 1, std::to_string(numbers[i])});
  }
  return out;
}

// GoogleTest finds this through the argument's namespace, so it has to stay beside Filled.
// Failures then read "5:5" and not as raw bytes.
void PrintTo(const Filled& f, std::ostream* os) {
  *os << f.slot << ":" << f.numbers;
}

TEST(HotColdBoxes, FullRunOfFortyNine) {
  const auto list = run("2", 49);
  EXPECT_EQ(filled(hot_numbers(list, 2)), in_order({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The last record, 49, comes first: slot 1 of the cold box holds the least drawn number.
  EXPECT_EQ(filled(cold_numbers(list, 2)), in_order({49, 48, 47, 46, 45, 44, 43, 42, 41, 40}));
  const HotColdSlot first = hot_numbers(list, 2).front();
  EXPECT_EQ(first.image, "images/num1to49/1.png");
  EXPECT_EQ(first.total, "99");
}

TEST(HotColdBoxes, EmptyEntryInTheHotBoxLeavesAGapExceptFor539) {
  // 威力彩, 大樂透 and 大福彩: slot 4 stays empty, nine numbers.
  for (std::string_view game : {"1", "2", "6"}) {
    SCOPED_TRACE(game);
    // Record 11 is not taken in to fill the gap, so the slot numbers jump from 3 to 5.
    const auto box = hot_numbers(run(game, 38, {4}), std::stoi(std::string(game)));
    EXPECT_EQ(filled(box), (std::vector<Filled>{{1, "1"},
                                                {2, "2"},
                                                {3, "3"},
                                                {5, "5"},
                                                {6, "6"},
                                                {7, "7"},
                                                {8, "8"},
                                                {9, "9"},
                                                {10, "10"}}));
  }
  // 今彩539 closes up: records 1-3 and 5-11 in slots 1-10.
  EXPECT_EQ(filled(hot_numbers(run("3", 39, {4}), 3)), in_order({1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
}

// The candidates are the last records of the game. For 49 records and code 2 these are 49 down to
// 38; without the two empty ones exactly 47 to 38 are left. For code 1 they are 38 down to 27;
// four empty ones leave eight, 38 to 31, and record 26 is not asked. The slots close up each time.
TEST(HotColdBoxes, LastTwoEntriesEmpty) {
  // Twelve candidates leave ten numbers, the 3rd-last record first; 今彩539's eleven leave nine.
  EXPECT_EQ(filled(cold_numbers(run("2", 49, {48, 49}), 2)),
            in_order({47, 46, 45, 44, 43, 42, 41, 40, 39, 38}));
  // Here the candidates are 39 down to 29. Two of them are empty, and record 28 does not replace
  // one.
  EXPECT_EQ(filled(cold_numbers(run("3", 39, {38, 39}), 3)),
            in_order({37, 36, 35, 34, 33, 32, 31, 30, 29}));
  // The cold box only looks at its candidates: empty entries further up do not pull in more.
  EXPECT_EQ(filled(cold_numbers(run("1", 38, {27, 28, 29, 30}), 1)),
            in_order({38, 37, 36, 35, 34, 33, 32, 31}));
}

TEST(HotColdBoxes, ShortRunShowsEveryRecordBothWays) {
  for (std::string_view game : {"1", "3"}) {
    SCOPED_TRACE(game);
    // Five records are fewer than a box holds, so both boxes show the same five in opposite order
    // and the remaining slots are left out of the result.
    const auto list = run(game, 5);
    const int code = std::stoi(std::string(game));
    EXPECT_EQ(filled(hot_numbers(list, code)), in_order({1, 2, 3, 4, 5}));
    EXPECT_EQ(filled(cold_numbers(list, code)), in_order({5, 4, 3, 2, 1}));
  }
}

TEST(HotColdBoxes, GamesAreTakenFromTheirOwnRecordsOnly) {
  // Interleaved games, and a draw_type that arrived as a JSON number (never a match).
  std::vector<HotColdRecord> list = {rec("2", "8"), rec("1", "30"), rec("2", "9"), rec("3", "4")};
  HotColdRecord number_type = rec("2", "11");
  number_type.draw_type_is_text = false;
  list.push_back(number_type);
  // The leading blank is enough to rule the record out: the type is compared as exact text and not
  // trimmed.
  list.push_back(rec(" 2", "12"));
  EXPECT_EQ(filled(hot_numbers(list, 2)), in_order({8, 9}));
  EXPECT_EQ(filled(cold_numbers(list, 2)), in_order({9, 8}));
  EXPECT_EQ(filled(hot_numbers(list, 6)), in_order({}));
}

TEST(HotColdPage, SectionsInOrderWithFramesForAGameWithoutRecords) {
  std::vector<HotColdRecord> list = run("2", 49);
  for (const auto& r : run("1", 38)) list.push_back(r);
  for (const auto& r : run("3", 39)) list.push_back(r);
  // list[0] is the first record of game 2 and so the first hot slot of the first section; its
  // total was 99 until here.
  list[0].total = "12";
  const auto sections = hot_cold_sections(list, "zh-Hant");
  ASSERT_EQ(sections.size(), 4U);
  const std::string_view logos[] = {"logo/big_lottery_logo.png", "logo/power_ball_logo.png",
                                    "logo/taifullchoi_logo.png", "logo/539_lottery.png"};
  for (std::size_t i = 0; i < 4; ++i) {
    // The sections follow the fixed order 2, 1, 6, 3 and not the order of the list, so index 2 is
    // the game without records and index 3 is code 3.
    EXPECT_EQ(sections[i].game_code, kHotColdSectionGames[i]);
    EXPECT_EQ(sections[i].logo, logos[i]);
    EXPECT_EQ(sections[i].cold_title, "images/txt_cold_num_zh-Hant.png");
    EXPECT_EQ(sections[i].hot_title, "images/txt_hot_num_zh-Hant.png");
  }
  EXPECT_TRUE(sections[2].hot.empty());  // no 大福彩 records: frames only
  EXPECT_TRUE(sections[2].cold.empty());
  EXPECT_EQ(sections[0].hot.front().total, "12");  // the badge shows the count as stored
  EXPECT_EQ(sections[3].cold.front().numbers, "39");
  // The section without records adds nothing: only slots that are filled but have no picture
  // count.
  EXPECT_EQ(slots_without_image(sections), 0);
  EXPECT_EQ(hot_cold_sections({}, "en")[0].hot_title, "images/txt_hot_num_en.png");
}

TEST(HotColdNumbers, OnlyPlainNumbersOneToFortyNineNameAnImage) {
  EXPECT_EQ(number_image("1"), "images/num1to49/1.png");
  EXPECT_EQ(number_image("49"), "images/num1to49/49.png");
  using namespace std::string_view_literals;
  // The sv suffix keeps the length of each text. The entry with a NUL inside is thus tested with
  // all its three characters; read as a C string it would end after "4", which is a valid number.
  // The last entry is a digit outside ASCII.
  for (std::string_view bad : {"0"sv, "05"sv, "50"sv, "-1"sv, "../x"sv, "%2e"sv, "1e3"sv, ""sv,
                               "+7"sv, " 7"sv, "7 "sv, "100"sv,
                               "4\0"
                               "9"sv,
                               "٣"sv}) {
    EXPECT_EQ(number_image(bad), std::nullopt) << bad;
  }
}

TEST(HotColdNumbers, UnsafeNumbersKeepTheirSlotEmpty) {
  std::vector<HotColdRecord> list = {rec("1", "05"), rec("1", "50"), rec("1", "../x"),
                                     rec("1", "7"),  rec("1", ""),   rec("1", "1e3")};
  const auto hot = hot_numbers(list, 1);
  ASSERT_EQ(hot.size(), 6U);
  // Compares two truth values: the image is empty exactly when the number is not "7". Unlike "0",
  // such entries stay in the box, so 7 keeps slot 4.
  for (const HotColdSlot& s : hot) EXPECT_EQ(s.image.empty(), s.numbers != "7") << s.numbers;
  EXPECT_EQ(hot[3].slot, 4);
  std::vector<HotColdRecord> page = list;
  // Neither of the two has a picture, so the page counts 10 slots for game 1 and 4 for game 3, 14
  // in all.
  page.push_back(rec("3", "-1"));
  page.push_back(rec("3", "%2e"));
  // Each game's six (or two) records are both hot and cold here, so each counts twice.
  EXPECT_EQ(slots_without_image(hot_cold_sections(page, "zh-Hant")), 2 * 5 + 2 * 2);
}

}  // namespace
}  // namespace lumora::screens
