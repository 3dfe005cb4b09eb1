// A save on the number checking screen that could not be written says so: the file stays as
// it was, the set stays in memory, and a later save that can be written keeps it with the rest.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "app_harness.h"
#include "core/games.h"
#include "core/json_codec.h"
#include "log/log.h"

namespace lumora::test {
namespace {

namespace fs = std::filesystem;

bool shows(AppHarness& h, std::string_view text) {
  for (const auto& o : h.objects()) {
    if (o.text == text) return true;
  }
  return false;
}

// Runs `body` with one resource limit lowered to `value`, restored afterwards.
void with_limit(int resource, rlim_t value, const std::function<void()>& body) {
  rlimit old{};
  ASSERT_EQ(::getrlimit(resource, &old), 0);
  rlimit low = old;
  low.rlim_cur = value;
  ASSERT_EQ(::setrlimit(resource, &low), 0);
  body();
  ::setrlimit(resource, &old);
}

// The lowest descriptor not in use: with the limit there, no file can be opened.
rlim_t lowest_free_descriptor() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ::close(fd);
  return static_cast<rlim_t>(fd);
}

TEST(FavouriteSave, AWriteThatFailsSaysSoAndLosesNothing) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& docs, const std::function<void()>& save)> fail;
  };
  const Case cases[] = {
      {"user_fav.json is a directory",
       [](const fs::path& docs, const std::function<void()>& save) {
         fs::remove(docs / "user_fav.json");
         fs::create_directory(docs / "user_fav.json");
         save();
         fs::remove(docs / "user_fav.json");
         write_text(docs / "user_fav.json", "[]");
       }},
      {"full disk",
       [](const fs::path&, const std::function<void()>& save) {
         std::signal(SIGXFSZ, SIG_IGN);
         with_limit(RLIMIT_FSIZE, 16, save);
       }},
      {"no descriptors left",
       [](const fs::path&, const std::function<void()>& save) {
         with_limit(RLIMIT_NOFILE, lowest_free_descriptor(), save);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir docs;
    AppHarness h(docs.path(), dead_server_url());
    h.wait(3000);
    h.run("tap-text 核對");
    // A message box first, so its fonts are open before descriptors run out.
    h.run("tap-image button/btn_check.png");
    h.run("tap-name alert_button");
    h.run("tap-image button/btn_lucky.png");
    const std::string before = read_file(docs / "user_fav.json");
    LogCapture log;
    c.fail(docs.path(), [&] { h.run("tap-image button/btn_save.png"); });
    EXPECT_TRUE(shows(h, "心水組合未能保存！"));
    EXPECT_FALSE(shows(h, "心水組合已經保存！"));
    EXPECT_EQ(h.myapp().favourite_draw.size(), 1u) << "the set stays in memory";
    EXPECT_EQ(read_file(docs / "user_fav.json"), before);
    for (const auto& entry : fs::directory_iterator(docs.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
          << "a temporary file left behind: " << entry.path();
    }

    // Once the file can be written, the next save keeps both sets.
    h.run("tap-name alert_button");
    h.run("tap-image button/btn_save.png");
    EXPECT_TRUE(shows(h, "心水組合已經保存！"));
    const auto favs = decode_favourites(read_file(docs / "user_fav.json"));
    ASSERT_TRUE(favs);
    EXPECT_EQ(favs->size(), 2u);
  }
}

}  // namespace
}  // namespace lumora::test
