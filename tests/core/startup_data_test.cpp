#include "core/startup_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "core/games.h"
#include "log/log.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {
namespace fs = std::filesystem;
using test::read_text;
using test::TempDir;
using test::write_text;

std::string draw_list_json(std::string_view first_draw_no) {
  return R"([{"draw_no":")" + std::string(first_draw_no) +
         R"(","draw_type":"1","draw_date_cn":"115/02/26","draw_date_en":"2026-02-26",)"
         R"("no1":"05","no2":"12","no7":"08"},{"draw_no":"old","no1":"01"}])";
}

// Runs `body` as a user whom file permissions bind. Root reads every file whatever its mode,
// so as root the body runs in a child process that gives the temporary directories to
// "nobody" and becomes that user; its failures come back as its exit status.
void as_unprivileged(std::initializer_list<const TempDir*> dirs,
                     const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  constexpr uid_t kNobody = 65534;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ok = true;
    for (const TempDir* d : dirs) {
      ok = ok && ::chown(d->path().c_str(), kNobody, kNobody) == 0;
      for (const auto& e : fs::recursive_directory_iterator(d->path())) {
        ok = ok && ::lchown(e.path().c_str(), kNobody, kNobody) == 0;
      }
    }
    ok = ok && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    if (!ok) ::_exit(3);
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (see its output above)";
}

class StartupDataTest : public ::testing::Test {
 protected:
  StartupDataTest() : store_(res_.path(), docs_.path()) {
    for (std::string_view name : kSeedOrder) {
      const std::string n(name);
      if (n.find("_list.json") != std::string::npos || n.find("_result.json") != std::string::npos) {
        write_text(res_ / n, draw_list_json("seed " + n));
      }
    }
    write_text(res_ / "biglotto_prizeinfo.json",
               R"([{"prize":"頭獎","prize_amount":"100","prize_unit":"1"}])");
    for (const char* n : {"today539_prizeinfo.json", "powerball_prizeinfo.json",
                          "doublewin_prizeinfo.json"}) {
      write_text(res_ / n, "[]");
    }
    write_text(res_ / "user_fav.json", "[]");
    write_text(res_ / "hotcoldnumber.json", R"([{"draw_type":"1","numbers":"7","total":"9"}])");
  }

  TempDir res_, docs_;
  Utility store_;
  MyApp app_;
};

TEST_F(StartupDataTest, FirstRunSeedsEverythingAndLoadsTheSeeds) {
  seed_and_load(store_, app_);
  for (std::string_view name : kSeedOrder) EXPECT_TRUE(fs::exists(docs_ / name)) << name;
  ASSERT_EQ(app_.power_ball_list()->size(), 2u);
  EXPECT_EQ(app_.power_ball_list()->front().draw_no(), "seed power_ball_list.json");
  EXPECT_EQ(app_.big_lotto_list()->front().draw_no(), "seed big_lotto_list.json");
  EXPECT_EQ(app_.today_lotto_list()->front().no(1), "05");
  EXPECT_EQ(app_.star_lotto_list()->front().draw_no(), "seed star_lotto_list.json");
  EXPECT_EQ(app_.doublewin_result()->front().draw_no(), "seed doublewin_result.json");
  EXPECT_TRUE(app_.daifullchoi_result()->empty());  // seeded, never loaded
  ASSERT_EQ(app_.prizeinfo->size(), 1u);
  EXPECT_EQ(app_.prizeinfo->front().prize, "頭獎");
  ASSERT_EQ(app_.hotcoldnumber->size(), 1u);
  EXPECT_TRUE(app_.favourite_draw.empty());
  EXPECT_EQ(&app_.draw_list(4), &app_.star_lotto_list());
  EXPECT_TRUE(app_.draw_list(5)->empty());
}

TEST_F(StartupDataTest, DocumentsCopiesWinOverSeeds) {
  write_text(docs_ / "big_lotto_list.json", draw_list_json("115000099"));
  write_text(docs_ / "user_fav.json",
             R"([{"draw_no":"","drawtype":3,"no1":1,"no2":2,"no3":3,"no4":4,"no5":5,)"
             R"("no6":"","no7":"","no8":"","cdate":"c","used":true}])");
  seed_and_load(store_, app_);
  EXPECT_EQ(app_.big_lotto_list()->front().draw_no(), "115000099");
  ASSERT_EQ(app_.favourite_draw.size(), 1u);
  EXPECT_EQ(app_.favourite_draw[0].no(5), 5);
  EXPECT_EQ(app_.favourite_draw[0].cdate, "c");
}

TEST_F(StartupDataTest, UndecodableDrawListLoadsItsSeedCopy) {
  const std::string cut = draw_list_json("115000099").substr(0, 60);
  write_text(docs_ / "today_lotto_list.json", cut);
  write_text(docs_ / "hotcoldnumber.json", R"({"draw_type":"1"})");
  LogCapture log;
  seed_and_load(store_, app_);
  EXPECT_EQ(app_.today_lotto_list()->front().draw_no(), "seed today_lotto_list.json");
  EXPECT_EQ(app_.hotcoldnumber->size(), 1u);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("today_lotto_list.json"));
  EXPECT_TRUE(log.contains("hotcoldnumber.json"));
  // Server data: the seed copy replaces the damaged file, so screens reading it agree.
  EXPECT_EQ(read_text(docs_ / "today_lotto_list.json"), read_text(res_ / "today_lotto_list.json"));
  EXPECT_EQ(read_text(docs_ / "hotcoldnumber.json"), read_text(res_ / "hotcoldnumber.json"));
}

// Every kind of damaged entry in place of a list or the prize file: start-up neither hangs nor
// fails, loads the seed and leaves the seed's bytes in a regular file by that name, which a
// second start-up reads as it is.
TEST_F(StartupDataTest, DamagedListEntriesAreReplacedByTheSeedCopy) {
  using Damage = void (*)(const fs::path&);
  const std::pair<const char*, Damage> damages[] = {
      {"empty", [](const fs::path& p) { write_text(p, ""); }},
      {"truncated", [](const fs::path& p) { write_text(p, draw_list_json("x").substr(0, 30)); }},
      {"garbage", [](const fs::path& p) { write_text(p, "\x01\xff not json"); }},
      {"object", [](const fs::path& p) { write_text(p, R"({"draw_no":"1"})"); }},
      {"directory",
       [](const fs::path& p) {
         fs::create_directory(p);
         write_text(p / "x", "y");
       }},
      {"dangling link", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); }},
      {"link to a directory", [](const fs::path& p) { fs::create_directory_symlink("/", p); }},
      // Over the byte cap: sparse, so it costs no disk, and must cost no memory either.
      {"two sparse gigabytes",
       [](const fs::path& p) {
         write_text(p, "[");
         fs::resize_file(p, std::uintmax_t{2} << 30);
       }},
      // A list that would decode to far more memory than its bytes.
      {"empty objects",
       [](const fs::path& p) {
         std::string many = "[{}";
         for (int i = 0; i < 5000; ++i) many += ",{}";
         write_text(p, many + "]");
       }},
  };
  for (const auto& [what, damage] : damages) {
    for (const char* name : {"big_lotto_list.json", "biglotto_prizeinfo.json"}) {
      SCOPED_TRACE(std::string(what) + " " + name);
      TempDir docs;
      Utility store(res_.path(), docs.path());
      damage(docs / name);
      MyApp app;
      seed_and_load(store, app);
      if (std::string_view(name) == "big_lotto_list.json") {
        ASSERT_FALSE(app.big_lotto_list()->empty());
        EXPECT_EQ(app.big_lotto_list()->front().draw_no(), "seed big_lotto_list.json");
      } else {
        ASSERT_EQ(app.prizeinfo->size(), 1u);
      }
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(docs / name)));
      EXPECT_EQ(read_text(docs / name), read_text(res_ / name));
      EXPECT_EQ(load_draw_list(store, "big_lotto_list.json")->front().draw_no(),
                "seed big_lotto_list.json");
    }
  }
}

// A FIFO in place of a data file must not block start-up: opening it for reading waits for a
// writer that never comes. Run on a thread so a regression fails here instead of hanging.
TEST_F(StartupDataTest, FifoDataFilesStartWithTheSeed) {
  for (std::string_view name : kSeedOrder) {
    ASSERT_EQ(::mkfifo((docs_ / name).c_str(), 0600), 0) << name;
  }
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  auto app = std::make_shared<MyApp>();
  auto store = std::make_shared<Utility>(res_.path(), docs_.path());
  std::thread([done, app, store] {
    seed_and_load(*store, *app);
    done->set_value();
  }).detach();
  ASSERT_EQ(finished.wait_for(std::chrono::seconds(20)), std::future_status::ready)
      << "start-up blocked on a FIFO";
  EXPECT_EQ(app->big_lotto_list()->front().draw_no(), "seed big_lotto_list.json");
  EXPECT_EQ(app->star_lotto_list()->front().draw_no(), "seed star_lotto_list.json");
  EXPECT_EQ(app->prizeinfo->size(), 1u);
  EXPECT_EQ(app->hotcoldnumber->size(), 1u);
  EXPECT_TRUE(app->favourite_draw.empty());
  EXPECT_EQ(read_text(docs_ / "big_lotto_list.json"), read_text(res_ / "big_lotto_list.json"));
}

TEST_F(StartupDataTest, UndecodableFavouritesAreSetAsideBeforeAnySave) {
  const std::string broken = R"([{"drawtype":1,"no1":5,"used":true},{"drawtype":2,)";
  write_text(docs_ / "user_fav.json", broken);
  LogCapture log;
  seed_and_load(store_, app_);
  EXPECT_TRUE(app_.favourite_draw.empty());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(read_text(docs_ / "user_fav.json.unreadable-1"), broken);
  EXPECT_FALSE(fs::exists(docs_ / "user_fav.json"));

  // A save now writes a fresh file; the user's old bytes stay aside.
  app_.favourite_draw.push_back(FavouriteRecord::template_record());
  ASSERT_TRUE(store_.savedata("user_fav.json", Dir::documents, app_.favourite_draw));
  EXPECT_EQ(read_text(docs_ / "user_fav.json.unreadable-1"), broken);

  // A second start-up reads the new file and sets nothing more aside.
  MyApp again;
  seed_and_load(store_, again);
  EXPECT_EQ(again.favourite_draw.size(), 1u);
  EXPECT_FALSE(fs::exists(docs_ / "user_fav.json.unreadable-2"));
}

// A favourites file that exists but cannot be read used to load as no favourites and stay
// where it was, so the first save renamed a one-set list over every saved set.
TEST_F(StartupDataTest, UnreadableFavouritesAreSetAsideByteForByte) {
  const std::string sets = R"([{"drawtype":1,"no1":5,"used":true},{"drawtype":3,"used":true}])";
  write_text(docs_ / "user_fav.json", sets);
  ::chmod((docs_ / "user_fav.json").c_str(), 0);
  as_unprivileged({&res_, &docs_}, [&] {
    LogCapture log;
    seed_and_load(store_, app_);
    EXPECT_TRUE(app_.favourite_draw.empty());
    EXPECT_TRUE(log.contains("cannot be read"));
    EXPECT_FALSE(fs::exists(docs_ / "user_fav.json"));
    app_.favourite_draw.push_back(FavouriteRecord::template_record());
    EXPECT_TRUE(store_.savedata("user_fav.json", Dir::documents, app_.favourite_draw));
  });
  // The old bytes, unchanged, beside the new file.
  const fs::path aside = docs_ / "user_fav.json.unreadable-1";
  ::chmod(aside.c_str(), 0600);
  EXPECT_EQ(read_text(aside), sets);
  EXPECT_EQ(decode_favourites(*read_text(docs_ / "user_fav.json"))->size(), 1u);
}

// When the file cannot even be set aside (here: the documents directory is read-only at
// start-up), nothing replaces it, not even once the directory can be written again: the save
// and the delete report the failure instead, until a later read can keep its bytes aside.
TEST_F(StartupDataTest, FavouritesThatCannotBeSetAsideAreNeverRewritten) {
  struct Case {
    const char* what;
    std::string content;
    bool readable;
  };
  const Case cases[] = {
      {"unreadable", R"([{"drawtype":1,"no1":5,"used":true}])", false},
      {"cut short", R"([{"drawtype":1,"no1":5,"used":true},{"draw)", true},
      {"junk elements", R"([{"drawtype":1,"no1":5,"used":true},7])", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir docs;
    Utility store(res_.path(), docs.path());
    for (std::string_view name : kSeedOrder) store.setup_FILE(name);
    write_text(docs / "user_fav.json", c.content);
    if (!c.readable) ::chmod((docs / "user_fav.json").c_str(), 0);
    as_unprivileged({&res_, &docs}, [&] {
      LogCapture quiet;
      ::chmod(docs.path().c_str(), 0500);
      MyApp app;
      seed_and_load(store, app);
      ::chmod(docs.path().c_str(), 0700);
      EXPECT_TRUE(store.is_held("user_fav.json"));
      app.favourite_draw.push_back(FavouriteRecord::template_record());
      {
        LogCapture log;
        EXPECT_FALSE(store.savedata("user_fav.json", Dir::documents, app.favourite_draw));
        EXPECT_EQ(log.lines().size(), 1u);
      }
      ::chmod((docs / "user_fav.json").c_str(), 0600);
      EXPECT_EQ(read_text(docs / "user_fav.json"), c.content);
      ::chmod((docs / "user_fav.json").c_str(), c.readable ? 0600 : 0);
      // The next read (the favourites screen's) keeps the bytes aside now that it can, and
      // saves go through again.
      read_favourites(store);
      EXPECT_FALSE(store.is_held("user_fav.json"));
      EXPECT_TRUE(store.savedata("user_fav.json", Dir::documents, app.favourite_draw));
    });
    const fs::path aside = docs / "user_fav.json.unreadable-1";
    ::chmod(aside.c_str(), 0600);
    EXPECT_EQ(read_text(aside), c.content);
  }
}

// A kill between creating a write's temporary file and renaming it leaves the file behind;
// start-up removes such leftovers of the data files and nothing else.
TEST_F(StartupDataTest, UnfinishedWritesAreClearedAway) {
  write_text(docs_ / "user_fav.json", "[]");
  write_text(docs_ / ".user_fav.json.tmp-Ab12Cd", "[{\"dra");
  write_text(docs_ / ".big_lotto_list.json.tmp-zzzzzz", "[");
  write_text(docs_ / ".user_fav.json.tmp-notmine", "x");
  write_text(docs_ / "notes.tmp-Ab12Cd", "x");
  LogCapture log;
  seed_and_load(store_, app_);
  EXPECT_FALSE(fs::exists(docs_ / ".user_fav.json.tmp-Ab12Cd"));
  EXPECT_FALSE(fs::exists(docs_ / ".big_lotto_list.json.tmp-zzzzzz"));
  EXPECT_TRUE(fs::exists(docs_ / ".user_fav.json.tmp-notmine"));
  EXPECT_TRUE(fs::exists(docs_ / "notes.tmp-Ab12Cd"));
  EXPECT_EQ(read_text(docs_ / "user_fav.json"), "[]");
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(StartupDataTest, FavouritesWithJunkElementsKeepTheRestAndACopy) {
  const std::string mixed = R"([{"drawtype":1,"no1":5,"used":true},42,{"drawtype":2,"used":true}])";
  write_text(docs_ / "user_fav.json", mixed);
  LogCapture log;
  seed_and_load(store_, app_);
  ASSERT_EQ(app_.favourite_draw.size(), 2u);
  EXPECT_EQ(app_.favourite_draw[1].drawtype_code(), 2);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(read_text(docs_ / "user_fav.json"), mixed);
  EXPECT_EQ(read_text(docs_ / "user_fav.json.unreadable-1"), mixed);
}

TEST_F(StartupDataTest, EmptyFavouritesFileIsNoFavourites) {
  write_text(docs_ / "user_fav.json", "");
  seed_and_load(store_, app_);
  EXPECT_TRUE(app_.favourite_draw.empty());
  EXPECT_EQ(read_text(docs_ / "user_fav.json"), "");  // left as seeding found it
  EXPECT_FALSE(fs::exists(docs_ / "user_fav.json.unreadable-1"));
}

TEST_F(StartupDataTest, MissingSeedsGiveEmptyListsNotACrash) {
  fs::remove(res_ / "doublewin_result.json");
  fs::remove(res_ / "user_fav.json");
  write_text(res_ / "star_lotto_list.json", "garbage");
  LogCapture log;
  seed_and_load(store_, app_);
  EXPECT_TRUE(app_.doublewin_result()->empty());
  EXPECT_TRUE(app_.star_lotto_list()->empty());
  EXPECT_TRUE(app_.favourite_draw.empty());
  EXPECT_FALSE(fs::exists(docs_ / "doublewin_result.json"));
  EXPECT_FALSE(log.lines().empty());
}

TEST_F(StartupDataTest, ScreensHoldingAnOldListKeepIt) {
  seed_and_load(store_, app_);
  const DrawList held = app_.power_ball_list();
  write_text(docs_ / "power_ball_list.json", draw_list_json("newer"));
  seed_and_load(store_, app_);
  EXPECT_EQ(held->front().draw_no(), "seed power_ball_list.json");
  EXPECT_EQ(app_.power_ball_list()->front().draw_no(), "newer");
}

}  // namespace
}  // namespace lumora
