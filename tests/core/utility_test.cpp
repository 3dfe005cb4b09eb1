/*
 * Runs a Utility over two temporary directories, one for resources and one for documents, and
 * checks what each operation leaves on disk. Seeding copies from resources to documents, jsonFile
 * reads either directory, and the saves that succeed go to documents. Where a write is made to
 * fail, the tests require false, one log line and unchanged old contents. The last tests move or
 * copy a file aside under a numbered name.
 */
#include "core/utility.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "core/games.h"
#include "core/json_codec.h"
#include "log/log.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {
namespace fs = std::filesystem;
using test::read_text;
using test::TempDir;
using test::write_text;

class UtilityTest : public ::testing::Test {
 protected:
  UtilityTest() : store_(res_.path(), docs_.path()) {}

  void seed_all() {
    // Each seed contains its own name, so a copy stored under another file's name would show up
    // when the contents are compared.
    for (std::string_view name : kSeedOrder) {
      write_text(res_ / name, "[\"seed of " + std::string(name) + "\"]");
    }
  }
  std::size_t entries_in_documents() const {
    // Counts direct entries only, whatever their kind: a leftover temporary file counts, the
    // contents of a subdirectory do not.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(docs_.path()), {}));
  }

  // Declared before store_ because members are initialised in declaration order and the store's
  // constructor takes both paths.
  TempDir res_, docs_;
  Utility store_;
};

TEST_F(UtilityTest, SeedingAnEmptyDocumentsDirectoryCopiesAllTwelveFiles) {
  seed_all();
  for (std::string_view name : kSeedOrder) store_.setup_FILE(name);
  EXPECT_EQ(entries_in_documents(), 12u);  // and no temporary files left behind
  for (std::string_view name : kSeedOrder) {
    EXPECT_EQ(read_text(docs_ / name), read_text(res_ / name)) << name;
  }
}

TEST_F(UtilityTest, SeedingLeavesAnExistingFileUntouched) {
  seed_all();
  write_text(docs_ / "user_fav.json", "");
  write_text(docs_ / "hotcoldnumber.json", "not json at all");
  // A directory that has the name of a seed counts as existing too, and must not be replaced.
  fs::create_directory(docs_ / "big_lotto_list.json");
  for (std::string_view name : kSeedOrder) store_.setup_FILE(name);
  EXPECT_EQ(read_text(docs_ / "user_fav.json"), "");
  EXPECT_EQ(read_text(docs_ / "hotcoldnumber.json"), "not json at all");
  EXPECT_TRUE(fs::is_directory(docs_ / "big_lotto_list.json"));
  EXPECT_EQ(read_text(docs_ / "power_ball_list.json"), read_text(res_ / "power_ball_list.json"));
}

TEST_F(UtilityTest, MissingSeedCopyLogsAndCreatesNothing) {
  LogCapture log;
  // seed_all was not called, so there is no resource to copy.
  store_.setup_FILE("doublewin_result.json");
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("doublewin_result.json"));
  EXPECT_EQ(entries_in_documents(), 0u);
}

TEST_F(UtilityTest, JsonFileReadsTheDirectoryAskedFor) {
  write_text(res_ / "today_lotto_list.json", "[1]");
  EXPECT_EQ(store_.jsonFile("today_lotto_list.json"), "[1]");  // resources by default
  // A missing file gives nullopt, while the empty file written below gives an empty string;
  // callers can tell the two apart.
  EXPECT_EQ(store_.jsonFile("today_lotto_list.json", Dir::documents), std::nullopt);
  write_text(docs_ / "today_lotto_list.json", "");
  EXPECT_EQ(store_.jsonFile("today_lotto_list.json", Dir::documents), "");
  const auto text = store_.jsonFile("today_lotto_list.json", Dir::resources);
  ASSERT_TRUE(text);
  // The text must come with at least json_padding() bytes of unused capacity after it.
  EXPECT_GE(text->capacity() - text->size(), json_padding());
}

TEST_F(UtilityTest, NamesThatAreNotBareFileNamesAreRefused) {
  LogCapture log;
  write_text(res_ / "x.json", "[]");
  // This path leads up and back into the resources directory, to the x.json that exists there. The
  // nullopt therefore comes from refusing the name, not from a missing file.
  EXPECT_EQ(store_.jsonFile("../" + res_.path().filename().string() + "/x.json"), std::nullopt);
  EXPECT_FALSE(store_.save_list("sub/x.json", "[]"));
  EXPECT_FALSE(store_.save_list("..", "[]"));
  EXPECT_FALSE(store_.save_list("", "[]"));
  // One line for each refusal: one read and three saves.
  EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(UtilityTest, SavedataWritesTheFavouritesWhole) {
  std::vector<FavouriteRecord> favs(2, FavouriteRecord::template_record());
  favs[0].used = true;
  favs[0].no_field(1) = FavValue::number(9);
  favs[1].cdate = "kept";
  write_text(docs_ / "user_fav.json", std::string(10000, ' ') + "[]");  // a longer old file
  ASSERT_TRUE(store_.savedata("user_fav.json", Dir::documents, favs));
  EXPECT_EQ(read_text(docs_ / "user_fav.json"), encode_favourites(favs));
  EXPECT_EQ(decode_favourites(*read_text(docs_ / "user_fav.json")), favs);
  EXPECT_EQ(entries_in_documents(), 1u);

  LogCapture log;
  // Resources are read-only for savedata: it returns false and creates no file there.
  EXPECT_FALSE(store_.savedata("user_fav.json", Dir::resources, favs));
  EXPECT_FALSE(fs::exists(res_ / "user_fav.json"));
}

TEST_F(UtilityTest, FailedWriteKeepsTheOldFile) {
  // The target is a directory: the rename fails.
  fs::create_directory(docs_ / "powerball_prizeinfo.json");
  // A file inside the directory shows that the failed save neither removed nor emptied it. It is
  // not part of the entry count below.
  write_text(docs_ / "powerball_prizeinfo.json" / "inside", "x");
  LogCapture log;
  EXPECT_FALSE(store_.save_list("powerball_prizeinfo.json", "[]"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(read_text(docs_ / "powerball_prizeinfo.json" / "inside"), "x");
  EXPECT_EQ(entries_in_documents(), 1u);  // the temporary file is gone
}

TEST_F(UtilityTest, FullDiskKeepsTheOldFile) {
  // A file size limit stands in for a full disk: the write fails part-way.
  write_text(docs_ / "user_fav.json", "[{\"used\":true}]");
  // The records must encode to more than the 1000 bytes allowed below, or the write would succeed.
  std::vector<FavouriteRecord> many(200, FavouriteRecord::template_record());
  ::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit returns an error; by default the signal would end
  // the test process.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  LogCapture log;
  // The result is kept and the old limit restored before any check runs, so the limit covers this
  // save alone.
  const bool ok = store_.savedata("user_fav.json", Dir::documents, many);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(read_text(docs_ / "user_fav.json"), "[{\"used\":true}]");
  EXPECT_EQ(entries_in_documents(), 1u);
}

TEST_F(UtilityTest, ReadOnlyDocumentsDirectoryKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  write_text(docs_ / "hotcoldnumber.json", "[1]");
  // Without write permission no entry can be created or renamed in the directory, though its files
  // can still be read.
  fs::permissions(docs_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  LogCapture log;
  EXPECT_FALSE(store_.save_list("hotcoldnumber.json", "[2]"));
  fs::permissions(docs_.path(), fs::perms::owner_all);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(read_text(docs_ / "hotcoldnumber.json"), "[1]");
}

TEST_F(UtilityTest, SetAsideNeverOverwrites) {
  write_text(docs_ / "user_fav.json", "first");
  const auto a = store_.set_aside("user_fav.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->filename(), "user_fav.json.unreadable-1");
  EXPECT_FALSE(fs::exists(docs_ / "user_fav.json"));
  write_text(docs_ / "user_fav.json", "second");
  // The name ending in 1 is taken by now, so the next number is used and the first file keeps its
  // contents.
  const auto b = store_.set_aside("user_fav.json");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->filename(), "user_fav.json.unreadable-2");
  EXPECT_EQ(read_text(*a), "first");
  EXPECT_EQ(read_text(*b), "second");
}

TEST_F(UtilityTest, KeepCopyAsideOnlyOnceForTheSameBytes) {
  write_text(docs_ / "user_fav.json", "[1,{}]");
  const auto a = store_.keep_copy_aside("user_fav.json");
  // The bytes equal those of the copy already kept, so the same path comes back and no second copy
  // is made. Changed bytes, as below, get the next number.
  const auto b = store_.keep_copy_aside("user_fav.json");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(read_text(*a), "[1,{}]");
  EXPECT_EQ(read_text(docs_ / "user_fav.json"), "[1,{}]");
  write_text(docs_ / "user_fav.json", "[2,{}]");
  const auto c = store_.keep_copy_aside("user_fav.json");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->filename(), "user_fav.json.unreadable-2");
}

}  // namespace
}  // namespace lumora
