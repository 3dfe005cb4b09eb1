// A delete on the favourites screen that cannot be written says so: the row stays, since the
// set was not deleted, and so does the file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "app_harness.h"
#include "core/json_codec.h"

namespace lumora::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotDeleted = "心水組合未能刪除！";
constexpr const char* kTwoSets =
    R"([{"draw_no":1,"drawtype":3,"no1":1,"no2":2,"no3":3,"no4":4,"no5":5,"used":true},)"
    R"({"draw_no":2,"drawtype":2,"no1":6,"no2":7,"no3":8,"no4":9,"no5":10,"no6":11,"used":true}])";

// Sets or clears the immutable attribute, which even root cannot write past; false where the
// file system or the process's capabilities do not allow it.
bool set_immutable(const fs::path& p, bool on) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

bool shows(AppHarness& h, std::string_view text) {
  for (const auto& o : h.objects()) {
    if (o.text == text) return true;
  }
  return false;
}

TEST(FavouriteDeleteApp, ADeleteThatCannotBeWrittenSaysSoAndKeepsTheRowAndTheFile) {
  using Blocked = std::function<bool(const fs::path& file, const std::function<void()>& tap)>;
  struct Case {
    const char* what;
    Blocked delete_blocked;  // taps delete with the file blocked; false: not possible here
  };
  const Case cases[] = {
      {"full disk",
       [](const fs::path&, const std::function<void()>& tap) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit old{};
         ::getrlimit(RLIMIT_FSIZE, &old);
         rlimit low = old;
         low.rlim_cur = 16;
         ::setrlimit(RLIMIT_FSIZE, &low);
         tap();
         ::setrlimit(RLIMIT_FSIZE, &old);
         return true;
       }},
      {"immutable file",
       [](const fs::path& file, const std::function<void()>& tap) {
         if (!set_immutable(file, true)) return false;
         tap();
         return set_immutable(file, false);
       }},
      // Root writes any file: a name taken by a directory since start-up blocks it whoever runs.
      {"the name taken by a directory",
       [](const fs::path& file, const std::function<void()>& tap) {
         const fs::path moved = file.string() + ".moved";
         fs::rename(file, moved);
         fs::create_directory(file);
         tap();
         fs::remove(file);
         fs::rename(moved, file);
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir docs;
    write_text(docs / "user_fav.json", kTwoSets);
    AppHarness h(docs.path(), dead_server_url());
    h.wait(3000);
    h.run("tap-text 心水組合");
    ASSERT_TRUE(h.shows_name("fav_1_delete"));
    if (!c.delete_blocked(docs / "user_fav.json", [&] { h.run("tap-name fav_0_delete"); })) {
      std::cout << "[ SKIPPED  ] " << c.what << ": not possible here\n";
      continue;
    }
    EXPECT_TRUE(shows(h, kNotDeleted));
    EXPECT_TRUE(h.shows_name("fav_1_delete")) << "both rows stay";
    EXPECT_EQ(h.myapp().favourite_draw.size(), 2u);
    EXPECT_EQ(read_file(docs / "user_fav.json"), kTwoSets);

    // Once the file can be written, the delete goes through without a word.
    h.run("tap-name alert_button");
    h.run("tap-name fav_0_delete");
    EXPECT_FALSE(shows(h, kNotDeleted));
    EXPECT_FALSE(h.shows_name("fav_1_delete"));
    const auto favs = decode_favourites(read_file(docs / "user_fav.json"));
    ASSERT_TRUE(favs);
    ASSERT_EQ(favs->size(), 1u);
    EXPECT_EQ(favs->at(0).drawtype_code(), 2);
  }
}

}  // namespace
}  // namespace lumora::test
