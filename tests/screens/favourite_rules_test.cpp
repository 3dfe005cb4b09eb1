// The favourites screen's rules: rows per game, the pick state handed to the check, and the
// delete with its rewrite of "user_fav.json".

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "core/favourites_file.h"
#include "core/json_codec.h"
#include "log/log.h"
#include "support/temp_dir.h"
#include "screens/scr_favourite/scr_favourite_rules.h"

namespace lumora::screens::favourite {
namespace {

using test::TempDir;

// Starts from the template record and puts numbers[0] into no1, numbers[1] into no2 and so on.
// Fields past the end of the list keep the template's value, which is saved as an empty string: a
// set of five is written with no6 and no7 as "". cdate is removed, so a test that wants a date in
// the file has to set one.
FavouriteRecord fav(int drawtype, const std::vector<int>& numbers) {
  FavouriteRecord f = FavouriteRecord::template_record();
  f.drawtype = FavValue::number(drawtype);
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    f.no_field(static_cast<int>(k) + 1) = FavValue::number(numbers[k]);
  }
  f.cdate.reset();
  f.used = true;
  return f;
}

Ball ball(int field, std::string_view image, std::string text) {
  Ball b;
  b.image = image;
  b.text = std::move(text);
  b.field = field;
  return b;
}

// Returns the ids of the enabled balls and, on the way, expects each of them to be fully opaque,
// so a pick that is enabled but still drawn dimmed fails the calling test too.
std::set<int> selected(const std::vector<NumberBall>& balls) {
  std::set<int> ids;
  for (const NumberBall& b : balls) {
    if (b.enabled) {
      ids.insert(b.id);
      EXPECT_FLOAT_EQ(b.opacity, 1.0f);
    }
  }
  return ids;
}

TEST(FavouriteRows, EachGameShowsItsLogoBallsAndNumbersAsStored) {
  struct Case {
    FavouriteRecord f;
    std::string_view logo;
    std::vector<Ball> balls;
  };
  FavouriteRecord odd = fav(2, {7, 8, 9, 10, 11, 12, 13});  // 大樂透 saved with seven picks
  odd.no_field(2) = FavValue::string("8");                    // shown as stored, text or not
  // An absent number keeps its ball, with an empty text, and 10 stays in place 4. The seventh
  // number, 13, gets no ball because this game's row has six.
  odd.no_field(3).kind = FieldKind::absent;
  // The template's drawtype matches no game: the row then has no logo and falls back to six green
  // balls without numbers.
  FavouriteRecord placeholder = FavouriteRecord::template_record();
  const Case cases[] = {
      {fav(1, {3, 8, 11, 20, 30, 38, 2}), "logo/power_ball_logo.png",
       {ball(1, "images/green.png", "3"), ball(2, "images/green.png", "8"), ball(3, "images/green.png", "11"),
        ball(4, "images/green.png", "20"), ball(5, "images/green.png", "30"),
        ball(6, "images/green.png", "38"), ball(7, "images/red.png", "2")}},
      {odd, "logo/big_lottery_logo.png",
       {ball(1, "images/orange.png", "7"), ball(2, "images/orange.png", "8"), ball(3, "images/orange.png", ""),
        ball(4, "images/orange.png", "10"), ball(5, "images/orange.png", "11"),
        ball(6, "images/orange.png", "12")}},
      {fav(3, {1, 2, 3, 4, 39}), "logo/539_lottery.png",
       {ball(1, "images/yellow.png", "1"), ball(2, "images/yellow.png", "2"), ball(3, "images/yellow.png", "3"),
        ball(4, "images/yellow.png", "4"), ball(5, "images/yellow.png", "39")}},
      {fav(6, {1, 5, 9, 13, 17, 21, 40}), "logo/taifullchoi_logo.png",
       {ball(1, "images/yellow.png", "1"), ball(2, "images/yellow.png", "5"), ball(3, "images/yellow.png", "9"),
        ball(4, "images/yellow.png", "13"), ball(5, "images/yellow.png", "17"),
        ball(6, "images/yellow.png", "21"), ball(7, "images/yellow.png", "40")}},
      {placeholder, "",
       {ball(1, "images/green.png", ""), ball(2, "images/green.png", ""), ball(3, "images/green.png", ""),
        ball(4, "images/green.png", ""), ball(5, "images/green.png", ""), ball(6, "images/green.png", "")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f.drawtype.text);
    EXPECT_EQ(fav_game(c.f).logo, c.logo);
    EXPECT_EQ(row_balls(c.f), c.balls);
  }
}

TEST(FavouriteCheck, SelectsTheRowsNumbersWithinTheGamesRange) {
  // The digit stays the same and only the kind changes from number to string, so the missing 3 in
  // the expected set is due to the kind alone.
  FavouriteRecord text_number = fav(3, {1, 2, 3, 4, 5});
  text_number.no_field(3) = FavValue::string("3");
  struct Case {
    FavouriteRecord f;
    int draw_type;
    std::set<int> main, second;
  };
  const Case cases[] = {
      // 威力彩: the second-zone number no7 is the second-zone pick, not a main one.
      {fav(1, {3, 8, 11, 20, 30, 38, 2}), 1, {3, 8, 11, 20, 30, 38}, {2}},
      // 大樂透 with seven saved: only the six on the row take part.
      {fav(2, {7, 8, 9, 10, 11, 49, 13}), 2, {7, 8, 9, 10, 11, 49}, {}},
      {fav(3, {1, 2, 3, 4, 39}), 3, {1, 2, 3, 4, 39}, {}},
      {fav(6, {1, 5, 9, 13, 17, 21, 40}), 6, {1, 5, 9, 13, 17, 21, 40}, {}},
      // A number stored as text is shown, but selects nothing.
      {text_number, 3, {1, 2, 4, 5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw_type);
    // A new MyApp for each case keeps the picks of the case before out of the sets compared below.
    MyApp app;
    fill_hidden_zones(checking::zones_of(app));
    EXPECT_EQ(select_for_check(checking::zones_of(app), c.f), c.draw_type);
    EXPECT_EQ(selected(app.lucky_no), c.main);
    EXPECT_EQ(selected(app.lucky_no2), c.second);
    // Selecting for a check changes the pick state only; the balls stay hidden even when they are
    // enabled.
    for (const NumberBall& b : app.lucky_no) EXPECT_FALSE(b.shown);
  }
}

TEST(FavouriteCheck, ACheckAfterAnotherGameKeepsNoneOfItsPicksInRange) {
  MyApp app;
  // z refers to the app's own lists: what select_for_check changes through z is read back below
  // from lucky_no and lucky_no2. The zones are filled once and not reset between the checks, since
  // the leftovers are what is tested.
  const checking::Zones z = checking::zones_of(app);
  fill_hidden_zones(z);
  // 大福彩 then 今彩539: only 40, beyond 今彩539's range and so never compared, stays.
  ASSERT_TRUE(select_for_check(z, fav(6, {1, 5, 9, 13, 17, 21, 40})));
  // Of the earlier picks, 1, 5, 9, 13, 17 and 21 lie within the new range and have to be switched
  // off, or they would count as numbers of this favourite.
  ASSERT_EQ(select_for_check(z, fav(3, {2, 3, 4, 6, 7})), 3);
  EXPECT_EQ(selected(app.lucky_no), (std::set<int>{2, 3, 4, 6, 7, 40}));
  // 威力彩 then 大樂透: no second-zone pick is left over.
  ASSERT_TRUE(select_for_check(z, fav(1, {3, 8, 11, 20, 30, 38, 2})));
  // This game's range reaches 49, so the 40 left over from the first check has to be gone by now
  // as well.
  ASSERT_EQ(select_for_check(z, fav(2, {1, 2, 10, 11, 12, 13})), 2);
  EXPECT_EQ(selected(app.lucky_no), (std::set<int>{1, 2, 10, 11, 12, 13}));
  EXPECT_TRUE(selected(app.lucky_no2).empty());
}

TEST(FavouriteCheck, ARecordOfNoKnownGameChecksNothing) {
  MyApp app;
  fill_hidden_zones(checking::zones_of(app));
  ASSERT_TRUE(select_for_check(checking::zones_of(app), fav(3, {1, 2, 3, 4, 5})));
  // Codes 4 and 7 are games on other screens but cannot be checked from a favourite. The record
  // has to be refused before a pick is touched, or the set selected above would be lost. The log
  // capture is new for each record, so the count of one belongs to a single call.
  for (const FavouriteRecord& f : {fav(4, {1, 2}), fav(7, {1}), FavouriteRecord::template_record()}) {
    LogCapture log;
    EXPECT_EQ(select_for_check(checking::zones_of(app), f), std::nullopt);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(selected(app.lucky_no), (std::set<int>{1, 2, 3, 4, 5})) << "picks as they were";
  }
}

// Gives each test its own resource and documents directories. file() reads the raw text from disk
// and not through store_, so the tests compare the bytes that were really written.
class FavouriteDelete : public ::testing::Test {
 protected:
  FavouriteDelete() : store_(res_.path(), docs_.path()) {}

  void write_favs(const std::vector<FavouriteRecord>& favs) {
    ASSERT_TRUE(store_.savedata("user_fav.json", Dir::documents, favs));
  }
  std::string file() const { return docs_.read("user_fav.json"); }

  // The directories have to be declared before store_: members are initialised in this order, and
  // store_ is built from their paths.
  TempDir res_, docs_;
  Utility store_;
};

TEST_F(FavouriteDelete, TheSecondOfThreeLeavesTheOthersNumberedInOrder) {
  FavouriteRecord first = fav(1, {3, 8, 11, 20, 30, 38, 2});
  first.cdate = "2019-05-01";
  FavouriteRecord second = fav(2, {1, 2, 3, 4, 5, 6});
  FavouriteRecord third = fav(3, {5, 6, 7, 8, 9});
  third.draw_no.kind = FieldKind::absent;  // fields the favourite lacks stay absent
  third.no_field(8).kind = FieldKind::absent;
  // The rewrite is expected to save this as true and to give the absent draw_no the value 2; no8
  // and cdate do stay out of the file.
  third.used = false;
  write_favs({first, second, third});

  // Positions count from 0, so 1 is the second favourite.
  const FavouritesUpdate deleted = delete_favourite(store_, *decode_favourites(file()), 1);
  EXPECT_TRUE(deleted.done);
  const std::vector<FavouriteRecord>& after = deleted.favs;
  // draw_no is the place in the new list, counted from 1, so the third favourite moves to 2. The
  // text is compared whole, which also fixes the order of the keys and the lack of blanks.
  EXPECT_EQ(file(),
            R"([{"draw_no":1,"drawtype":1,"no1":3,"no2":8,"no3":11,"no4":20,"no5":30,"no6":38,)"
            R"("no7":2,"no8":"","cdate":"2019-05-01","used":true},)"
            R"({"draw_no":2,"drawtype":3,"no1":5,"no2":6,"no3":7,"no4":8,"no5":9,"no6":"",)"
            R"("no7":"","used":true}])");
  EXPECT_EQ(after, *decode_favourites(file())) << "the list is read back from the file";
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].no(6), 38);
  EXPECT_EQ(after[1].no(5), 9);
}

TEST_F(FavouriteDelete, TheOnlyOneLeavesAnEmptyArray) {
  write_favs({fav(3, {1, 2, 3, 4, 5})});
  EXPECT_TRUE(delete_favourite(store_, *decode_favourites(file()), 0).favs.empty());
  EXPECT_EQ(file(), "[]");
  // A position beyond the list changes nothing.
  LogCapture log;
  EXPECT_TRUE(delete_favourite(store_, {}, 0).favs.empty());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(file(), "[]");
}

TEST_F(FavouriteDelete, AWriteThatFailsLeavesTheFileAndShowsTheFavouriteAgain) {
  const std::vector<FavouriteRecord> favs = {fav(3, {1, 2, 3, 4, 5}), fav(2, {1, 2, 3, 4, 5, 6})};
  write_favs(favs);
  const std::string before = file();
  {
    // A full disk: the file size limit stops the write part-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for the whole process, so the old one is kept and put back straight after
    // the delete. Exceeding it raises SIGXFSZ, which would end the test run; with the signal
    // ignored, the write just fails.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. A process without privileges may raise that again up to the
    // hard limit, but could not undo a lowered hard limit.
    rlimit small = old;
    // Sixteen bytes are fewer than even one saved favourite needs, so the rewrite cannot be
    // completed.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    const FavouritesUpdate after = delete_favourite(store_, favs, 0);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(after.done);
    EXPECT_EQ(after.favs, favs);
    // The old content has to survive byte for byte, so a write that stops part-way must not reach
    // the file itself.
    EXPECT_EQ(file(), before);
  }
  // A file held because it could not be kept aside: not written, and the list as it was.
  store_.hold("user_fav.json");
  LogCapture log;
  const FavouritesUpdate held = delete_favourite(store_, favs, 1);
  EXPECT_FALSE(held.done);
  EXPECT_EQ(held.favs, favs);
  EXPECT_EQ(file(), before);
}

// Two instances on one documents directory: each delete acts on the file as it is then.
TEST_F(FavouriteDelete, TheFileAsItIsNowIsWhatADeleteChanges) {
  const FavouriteRecord a = fav(3, {1, 2, 3, 4, 5}), b = fav(2, {1, 2, 3, 4, 5, 6}),
                        c = fav(1, {3, 8, 11, 20, 30, 38, 2});
  write_favs({a, b});
  // Read before the other write, so that this list is out of date when the delete uses it.
  const std::vector<FavouriteRecord> shown = *decode_favourites(file());  // this instance's rows
  // Meanwhile the other instance deleted a and saved c.
  write_favs({b, c});
  // shown[1] is b, but in the file b now has position 0 and position 1 is c. The set has to be
  // looked up by its content; going by the position would delete c.
  const FavouritesUpdate u = delete_favourite(store_, shown, 1);  // the row showing b
  EXPECT_TRUE(u.done);
  ASSERT_EQ(u.favs.size(), 1u) << "c is kept, b went though it had moved up";
  // same_set and not ==, because the rewrite numbers the records anew and draw_no may therefore
  // differ from that of c.
  EXPECT_TRUE(same_set(u.favs[0], c));
  // A set the other instance deleted already deletes nothing more.
  const FavouritesUpdate again = delete_favourite(store_, shown, 1);
  // A set that is no longer in the file counts as done: the wanted state is reached, and the list
  // returned is the file's.
  EXPECT_TRUE(again.done);
  EXPECT_EQ(again.favs, u.favs);
}

TEST_F(FavouriteDelete, TheRewriteKeepsWhatTheAppDoesNotRead) {
  docs_.write("user_fav.json",
              R"([{"drawtype":3,"no1":1,"used":true},)"
              R"({"drawtype":2,"no1":4,"no2":[6],"cdate":1700000000,"note":"mine","used":true}])");
  ASSERT_TRUE(delete_favourite(store_, *decode_favourites(file()), 0).done);
  // The array in no2, the numeric cdate and the unknown key "note" come back with their values
  // unchanged. draw_no is added, "note" moves behind the known keys, and the missing no3 to no8
  // are not filled in.
  EXPECT_EQ(file(), R"([{"draw_no":1,"drawtype":2,"no1":4,"no2":[6],"cdate":1700000000,)"
                    R"("used":true,"note":"mine"}])");
}

}  // namespace
}  // namespace lumora::screens::favourite
