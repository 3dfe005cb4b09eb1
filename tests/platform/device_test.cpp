// Device services, the two directories and the random generator.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine_fixture.h"

namespace lumora::platform {
namespace {

// Checks seeded random numbers, file name resolution and the device services. The first two build
// their objects directly; the last goes through a headless engine. Each test sets up its own
// objects, so none depends on another's state.
TEST(RandomNumbers, TheSeedFixesTheSequenceAndBothEndsAreReached) {
  Random a(42), b(42), c(43);
  std::vector<int> sa, sb, sc;
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    sa.push_back(a.uniform_int(1, 49));
    sb.push_back(b.uniform_int(1, 49));
    sc.push_back(c.uniform_int(1, 49));
    seen.insert(sa.back());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  // A set is sorted, so its ends are the smallest and largest draw. 400 draws over 49 values would
  // miss a given end for roughly one seed in 4000; the fixed seed keeps the result repeatable.
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 49);
  EXPECT_EQ(a.uniform_int(7, 7), 7);
  int swapped = a.uniform_int(5, 2);
  EXPECT_TRUE(swapped >= 2 && swapped <= 5);
}

TEST(Directories, NamesThatLeaveTheirDirectoryAreRefused) {
  test::TempDir res, docs;
  Files files(res.path(), docs.path());
  EXPECT_EQ(files.resource("images/red.png"), res.path() / "images/red.png");
  EXPECT_EQ(files.document("user_fav.json"), docs.path() / "user_fav.json");
  // The last name goes down one level and up two, so it ends beside the directory, not in it.
  for (const char* bad : {"", "/etc/passwd", "../x.json", "a/../../x.json"}) {
    EXPECT_FALSE(files.resource(bad)) << bad;
    EXPECT_FALSE(files.document(bad)) << bad;
  }
}

TEST(DeviceServices, FlagsGiveTheModelAndSizeAndTheServicesAnswerHeadless) {
  auto options = test::headless_options(1536, 2048, 360, 480);
  options.device_model = "iPad4,1";
  test::TestEngine engine(options);
  Device& d = engine->device();
  EXPECT_EQ(d.model(), "iPad4,1");
  EXPECT_EQ(d.pixel_width(), 1536);
  EXPECT_EQ(d.pixel_height(), 2048);
  LogCapture log;
  d.hide_status_bar();
  d.set_ambient_audio();
  d.vibrate();
  EXPECT_EQ(d.vibrations(), 1);
  EXPECT_TRUE(log.contains("vibrate"));
  // Checked before quit() as well, to show that the flag comes from that call.
  EXPECT_FALSE(engine->quit_requested());
  d.quit();
  EXPECT_TRUE(engine->quit_requested());
}

}  // namespace
}  // namespace lumora::platform
