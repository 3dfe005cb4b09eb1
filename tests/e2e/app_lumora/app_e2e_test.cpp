// The lumora executable driven by scripts through the headless driver: its log, its dump,
// the files it leaves, and golden screenshots of the launch, home and prize screens.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app_harness.h"
#include "core/json_codec.h"
#include "support/golden_compare.h"

namespace lumora::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kResources = LUMORA_RESOURCE_DIR;

// What one run of the app left behind: its exit status, with -1 for a process that did not exit
// normally, and everything it wrote to stderr.
struct Outcome {
  int status = -1;
  std::string err;
};

// Gives each test an output directory named after it, which stays after the run for inspection,
// and a temporary documents directory. Several runs within one test share those documents, so a
// later run starts from what an earlier one left.
class AppE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    out_ = fs::path(LUMORA_BINARY_DIR) / "e2e/app" / info->name();
    // Output of an earlier run is removed first; otherwise an old dump or screenshot could satisfy
    // a check when the app wrote none.
    fs::remove_all(out_);
    fs::create_directories(out_);
  }

  std::string out(const std::string& name) const { return (out_ / name).string(); }

  // Writes the script, runs the app to its end and collects the outcome. The paths stand between
  // single quotes in the shell command, so none of them may contain one. A second call in the same
  // test overwrites script.txt and stderr.txt.
  Outcome run(const std::string& server, const std::string& script) {
    write_text(out_ / "script.txt", script);
    const std::string cmd = std::string("'") + LUMORA_EXE + "' --headless --seed 5 --resources '" +
                            kResources.string() + "' --documents '" + docs_.path().string() +
                            "' --results-server '" + server + "' --script '" +
                            out("script.txt") + "' 2> '" + out("stderr.txt") + "'";
    const int raw = std::system(cmd.c_str());
    Outcome r;
    // std::system returns a wait status, not an exit code. Because a shell runs the command, an
    // app ended by a signal may also appear as 128 plus the signal number, such as 139 for signal
    // 11; it is never 0.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = read_file(out_ / "stderr.txt");
    return r;
  }

  json dump(const std::string& name) const {
    std::ifstream in(out_ / name);
    // A missing or malformed dump makes the parser throw, which fails the test at this point.
    return json::parse(in);
  }

  // Looks for an object on the given layer whose whole text equals the argument; a partial match
  // does not count. Objects without a layer or text are treated as having an empty one.
  static bool shows(const json& d, const std::string& layer, const std::string& text) {
    for (const json& o : d["objects"]) {
      if (o.value("layer", "") == layer && o.value("text", "") == text) return true;
    }
    return false;
  }

  // Returns the draw number of the first record, as the lists hold the newest draw first, or an
  // empty string when the file does not decode or has no draws.
  static std::string newest(const fs::path& file) {
    auto list = decode_draw_list(read_file(file));
    return list && !list->empty() ? std::string(list->front().draw_no()) : "";
  }

  fs::path out_;
  TempDir docs_;
};

// Counts matches that do not overlap: "aa" occurs twice in "aaaa". The needle must not be empty,
// since the search would then never move forward.
int occurrences(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (auto pos = haystack.find(needle); pos != std::string::npos;
       pos = haystack.find(needle, pos + needle.size())) {
    ++n;
  }
  return n;
}

// What a new user types first: both executables explain themselves and exit 0.
TEST(HelpE2E, AppAndResultsServerPrintTheirHelp) {
  TempDir dir;
  // Collects stdout and stderr together, so the help text is found on whichever stream it is
  // printed.
  const auto help = [&](const std::string& exe) {
    const std::string out = (dir.path() / "help.txt").string();
    const int raw = std::system(("'" + exe + "' --help > '" + out + "' 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << exe;
    return read_file(out);
  };
  const std::string app = help(LUMORA_EXE);
  for (const char* part : {"--results-server URL", "--script FILE", "idle [MS]", "tap-name NAME",
                           "move X Y", "content units", "LUMORA_RESULTS_SERVER"}) {
    EXPECT_NE(app.find(part), std::string::npos) << part;
  }
  const std::string server = help(LUMORA_FEED_SERVER);
  for (const char* part : {"--data DIR", "--port N", "--faults FILE", "\"status\"", "\"garbage\"",
                           "\"cut_after\"", "\"hang\"", "/__faults"}) {
    EXPECT_NE(server.find(part), std::string::npos) << part;
  }
}

TEST_F(AppE2E, FirstRunWithTheServerDownShowsTheSeedAndLogsEveryFailedRequest) {
  // The two dumps stand on either side of 3000: after 2999 the launch scene is still up, and one
  // more with the idle step brings home.
  const Outcome r = run(dead_server_url(), "wait 2999\ndump " + out("launch.json") +
                                               "\nwait 1\nidle\ndump " + out("home.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump("launch.json")["scene"], "scene_play");
  const json home = dump("home.json");
  EXPECT_EQ(home["scene"], "scr_home_scroll");
  EXPECT_TRUE(shows(home, "scr_home_scroll", "期 別:" + newest(kResources / "big_lotto_list.json")));
  EXPECT_TRUE(
      shows(home, "scr_home_scroll", "期 別:" + newest(kResources / "doublewin_result.json")));
  // An exact count catches both a failure that goes unlogged and one that is logged twice.
  EXPECT_EQ(occurrences(r.err, "Network error!\n"), 11) << r.err;
}

TEST_F(AppE2E, WithTheServerUpTheAnswersShowOnTheNextBuild) {
  TempDir served;
  for (const char* f : {"power_ball_list.json", "today_lotto_list.json", "star_lotto_list.json",
                        "doublewin_result.json"}) {
    fs::copy_file(kResources / f, served / f);
  }
  // This draw number is the mark of the server's data: finding it on screen or on disk proves that
  // the answer was used, not the seed.
  write_text(served / "big_lotto_list.json", draw_list_json({"116000001"}, 2, 7));
  FeedServerProcess server(served.path());
  // The first dump is taken as home appears, still built from the seed. After idle, tapping the
  // tab builds the screen again, and only then does the new draw show.
  const Outcome r = run(server.url(), "wait 3000\ndump " + out("first.json") +
                                          "\nidle\ntap-text 最新派彩\ndump " + out("next.json") +
                                          "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(shows(dump("first.json"), "scr_home_scroll", "期 別:116000001"));
  EXPECT_TRUE(shows(dump("next.json"), "scr_home_scroll", "期 別:116000001"));
  // The answer is also stored in the documents, not just held in memory.
  EXPECT_EQ(newest(docs_ / "big_lotto_list.json"), "116000001");
  EXPECT_NE(r.err.find("myApp.big_lotto_list: 1"), std::string::npos) << r.err;
}

// Past `ulimit -f` a write fails (EFBIG) instead of the signal ending the app: the save says it
// failed, the file stays as it was, and the run goes on.
TEST_F(AppE2E, ASaveOverTheFileSizeLimitFailsAndSaysSo) {
  // A first run seeds the documents, so the run under the limit writes nothing but the save.
  ASSERT_EQ(run(dead_server_url(), "quit\n").status, 0);
  // Each record is 104 bytes long, so eight of them with seven commas and two brackets make 841
  // bytes, well over the limit of 512.
  std::string favs = "[";
  for (int i = 0; i < 8; ++i) {
    favs += (i ? "," : "");
    favs += R"({"draw_no":1,"drawtype":1,"no1":1,"no2":2,"no3":3,"no4":4,"no5":5,"no6":6,)"
            R"("no7":"","no8":"","used":true})";
  }
  favs += "]";
  write_text(docs_.path() / "user_fav.json", favs);  // its rewrite is over the limit's 512 bytes
  write_text(out_ / "script.txt",
             "wait 3100\ntap-text 核對\ntap-image button/btn_lucky.png\n"
             "tap-image button/btn_save.png\ntap-text 心水組合未能保存！\nquit\n");
  // The log goes through a pipe, which the limit does not cover.
  const std::string cmd = "( ulimit -f 1; '" + std::string(LUMORA_EXE) +
                          "' --headless --resources '" + kResources.string() + "' --documents '" +
                          docs_.path().string() + "' --results-server '" + dead_server_url() +
                          "' --script '" + out("script.txt") + "'; echo $? > '" + out("status") +
                          "' ) 2>&1 | cat > '" + out("stderr.txt") + "'";
  // Zero here only says that cat succeeded; the app's own result is read from the status file
  // below.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string err = read_file(out_ / "stderr.txt");
  EXPECT_EQ(read_file(out_ / "status"), "0\n") << err;
  EXPECT_NE(err.find("user_fav.json (write: File too large)"), std::string::npos) << err;
  EXPECT_EQ(read_file(docs_.path() / "user_fav.json"), favs);
}

// Waits of 500 and 2500 add up to the 3000 at which home replaces the launch screen. The first
// prize screen is closed before the second is opened, so each picture shows one of them.
TEST_F(AppE2E, GoldenScreens) {
  // The server is down, so every screen shows the seed data and looks the same on every run.
  const Outcome r =
      run(dead_server_url(), "wait 500\nscreenshot " + out("launch.png") + "\nwait 2500\n" +
                                 "screenshot " + out("home.png") + "\ntap-name prize_2\nwait 250\n" +
                                 "screenshot " + out("prize_2.png") + "\ntap-name prize_close\n" +
                                 "tap-name prize_7\nwait 250\nscreenshot " + out("prize_7.png") +
                                 "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* shot : {"launch.png", "home.png", "prize_2.png", "prize_7.png"}) {
    SCOPED_TRACE(shot);
    // An empty string means that the pictures match; otherwise the returned text appears in the
    // failure message.
    EXPECT_EQ(compare_with_golden(out(shot), fs::path(GOLDEN_DIR) / shot), "");
  }
}

// The tour ./run takes without a display: every step works against the bundled server data,
// the launch screen's answers arrive before home is shown, and the README lists exactly the
// screenshots it takes.
TEST_F(AppE2E, TourVisitsEveryScreenWithTheServersData) {
  const fs::path source = LUMORA_SOURCE_DIR;
  const fs::path served = fs::path(LUMORA_BINARY_DIR) / "bin/feed_data";
  // The tour is copied line by line so that a dump can be added to it while the screenshot names
  // are collected.
  std::string tour = read_file(source / "tools/tour.script"), script;
  std::set<std::string> shots;
  std::istringstream lines(tour);
  for (std::string line; std::getline(lines, line);) {
    script += line + "\n";
    // rfind with position 0 tests for a prefix. "screenshot " has 11 characters, so substr(11)
    // leaves the path, such as out/02_home.png.
    if (line.rfind("screenshot ", 0) == 0) shots.insert(line.substr(11));
    // The dump directly follows the home screenshot and so describes the same screen. If the tour
    // renames that picture, this line must follow, or no dump is written and reading it below
    // fails.
    if (line == "screenshot out/02_home.png") script += "dump out/home.json\n";
  }
  write_text(out_ / "tour.script", script);
  // The tour uses paths relative to out/, so that directory is created here and the command
  // changes into its parent before starting the app.
  fs::create_directories(out_ / "out");
  FeedServerProcess server(served);
  const std::string cmd = "cd '" + out_.string() + "' && '" + LUMORA_EXE +
                          "' --headless --resources '" + kResources.string() + "' --documents '" +
                          docs_.path().string() + "' --results-server '" + server.url() +
                          "' --script tour.script 2> stderr.txt";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << read_file(out_ / "stderr.txt");
  for (const std::string& shot : shots) EXPECT_TRUE(fs::exists(out_ / shot)) << shot;
  // The number comes from the served file, so home must already show the server's answer.
  EXPECT_TRUE(shows(dump("out/home.json"), "scr_home_scroll",
                    "期 別:" + newest(served / "big_lotto_list.json")));

  std::set<std::string> listed;
  const std::string readme = read_file(source / "README.md");
  for (auto pos = readme.find("out/"); pos != std::string::npos;
       pos = readme.find("out/", pos + 1)) {
    const auto end = readme.find(".png", pos);
    // Takes the text from "out/" through the next ".png": for out/02_home.png the end lies 11
    // characters on, and adding 4 gives all 15. Without a later ".png" the name is empty.
    const std::string name = readme.substr(pos, end == std::string::npos ? 0 : end + 4 - pos);
    // A space, backtick, asterisk or angle bracket means that the span ran from another mention of
    // out/ into later text, or is a pattern, and so names no single screenshot.
    if (end != std::string::npos && name.find_first_of(" `*<") == std::string::npos) {
      listed.insert(name);
    }
  }
  // Equality works both ways: a picture the README leaves out fails, and so does one it lists that
  // the tour does not take. Repeated mentions count once.
  EXPECT_EQ(listed, shots);
}

}  // namespace
}  // namespace lumora::test
