// What a list may cost: a fixed number of records per kind, and decoded bytes in proportion to
// the text. A list over either is refused whole, and so is a file over the byte cap, without
// reading it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/file_io.h"
#include "core/json_codec.h"
#include "log/log.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

// `[{},{},…]` with `n` elements.
std::string empty_objects(std::size_t n) {
  std::string text = "[";
  for (std::size_t i = 0; i < n; ++i) text += i ? ",{}" : "{}";
  return text + "]";
}

// A real prize tier, `n` times over.
std::string real_tiers(std::size_t n) {
  std::string text = "[";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) text += ",";
    text += R"({"prize":"參獎","prize_amount":"150,000","prize_unit":"—"})";
  }
  return text + "]";
}

// The fewest empty objects whose records outgrow the bound of `cap` (the allowance included).
std::size_t objects_over_bound(std::size_t record_size, const ListCap& cap) {
  // n records of record_size against 3n bytes of text: n * size > 3n * ratio + allowance.
  return kDecodedAllowance / (record_size - 3 * cap.bytes_per_byte) + 1;
}

template <typename Record, typename Decode>
void expect_bounded(const char* kind, Decode decode, const ListCap& cap) {
  SCOPED_TRACE(kind);
  const std::size_t over = objects_over_bound(sizeof(Record), cap);
  DecodeStats stats;
  // Short of the bound by a record's growth step, the list decodes; past it, it is refused.
  EXPECT_TRUE(decode(empty_objects(over / 4), &stats));
  EXPECT_FALSE(decode(empty_objects(over), &stats));
  EXPECT_EQ(stats.refused, DecodeRefusal::too_large);
  // Thirty times as many cost no more: the decode stops at the first cap it meets.
  EXPECT_FALSE(decode(empty_objects(30 * over), &stats));
  EXPECT_TRUE(stats.refused == DecodeRefusal::too_large ||
              stats.refused == DecodeRefusal::too_many_records);
}

TEST(ListCaps, EmptyObjectsPastTheDecodedByteBoundAreRefused) {
  expect_bounded<DrawRecord>("draws", decode_draw_list, kDrawListCap);
  expect_bounded<PrizeRecord>("prizes", decode_prize_list, kPrizeListCap);
  expect_bounded<HotColdRecord>("hot and cold", decode_hotcold_list, kHotColdListCap);
  expect_bounded<FavouriteRecord>("favourites", decode_favourites, kFavouriteListCap);
}

TEST(ListCaps, RealTiersPastTheRecordCapAreRefused) {
  DecodeStats stats;
  const auto at_cap = decode_prize_list(real_tiers(kPrizeListCap.records), &stats);
  ASSERT_TRUE(at_cap);
  EXPECT_EQ(at_cap->size(), kPrizeListCap.records);
  EXPECT_FALSE(decode_prize_list(real_tiers(kPrizeListCap.records + 1), &stats));
  EXPECT_EQ(stats.refused, DecodeRefusal::too_many_records);
  // A refusal nobody asks about is logged.
  LogCapture log;
  EXPECT_FALSE(decode_prize_list(real_tiers(kPrizeListCap.records + 1)));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("more than 1000 records"), std::string::npos) << log.lines()[0];
}

TEST(ListCaps, ElementsThatAreNotObjectsCostNoRecords) {
  // Skipped elements take no room, so a long list of them is no reason to refuse.
  std::string text = "[";
  for (int i = 0; i < 5000; ++i) text += "1,";
  text += R"({"prize":"頭獎"}])";
  DecodeStats stats;
  const auto list = decode_prize_list(text, &stats);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 1u);
  EXPECT_EQ(stats.skipped, 5000u);
}

TEST(WholeFileReads, AFileOverTheByteCapIsRefusedUnread) {
  test::TempDir dir;
  const auto huge = dir / "power_ball_list.json";
  // Sparse: two gigabytes that take no disk, and would take two gigabytes of memory if read.
  dir.write("power_ball_list.json", "[");
  ASSERT_EQ(::truncate(huge.c_str(), off_t{2} << 30), 0);
  LogCapture log;
  EXPECT_FALSE(read_whole_file(huge));
  FileBuffer buffer;
  EXPECT_FALSE(buffer.read(huge));
  EXPECT_TRUE(buffer.text().empty());
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("is larger than 33554432 bytes"), std::string::npos)
      << log.lines()[0];
  // Right at the cap it is read.
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kMaxDocumentBytes)), 0);
  EXPECT_TRUE(buffer.read(huge));
  EXPECT_EQ(buffer.text().size(), kMaxDocumentBytes);
}

}  // namespace
}  // namespace lumora
