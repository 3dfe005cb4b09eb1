#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_manifest.h"
#include "core/file_io.h"
#include "core/games.h"
#include "core/json_codec.h"

namespace lumora::test {
namespace {

std::string seed_text(std::string_view file) {
  const auto text = read_whole_file(resource_dir() / std::string(file));
  if (!text) ADD_FAILURE() << file << " is not in the resource directory";
  return text.value_or("");
}

struct Ranges {
  int main_low, main_high;    // no1..no<main_count>
  int apart_low, apart_high;  // the numbers after the main ones
  bool distinct;              // main numbers of one draw differ
};

// What the history holds per game: the seed lists must carry every number in range.
const std::map<int, Ranges> kRanges = {
    {1, {1, 38, 1, 8, true}}, {2, {1, 49, 1, 49, true}}, {3, {1, 39, 0, 0, true}},
    {4, {0, 9, 0, 9, false}}, {6, {1, 40, 0, 0, true}},  {7, {1, 24, 0, 0, true}},
};

TEST(SeedData, EveryDataFileShipsInTheResourceDirectory) {
  for (std::string_view file : kSeedOrder) {
    EXPECT_TRUE(std::filesystem::is_regular_file(resource_dir() / std::string(file))) << file;
  }
}

// Each draw list decodes whole, newest first, with every number of its game's layout in range.
TEST(SeedData, DrawListsDecodeAsDrawRecordsOfTheirGame) {
  for (const GameInfo& g : kGames) {
    SCOPED_TRACE(g.data_file);
    DecodeStats stats;
    const auto list = decode_draw_list(seed_text(g.data_file), &stats);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(stats.skipped, 0U);
    ASSERT_FALSE(list->empty());
    // A number game's draws lie in its pick ranges (the numbers after the main ones in its
    // second zone, or in the main range); any other game's are given here.
    const auto ranges = kRanges.find(g.code);
    const int apart_high = g.pick.second_range > 0 ? g.pick.second_range : g.pick.main_range;
    ASSERT_TRUE(ranges != kRanges.end() || g.pick.main_range > 0)
        << g.data_file << ": a game without picks needs the ranges of its history in kRanges";
    const Ranges r = ranges != kRanges.end() ? ranges->second
                                             : Ranges{1, g.pick.main_range, 1, apart_high, true};
    std::string newer_date = "9999-99-99";
    for (std::size_t i = 0; i < list->size(); ++i) {
      const DrawRecord& d = (*list)[i];
      SCOPED_TRACE("record " + std::to_string(i + 1) + ", draw " + std::string(d.draw_no()));
      ASSERT_TRUE(d.has_draw_no() && d.has_draw_type() && d.has_draw_date_cn() &&
                  d.has_draw_date_en());
      EXPECT_LE(std::string(d.draw_date_en()), newer_date) << "not newest first";
      newer_date = std::string(d.draw_date_en());
      std::set<int> main;
      for (int k = 1; k <= g.layout.count; ++k) {
        const std::optional<int> v = d.no_value(k);
        if (!v) {
          // 大福彩 drew no seventh number before its rules changed.
          EXPECT_TRUE(g.code == 6 && k == 7) << "no" << k << " missing or not a number";
          continue;
        }
        const bool is_main = k <= g.layout.main_count;
        const int low = is_main ? r.main_low : r.apart_low;
        const int high = is_main ? r.main_high : r.apart_high;
        EXPECT_TRUE(*v >= low && *v <= high) << "no" << k << " = " << d.no(k);
        if (is_main && r.distinct) {
          EXPECT_TRUE(main.insert(*v).second) << "no" << k << " twice";
        }
      }
      EXPECT_FALSE(d.has_no(g.layout.count + 1));
    }
  }
}

TEST(SeedData, PrizeFilesDecodeAsPrizeTiers) {
  for (const GameInfo& g : kGames) {
    if (g.prize_file.empty()) continue;
    SCOPED_TRACE(g.prize_file);
    DecodeStats stats;
    const auto list = decode_prize_list(seed_text(g.prize_file), &stats);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(stats.skipped, 0U);
    ASSERT_FALSE(list->empty());
    for (const PrizeRecord& p : *list) {
      EXPECT_FALSE(p.prize.empty());
      EXPECT_FALSE(p.prize_amount.empty());
      EXPECT_FALSE(p.prize_unit.empty());
    }
  }
}

// The hot and cold screen takes a game's hot numbers from the front of its run and the cold
// ones from the back, and shows each number by its image.
TEST(SeedData, HotColdListHoldsOneRunPerGameFromMostToLeastDrawn) {
  DecodeStats stats;
  const auto list = decode_hotcold_list(seed_text(kHotColdFile), &stats);
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(stats.skipped, 0U);
  const Manifest manifest = load_manifest();
  std::vector<int> run_order;
  std::optional<long> last_total;
  for (const HotColdRecord& h : *list) {
    SCOPED_TRACE("draw_type " + h.draw_type + ", numbers " + h.numbers);
    ASSERT_TRUE(h.draw_type_is_text);
    const std::optional<int> code = h.game_code();
    ASSERT_TRUE(code.has_value());
    if (run_order.empty() || run_order.back() != *code) {
      EXPECT_EQ(std::count(run_order.begin(), run_order.end(), *code), 0) << "split run";
      run_order.push_back(*code);
      last_total.reset();
    }
    EXPECT_TRUE(manifest.has("images/num1to49/" + h.numbers + ".png"));
    const long total = std::stol(h.total);
    if (last_total) {
      EXPECT_LE(total, *last_total);
    }
    last_total = total;
  }
  EXPECT_EQ(std::set<int>(run_order.begin(), run_order.end()), (std::set<int>{1, 2, 3, 6}));
}

TEST(SeedData, FavouritesStartEmpty) {
  DecodeStats stats;
  const auto favs = decode_favourites(seed_text(kFavouritesFile), &stats);
  ASSERT_TRUE(favs.has_value());
  EXPECT_TRUE(favs->empty());
}

}  // namespace
}  // namespace lumora::test
