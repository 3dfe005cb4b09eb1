// Saves of "user_fav.json" from two instances of the app on one documents directory, and the
// lock that takes them in turn.

#include "core/favourites_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/file_lock.h"
#include "core/games.h"
#include "core/json_codec.h"
#include "core/startup_data.h"
#include "log/log.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {
namespace fs = std::filesystem;
using test::TempDir;

FavouriteRecord set_of(int drawtype, int first) {
  FavouriteRecord f = FavouriteRecord::template_record();
  f.drawtype = FavValue::number(drawtype);
  for (int k = 1; k <= 5; ++k) f.no_field(k) = FavValue::number(first + k - 1);
  f.cdate.reset();
  f.used = true;
  return f;
}

// A save as the checking screen makes it: the set appended.
auto appends(const FavouriteRecord& f) {
  return [f](std::vector<FavouriteRecord>& favs) {
    favs.push_back(f);
    return favs.size() - 1;
  };
}

class FavouritesFileTest : public ::testing::Test {
 protected:
  FavouritesFileTest() : one_(res_.path(), docs_.path()), two_(res_.path(), docs_.path()) {}

  std::vector<FavouriteRecord> file() const {
    return decode_favourites(docs_.read("user_fav.json")).value_or(std::vector<FavouriteRecord>{});
  }

  TempDir res_, docs_;
  Utility one_, two_;  // two instances' stores on one documents directory
  MyApp first_, second_;
};

TEST_F(FavouritesFileTest, TwoInstancesSavingKeepEachOthersSets) {
  docs_.write("user_fav.json", "[]");
  first_.favourite_draw = load_favourites(one_);
  second_.favourite_draw = load_favourites(two_);  // both started on an empty file
  ASSERT_TRUE(save_favourite(one_, first_, appends(set_of(3, 1))));
  ASSERT_TRUE(save_favourite(two_, second_, appends(set_of(2, 10))));
  ASSERT_TRUE(save_favourite(one_, first_, appends(set_of(1, 20))));
  EXPECT_EQ(file(), (std::vector{set_of(3, 1), set_of(2, 10), set_of(1, 20)}));
  EXPECT_EQ(first_.favourite_draw, file()) << "each shows what the file holds after its save";
}

TEST_F(FavouritesFileTest, ASetThatCouldNotBeWrittenGoesInWithTheNextSave) {
  docs_.write("user_fav.json", "[]");
  one_.hold("user_fav.json");  // nothing may write it
  LogCapture log;
  EXPECT_FALSE(save_favourite(one_, first_, appends(set_of(3, 1))));
  EXPECT_EQ(first_.favourite_draw, (std::vector{set_of(3, 1)})) << "shown all the same";
  EXPECT_EQ(docs_.read("user_fav.json"), "[]");
  // Meanwhile the other instance saved; then this one can write again.
  ASSERT_TRUE(save_favourite(two_, second_, appends(set_of(2, 10))));
  Utility again(res_.path(), docs_.path());
  ASSERT_TRUE(save_favourite(again, first_, appends(set_of(1, 20))));
  EXPECT_EQ(file(), (std::vector{set_of(2, 10), set_of(3, 1), set_of(1, 20)}));
  EXPECT_TRUE(first_.favourite_unsaved.empty());
  // A set the file holds already is not written twice.
  first_.favourite_unsaved = {set_of(2, 10)};
  ASSERT_TRUE(save_favourite(again, first_, appends(set_of(6, 30))));
  EXPECT_EQ(file().size(), 4u);
}

TEST_F(FavouritesFileTest, WhileAnotherHoldsTheLockNothingIsWritten) {
  docs_.write("user_fav.json", "[]");
  const FileLock other(docs_.path() / kFavouritesLockFile, std::chrono::milliseconds(0));
  ASSERT_TRUE(other.held());
  EXPECT_FALSE(FileLock(docs_.path() / kFavouritesLockFile, std::chrono::milliseconds(0)).held());
  LogCapture log;
  EXPECT_FALSE(save_favourite(one_, first_, appends(set_of(3, 1))));  // after the wait
  EXPECT_TRUE(log.contains("another instance"));
  EXPECT_EQ(docs_.read("user_fav.json"), "[]");
  EXPECT_EQ(first_.favourite_unsaved.size(), 1u);
}

TEST_F(FavouritesFileTest, AFileThatCannotBeReadIsLeftAndNotWritten) {
  // Root reads any file: a directory by the name stands in for one that cannot be read.
  fs::create_directory(docs_.path() / "user_fav.json");
  first_.favourite_draw = {set_of(3, 1)};
  LogCapture log;
  EXPECT_FALSE(save_favourite(one_, first_, appends(set_of(2, 10))));
  EXPECT_TRUE(fs::is_directory(docs_.path() / "user_fav.json")) << "not set aside";
  EXPECT_EQ(first_.favourite_draw, (std::vector{set_of(3, 1), set_of(2, 10)}));
}

}  // namespace
}  // namespace lumora
