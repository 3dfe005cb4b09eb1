#include "core/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/field.h"
#include "core/games.h"

namespace lumora {
namespace {

TEST(NumericValue, DecimalTextWithLeadingZeros) {
  EXPECT_EQ(numeric_value("05"), 5);
  EXPECT_EQ(numeric_value("5"), 5);
  EXPECT_EQ(numeric_value("0"), 0);
  EXPECT_EQ(numeric_value("0049"), 49);
  for (std::string_view bad : {"", " 5", "5 ", "-5", "+5", "5.0", "x", "0x10", "99999999999"}) {
    EXPECT_EQ(numeric_value(bad), std::nullopt) << '"' << bad << '"';
  }
}

TEST(DrawRecord, KeepsTextsPresenceAndKinds) {
  DrawRecord r;
  r.set_no(3, "07").set_draw_no("115000017").set_no(1, "5", FieldKind::number);
  r.set_draw_date_en("2026-02-26");
  EXPECT_EQ(r.draw_no(), "115000017");
  EXPECT_EQ(r.no(3), "07");
  EXPECT_EQ(r.no_value(3), 7);
  EXPECT_EQ(r.no_value(1), 5);
  EXPECT_EQ(r.kind(DrawField::no1), FieldKind::number);
  EXPECT_EQ(r.kind(DrawField::no3), FieldKind::text);
  EXPECT_TRUE(r.has_draw_date_en());
  EXPECT_FALSE(r.has_draw_date_cn());
  EXPECT_EQ(r.draw_date_cn(), "");
  EXPECT_FALSE(r.has_no(2));
  EXPECT_EQ(r.no_value(2), std::nullopt);
  EXPECT_EQ(r.no(0), "");
  EXPECT_EQ(r.no(13), "");

  // A present but empty field is still present.
  r.set_draw_date_cn("");
  EXPECT_TRUE(r.has_draw_date_cn());
  r.clear(DrawField::draw_no);
  EXPECT_FALSE(r.has_draw_no());
  EXPECT_EQ(r.no(3), "07");  // other fields survive the rebuild
  EXPECT_EQ(r.draw_date_en(), "2026-02-26");
}

TEST(DrawRecord, SetFromItsOwnText) {
  DrawRecord r;
  r.set_no(1, "0123456789abcdefghij");
  r.set_no(2, r.no(1));  // a view into the record's own buffer
  EXPECT_EQ(r.no(2), "0123456789abcdefghij");
  EXPECT_EQ(r.no(1), "0123456789abcdefghij");
}

TEST(DrawRecord, TextsLongerThanADrawKeepTheirBytes) {
  // Short records hold their texts inside themselves, long ones on the heap: copies, moves,
  // comparison and rebuilds must read the right one on both sides of the boundary.
  for (std::size_t length : {0u, 1u, 40u, 63u, 64u, 65u, 300u}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    DrawRecord r;
    r.set_draw_date_en(text).set_no(1, "07");
    DrawRecord copy = r;
    EXPECT_EQ(copy, r);
    EXPECT_EQ(copy.draw_date_en(), text);
    EXPECT_EQ(copy.no(1), "07");
    DrawRecord moved = std::move(copy);
    EXPECT_EQ(moved.draw_date_en(), text);

    // A rebuild from the record's own texts that crosses the boundary either way.
    moved.set_draw_no(moved.draw_date_en());
    EXPECT_EQ(moved.draw_no(), text);
    EXPECT_EQ(moved.draw_date_en(), text);
    moved.clear(DrawField::draw_date_en).clear(DrawField::draw_no);
    EXPECT_EQ(moved.no(1), "07");
    EXPECT_NE(moved, r);

    DrawRecord other = r;
    other.set_no(1, "08");
    EXPECT_NE(other, r);
  }
}

TEST(FavouriteRecord, NumbersCountOnlyAsJsonNumbers) {
  FavouriteRecord f = FavouriteRecord::template_record();
  f.no_field(1) = FavValue::number(5);
  f.no_field(2) = FavValue::string("6");
  f.drawtype = FavValue::number(2);
  EXPECT_EQ(f.no(1), 5);
  EXPECT_EQ(f.no(2), std::nullopt);  // a number stored as text never matches
  EXPECT_EQ(f.no(3), std::nullopt);
  EXPECT_EQ(f.no(9), std::nullopt);
  EXPECT_EQ(f.drawtype_code(), 2);
  EXPECT_EQ((FavValue{FieldKind::number, "7.0"}).as_int(), 7);
  EXPECT_EQ((FavValue{FieldKind::number, "7.5"}).as_int(), std::nullopt);
}

TEST(FavouriteRecord, TemplateIsAllEmptyAndUnused) {
  const FavouriteRecord t = FavouriteRecord::template_record();
  EXPECT_EQ(t.draw_no, FavValue::string(""));
  EXPECT_EQ(t.drawtype, FavValue::string(""));
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(t.no_field(k), FavValue::string(""));
  EXPECT_EQ(t.cdate, std::string());
  EXPECT_FALSE(t.used);
}

TEST(FavouriteSlot, PlaceholderRule) {
  std::vector<FavouriteRecord> favs;
  // Empty list: a template becomes the only element.
  EXPECT_EQ(choose_favourite_slot(favs), 0u);
  ASSERT_EQ(favs.size(), 1u);
  EXPECT_EQ(favs[0], FavouriteRecord::template_record());

  // First element a placeholder: it is reused in place and keeps what the save does not write.
  favs[0].cdate = "2020-01-01";
  favs[0].no_field(8) = FavValue::string("x");
  EXPECT_EQ(choose_favourite_slot(favs), 0u);
  ASSERT_EQ(favs.size(), 1u);
  EXPECT_EQ(favs[0].cdate, "2020-01-01");
  EXPECT_EQ(favs[0].no_field(8).text, "x");

  // First element in use: a template is appended, even if a later one is a placeholder.
  favs[0].used = true;
  favs.push_back(FavouriteRecord::template_record());
  EXPECT_EQ(choose_favourite_slot(favs), 2u);
  ASSERT_EQ(favs.size(), 3u);
  EXPECT_EQ(favs[2], FavouriteRecord::template_record());
}

TEST(HotColdRecord, GameCodeOnlyFromText) {
  HotColdRecord text_code{"6", true, "12", "40"};
  HotColdRecord number_code{"6", false, "12", "40"};
  HotColdRecord other{"4", true, "12", "40"};
  EXPECT_EQ(text_code.game_code(), 6);
  EXPECT_EQ(number_code.game_code(), std::nullopt);
  EXPECT_EQ(other.game_code(), std::nullopt);
}

TEST(Games, CatalogueAndConsumers) {
  EXPECT_EQ(find_game(5), nullptr);
  EXPECT_EQ(find_game(0), nullptr);
  const GameInfo* power = find_game(1);
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->data_file, "power_ball_list.json");
  EXPECT_EQ(power->prize_file, "powerball_prizeinfo.json");
  EXPECT_EQ(power->layout.apart_index, 7);
  EXPECT_EQ(power->red_ball_image, "images/red.png");
  EXPECT_EQ(power->pick.second_range, 8);
  EXPECT_EQ(find_game(2)->pick.main_max, 0);  // 6 or more, no upper limit
  EXPECT_EQ(find_game(4)->layout.main_count, 4);
  EXPECT_EQ(find_game(6)->prize_file, "");
  EXPECT_EQ(find_game(7)->layout.count, 12);

  EXPECT_TRUE(accepts(Consumer::favourite, 6));
  EXPECT_FALSE(accepts(Consumer::number_checking, 6));
  EXPECT_FALSE(accepts(Consumer::prize, 4));
  EXPECT_TRUE(accepts(Consumer::feed_request, 7));
  EXPECT_FALSE(accepts(Consumer::analysis, 7));

  // Every data and prize file of the catalogue is seeded, each once.
  for (const GameInfo& g : kGames) {
    for (std::string_view f : {g.data_file, g.prize_file}) {
      if (f.empty()) continue;
      EXPECT_EQ(std::count(kSeedOrder.begin(), kSeedOrder.end(), f), 1) << f;
    }
  }
}

}  // namespace
}  // namespace lumora
