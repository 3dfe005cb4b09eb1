// The demo executable driven through the headless driver, as a test script would drive
// the app: exit status, the dump, and screenshots against golden images.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/golden_compare.h"
#include "support/temp_dir.h"

namespace lumora::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
  // Stays -1 when the process did not exit by itself, for instance when a signal killed it, so
  // such a run equals no expected exit code.
  int status = -1;
  std::string err;  // what it wrote on stderr
};

// Each test gets its own output directory and drives the demo as a separate process: run() writes
// the script and starts the executable, then dump() and the object helpers read back what the
// script left behind.
class DemoE2E : public ::testing::Test {
 protected:
  // Output stays in the build tree, so a failing screenshot can be looked at.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    out_ = fs::path(LUMORA_BINARY_DIR) / "e2e/platform_demo" / info->name();
    // Emptied before each test, because the checks that a file does not exist would otherwise trip
    // over one left by an earlier run.
    fs::remove_all(out_);
    fs::create_directories(out_);
  }

  std::string out(const std::string& name) const { return (out_ / name).string(); }

  // Runs the script to its end before returning. Every call overwrites script.txt and stderr.txt,
  // so the outcome carries its own copy of the error text. The flags go into the command unquoted,
  // which lets one string hold an option and its value.
  Outcome run(const std::string& script, const std::string& flags = "") {
    write_text(out_ / "script.txt", script);
    std::string cmd = std::string("'") + PLATFORM_DEMO_EXE + "' --headless --documents '" +
                      docs_.path().string() + "' --script '" + out("script.txt") + "' " + flags +
                      " 2> '" + out("stderr.txt") + "'";
    int raw = std::system(cmd.c_str());
    Outcome r;
    // std::system returns a wait status, not the exit code, so the code has to be unpacked, and
    // only after a normal exit.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = read_text(out_ / "stderr.txt").value_or("");
    return r;
  }

  json dump(const std::string& name) const {
    std::ifstream in(out_ / name);
    return json::parse(in);
  }

  // First object whose key holds exactly this value, or null. The pointer points into d, so the
  // dump must outlive it.
  static const json* object(const json& d, const std::string& key, const std::string& value) {
    for (const json& o : d["objects"])
      if (o.value(key, "") == value) return &o;
    return nullptr;
  }
  // A missing object gives a text naming it, so a comparison fails readably instead of reading
  // through null.
  static std::string text_of(const json& d, const std::string& name) {
    const json* o = object(d, "name", name);
    return o ? o->value("text", "") : "(no " + name + ")";
  }

  fs::path out_;
  // One per fixture object, so several runs within a test share the same documents directory.
  TempDir docs_;
};

TEST_F(DemoE2E, ScriptOpensTheModalBoxUsesTheTopLayerWaitsAndShakes) {
  // Only the waits add up to the final time: 125 + 125 + 2750 = 3000 ms. The first dump after
  // opening falls halfway through a 250 ms fade, hence the alpha of 0.5 below.
  Outcome r = run("dump " + out("start.json") +
                  "\n"
                  "tap-name open\n"
                  "wait 125\n"
                  "dump " +
                  out("fading.json") +
                  "\n"
                  "wait 125\n"
                  "tap-text Taps: 1      # under the modal box: blocked\n"
                  "tap 160 160           # the same, by position\n"
                  "tap-name top          # the top layer is above the box\n"
                  "dump " +
                  out("box.json") +
                  "\n"
                  "tap-name close\n"
                  "wait 2750\n"
                  "shake\n"
                  "dump " +
                  out("end.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;

  json start = dump("start.json");
  EXPECT_EQ(start["time_ms"], 0);
  EXPECT_EQ(start["scene"], "demo_home");
  EXPECT_TRUE(start["overlay"].is_null());
  EXPECT_EQ(text_of(start, "taps"), "Taps: 0");
  EXPECT_EQ(text_of(start, "timer"), "Waiting");
  EXPECT_EQ((*object(start, "name", "badge"))["alpha"], 1);

  json fading = dump("fading.json");
  EXPECT_EQ(fading["overlay"], "demo_box");
  EXPECT_EQ((*object(fading, "name", "close"))["alpha"], 0.5);
  EXPECT_EQ((*object(fading, "name", "close"))["layer"], "demo_box");

  json box = dump("box.json");
  EXPECT_EQ((*object(box, "name", "close"))["alpha"], 1);
  // Still the count from before the box was up: the two taps under it added nothing.
  EXPECT_EQ(text_of(box, "taps"), "Taps: 1");
  EXPECT_EQ((*object(box, "text", "Top: 1"))["layer"], "top");
  // A quarter of the way from 1 down to 0.01: 1 - 0.25 * 0.99 = 0.7525.
  EXPECT_NEAR((*object(box, "name", "badge"))["alpha"].get<double>(), 0.7525,
              0.001);  // the pulse at 250 ms

  json end = dump("end.json");
  EXPECT_EQ(end["time_ms"], 3000);
  EXPECT_TRUE(end["overlay"].is_null());
  EXPECT_EQ(object(end, "name", "close"), nullptr);
  EXPECT_EQ(text_of(end, "timer"), "3 s passed");
  EXPECT_EQ(text_of(end, "shakes"), "Shakes: 1");
  EXPECT_EQ((*object(end, "name", "badge"))["alpha"], 0.01);
}

TEST_F(DemoE2E, ScreenshotsMatchTheGoldenImages) {
  struct Case {
    std::string flags, script, golden;
  };
  const Case cases[] = {
      {"", "screenshot " + out("home.png"), "home_640x1136.png"},
      // Side margins, the box's veil over them, a button pressed on the top layer.
      {"--screen 768x1024", "tap-name open\nwait 250\npress 160 543\nscreenshot " + out("box.png"),
       "box_768x1024.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Outcome r = run(c.script + "\n", c.flags);
    ASSERT_EQ(r.status, 0) << r.err;
    // The path is whatever follows the last space, so the screenshot must be the script's last
    // command and its path must hold no space.
    std::string shot = c.script.substr(c.script.rfind(' ') + 1);
    EXPECT_EQ(compare_with_golden(shot, fs::path(GOLDEN_DIR) / c.golden), "");
  }
}

TEST_F(DemoE2E, FailuresExitNonZeroWithOneLine) {
  struct Case {
    std::string script, reason;
  };
  const Case cases[] = {
      {"wait 10\ntap-name nobody\nscreenshot " + out("never.png") + "\n",
       "line 2: tap-name nobody: no object named nobody is listed\n"},
      {"screenshot /nonexistent-dir/a.png\n",
       "line 1: screenshot /nonexistent-dir/a.png: cannot write"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.script);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  // The screenshot came after the failing tap, so its absence shows that a script stops at its
  // first failure.
  EXPECT_FALSE(fs::exists(out("never.png")));

  Outcome bad = run("quit\n", "--screen huge");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("bad --screen"), std::string::npos) << bad.err;
}

TEST_F(DemoE2E, BackKeyClosesTheBoxThenEndsTheApp) {
  // The 300 ms wait outlasts the fade, so the first back key meets a fully open box. The second
  // finds no box and ends the app with status 0, leaving the last dump unrun.
  Outcome r = run("tap-name open\nwait 300\nkey back\ndump " + out("closed.json") +
                  "\nkey back\ndump " + out("after.json") + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dump("closed.json")["overlay"].is_null());
  EXPECT_FALSE(fs::exists(out("after.json")));  // the app ended before it
}

}  // namespace
}  // namespace lumora::test
