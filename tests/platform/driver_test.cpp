// The headless driver: command line, script commands, the dump, and failures that
// stop a script with a one-line reason.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/driver/dump.h"
#include "platform/driver/help.h"
#include "platform/driver/run_app.h"
#include "platform/engine_fixture.h"

namespace lumora::platform {
namespace {

using nlohmann::json;

// A button: a touchable box with a label that counts releases inside itself.
class Button : public Group {
 public:
  // cx and cy give the centre of the button, not its corner: "ok" is built at 160, 100 and the
  // dump test finds it at 110, 80. The grey box is anchored at its own corner instead, so at 0, 0
  // it covers the whole group.
  Button(std::string button_name, std::string label, float cx, float cy, int& count)
      : count_(count) {
    name = std::move(button_name);
    touchable = true;
    set_size(100, 40);
    set_position(cx, cy);
    add<Rect>(100.f, 40.f, Color{200, 200, 200, 255}).set_anchor(0, 0);
    Text& t = add<Text>(std::move(label), "Droid Sans", 14.f);
    // Half of 100 by 40, so tapping the centre of the label also hits the centre of the button.
    t.set_position(50, 20);
  }
  // Takes the touch in whatever phase it comes, but counts just a release that ends inside the
  // box. A press alone, or a finger lifted elsewhere, leaves the count as it was.
  bool on_touch(const TouchEvent& e) override {
    if (e.is(TouchEvent::Phase::release) && e.inside(*this)) ++count_;
    return true;
  }

 private:
  // Refers to a field of the global counts, which outlives the scene and its buttons.
  int& count_;
};

// Records every position the finger passes through while it is down on it.
class Pad : public Rect {
 public:
  // Covers x 0 to 320 and y 400 to 500 in content units, below the buttons, so the drag from 10,
  // 410 to 170, 490 stays inside it from press to release.
  explicit Pad(std::vector<Vec2>& trail) : Rect(320.f, 100.f, colors::black), trail_(trail) {
    name = "pad";
    touchable = true;
    set_anchor(0, 0);
    set_position(0, 400);
  }
  bool on_touch(const TouchEvent& e) override {
    // The phase is not looked at, so the press and the release add an entry just as the moves do.
    trail_.push_back(e.pos);
    return true;
  }

 private:
  std::vector<Vec2>& trail_;
};

// What the scene's callbacks write and the tests read. It lives outside the scene because scenes
// are registered by type and built by the engine, which leaves a test no place to pass its own
// counters.
struct Counts {
  int ok = 0, first_row = 0, second_row = 0, page = 0, back = 0, shake = 0;
  std::vector<Vec2> trail;
};
Counts counts;

class HomeScene : public Scene {
 public:
  void build(const SceneParams&) override {
    Group& r = root();
    r.add<Button>("ok", "OK", 160.f, 100.f, counts.ok);
    // Two buttons share the label "Row" so that a number after the text has something to choose
    // between: "Row 2" means the second one, and "Row 3" has to fail.
    r.add<Button>("row1", "Row", 160.f, 200.f, counts.first_row);
    r.add<Button>("row2", "Row", 160.f, 260.f, counts.second_row);
    // A label that itself ends in a number, which must not be taken for "the second Page".
    r.add<Button>("page", "Page 2", 160.f, 320.f, counts.page);
    r.add<Pad>(counts.trail);
    r.add<Image>("images/red.png").set_position(40, 40);
    // Nested half opacities: the dump must report the product for the inner box, not its own 0.5.
    Group& faded = r.add<Group>();
    faded.name = "faded";
    faded.alpha = 0.5f;
    Rect& inner = faded.add<Rect>(10.f, 10.f, colors::black);
    inner.name = "inner";
    inner.alpha = 0.5f;
    Rect& hidden = r.add<Rect>(10.f, 10.f, colors::black);
    hidden.name = "hidden";
    hidden.visible = false;
    Group& clipper = r.add<Group>();
    clipper.clip = true;
    clipper.set_size(50, 50);
    clipper.set_position(100, 350);
    clipper.add<Rect>(10.f, 10.f, colors::black).set_position(500, 500);  // clipped away
    r.add<Button>("far", "Far", 1000.f, 100.f, counts.ok);                // off the screen
    // The subscription is kept in a member, so it lasts as long as the scene does.
    shake_ = engine().on_shake([] { ++counts.shake; });
  }

 private:
  Subscription shake_;
};

class DriverTest : public test::EngineTest {
 protected:
  // Clears the counters before the scene exists, since they are global and would otherwise carry
  // over from the test before. The scene must be registered under its name before gotoScene can
  // ask for it.
  void SetUp() override {
    counts = {};
    engine().scenes().register_scene<HomeScene>("home");
    engine().scenes().gotoScene("home");
    engine().on_back([] { ++counts.back; });
    // Something outside the scene, so the dump has a second layer to put in order.
    engine().top_layer().add<Text>("Tab", "Droid Sans", 12.f).set_position(160, 540);
  }
  test::TempDir out_;
};

// Runs one script through the commands and checks their effects by the counters. "ok" is hit by
// name, by text and by position, which makes 3; the bare press and release at 160, 200 make the
// one hit on the first row, and "Row 2" the one on the second.
TEST_F(DriverTest, EveryCommandActsLikeTheUserAndQuitEndsTheScript) {
  std::string shot = (out_ / "shot.png").string(), dump = (out_ / "dump.json").string();
  std::string script =
      "# a comment, then a blank line\n"
      "\n"
      "wait 3000\n"
      "tap-name ok\n"
      "tap-text OK   # the label inside the same button\n"
      "tap-image images/red.png\n"
      "tap-text Row 2\n"
      "press 160 200\n"
      "release 160 200\n"
      "tap 160 100\n"
      "drag 10 410 170 490 160\n"
      "key back\n"
      "shake\n"
      "screenshot " +
      shot +
      "\n"
      "dump " +
      dump +
      "\n"
      "quit\n"
      "wait 1000\n";
  ScriptRunner runner(engine());
  ScriptResult r = runner.run_text(script);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(counts.ok, 3);
  EXPECT_EQ(counts.first_row, 1);
  EXPECT_EQ(counts.second_row, 1);
  EXPECT_EQ(counts.back, 1);
  EXPECT_EQ(counts.shake, 1);
  // The drag: a press at the start, a move every 16 ms to the end, the release there.
  ASSERT_EQ(counts.trail.size(), 12u);
  EXPECT_EQ(counts.trail.front(), (Vec2{10, 410}));
  // Entry 0 is the press, so entry 5 is the fifth of ten moves: 10 + 160 / 2 = 90 and 410 + 80 / 2
  // = 450.
  EXPECT_EQ(counts.trail[5], (Vec2{90, 450}));  // halfway
  EXPECT_EQ(counts.trail.back(), (Vec2{170, 490}));
  // 3000 ms of wait and 160 ms of drag; the other commands take no time on the virtual clock.
  EXPECT_EQ(engine().now_ms(), 3160u);  // the wait after quit never ran
  EXPECT_TRUE(std::filesystem::file_size(shot) > 1000);
  std::ifstream in(dump);
  EXPECT_EQ(json::parse(in)["time_ms"], 3160);
}

TEST_F(DriverTest, ATextEndingInANumberIsFoundWholeOrQuoted) {
  // The whole argument is tried as a label before its last number is read as an index, so the
  // first two lines both reach the page button. With quotes the text ends at the closing quote,
  // and the 2 after it is an index. An empty result means that all three lines succeeded.
  EXPECT_EQ(run_script("tap-text Page 2\ntap-text \"Page 2\"\ntap-text \"Row\" 2\n"), "");
  EXPECT_EQ(counts.page, 2);
  EXPECT_EQ(counts.second_row, 1);
  EXPECT_EQ(counts.first_row, 0);
}

TEST_F(DriverTest, DumpListsEffectivelyVisibleObjectsInPaintOrder) {
  engine().advance(1234);
  json d = json::parse(dump_json(engine()));
  EXPECT_EQ(d["time_ms"], 1234);
  EXPECT_EQ(d["scene"], "home");
  EXPECT_TRUE(d["overlay"].is_null());
  // 640x1136 pixels are exactly twice 320x568, so the visible area W by H equals the content and
  // both margins are 0.
  EXPECT_EQ(d["content"],
            (json{{"width", 320}, {"height", 568}, {"W", 320}, {"H", 568}, {"ox", 0}, {"oy", 0}}));

  const json& objects = d["objects"];
  // Gives the first match in paint order, or null. An object without the key counts as having an
  // empty string there. Use it for text fields only: a number under the key would make value()
  // throw. The pointer is into d and is good as long as d is.
  auto find = [&](const std::string& key, const std::string& value) -> const json* {
    for (const json& o : objects)
      if (o.value(key, "") == value) return &o;
    return nullptr;
  };
  ASSERT_NE(find("name", "ok"), nullptr);
  // Compares the whole object, so an added or missing field fails too. The label is not part of
  // it, because children are listed as objects of their own.
  EXPECT_EQ(*find("name", "ok"), (json{{"layer", "home"},
                                       {"kind", "group"},
                                       {"name", "ok"},
                                       {"x", 110},
                                       {"y", 80},
                                       {"w", 100},
                                       {"h", 40},
                                       {"alpha", 1}}));
  const json* label = find("text", "OK");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["kind"], "text");
  // Fields that do not apply are left out of the object, not written empty.
  EXPECT_FALSE(label->contains("name"));
  EXPECT_FALSE(label->contains("image"));
  const json* red = find("image", "images/red.png");
  ASSERT_NE(red, nullptr);
  EXPECT_GT((*red)["w"], 0);
  // 0.5 * 0.5, which binary floating point holds exactly, so comparing for equality is sound.
  EXPECT_EQ((*find("name", "inner"))["alpha"], 0.25);
  EXPECT_EQ(find("name", "hidden"), nullptr);
  // The clipped-away box and the button off the screen are still listed.
  EXPECT_NE(find("name", "far"), nullptr);
  int clipped = 0;
  // The clipper is 50x50 around 100, 350, so its corner is at 75, 325. Adding 500 puts the box's
  // centre at 575, 825, and half of its 10 units less gives 570, 820.
  for (const json& o : objects) clipped += o["x"] == 570 && o["y"] == 820;
  EXPECT_EQ(clipped, 1);
  // The top layer is painted last.
  EXPECT_EQ(objects.back()["layer"], "top");
  EXPECT_EQ(objects.back()["text"], "Tab");
  EXPECT_EQ(objects.front()["layer"], "home");

  // Any text makes a dump that parses: quotes, control characters, bytes that are not UTF-8.
  engine().top_layer().add<Text>("say \"hi\"\t\x01 \xff\xc0\x80 台", "Droid Sans", 12.f).name =
      "odd";
  // The parser rejects raw control characters and malformed UTF-8, so parsing is itself part of
  // the check. The three bad bytes become one replacement character apiece.
  json odd = json::parse(dump_json(engine()));
  EXPECT_EQ(odd["objects"].back()["text"], "say \"hi\"\t\x01 \uFFFD\uFFFD\uFFFD 台");

  // Margins show in the content block.
  test::TestEngine wide(test::headless_options(768, 1024, 320, 568));
  // The height limits the scale here: 1024 / 568 is less than 768 / 320. The width then shows 768
  // * 568 / 1024 = 426 units, and the 106 beyond the content split into 53 a side.
  json w = json::parse(dump_json(*wide));
  EXPECT_EQ(w["content"],
            (json{{"width", 320}, {"height", 568}, {"W", 426}, {"H", 568}, {"ox", 53}, {"oy", 0}}));
  // With no scene entered the name is null, while the object list is still an array, just an empty
  // one.
  EXPECT_TRUE(w["scene"].is_null());
  EXPECT_EQ(w["objects"], json::array());
}

TEST_F(DriverTest, ACommandThatCannotBeCarriedOutStopsTheScriptWithOneLine) {
  // The error is a part of the expected reason, so a case may leave out the "line N: command:" in
  // front of it.
  struct Case {
    std::string script, error;
  };
  const Case cases[] = {
      {"wait 10\ntap-name missing\nwait 10",
       "line 2: tap-name missing: no object named missing is listed"},
      {"tap-text Row 3", "line 1: tap-text Row 3: only 2 objects showing text Row are listed"},
      {"tap-image images/none.png", "no object showing image images/none.png is listed"},
      {"tap-name far", "line 1: tap-name far: the centre of far lies off the screen"},
      {"tap-name hidden", "no object named hidden is listed"},
      {"screenshot /nonexistent-dir/shot.png",
       "line 1: screenshot /nonexistent-dir/shot.png: cannot write"},
      {"dump /nonexistent-dir/d.json", "cannot write /nonexistent-dir/d.json"},
      {"wait soon", "want wait MS"},
      {"wait 99999999999", "want wait MS"},
      {"drag 1 2 3 4 1e30", "want drag X1 Y1 X2 Y2 MS"},
      {"tap 1", "want tap X Y"},
      {"drag 1 2 3 4", "want drag X1 Y1 X2 Y2 MS"},
      {"key home", "want key back"},
      {"fly 1 2", "line 1: fly 1 2: unknown command"},
  };
  // The cases share one engine, so time and touches from earlier scripts remain. The line count
  // starts again because run_script makes a new runner.
  for (const Case& c : cases) {
    std::string err = run_script(c.script);
    EXPECT_NE(err.find(c.error), std::string::npos) << c.script << " gave: " << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
  }
}

TEST_F(DriverTest, HelpListsEveryScriptCommandTheRunnerTakes) {
  const std::string help = help_text("app", {"--greeting"}, "A note of the app.\n");
  for (std::string_view option :
       {"--headless", "--resources DIR", "--documents DIR", "--results-server URL",
        "--device MODEL", "--screen WxH", "--seed N", "--script FILE", "[--greeting VALUE]",
        "A note of the app."}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  ScriptRunner runner(engine());
  for (std::string_view command :
       {"wait", "idle", "tap", "press", "move", "release", "drag", "tap-image", "tap-text",
        "tap-name", "key", "shake", "screenshot", "dump", "quit"}) {
    // The spaces on both sides make the match exact: "tap" is not satisfied by the entry for
    // "tap-image".
    EXPECT_NE(help.find("  " + std::string(command) + " "), std::string::npos) << command;
    // Known to the runner: wrong arguments get a reason, not "unknown command" (files go to
    // the test's own directory).
    const std::string args = command == "screenshot" || command == "dump"
                                 ? (out_ / "help-check").string()
                                 : std::string("a b c d e f");
    // run_command gives the bare reason, without the line number and command text that run_text
    // puts in front, so it can be compared whole.
    EXPECT_NE(runner.run_command(std::string(command) + " " + args), "unknown command") << command;
  }
  EXPECT_NE(help.find("content units"), std::string::npos);
  EXPECT_NE(help.find("answers arrive only here"), std::string::npos);
}

TEST(CommandLine, FlagsAreParsedAndMistakesNamed) {
  struct Case {
    std::vector<const char*> args;
    std::string error;  // empty: accepted
  };
  const Case cases[] = {
      {{"--headless", "--device", "iPhone5,2", "--screen", "640x1136", "--seed", "42"}, ""},
      {{"--resources", "r", "--documents", "d", "--results-server", "http://h:1", "--script", "s"},
       ""},
      {{"--screen", "640"}, "bad --screen"},
      {{"--screen", "0x10"}, "bad --screen"},
      {{"--seed", "-3"}, "bad --seed"},
      {{"--device"}, "missing value after --device"},
      {{"--fast"}, "unknown option: --fast"},
  };
  for (const Case& c : cases) {
    // The program's name comes first, as in main, so the flags under test start at index 1.
    std::vector<const char*> argv{"app"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ParseResult r = parse_options(static_cast<int>(argv.size()), argv.data());
    if (c.error.empty())
      EXPECT_TRUE(r.ok()) << r.error;
    else
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  const char* argv[] = {"app",        "--headless", "--device", "iPad4,1",          "--screen",
                        "1536x2048",  "--seed",     "42",       "--results-server", "http://h:1",
                        "--greeting", "hi"};
  // The count must match the array above. The last argument names the flags the app adds; one that
  // is not listed is refused, as --fast is above.
  ParseResult r = parse_options(12, argv, {"--greeting"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.device_model, "iPad4,1");
  EXPECT_EQ(r.options.screen_w, 1536);
  EXPECT_EQ(r.options.screen_h, 2048);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.results_server, "http://h:1");
  EXPECT_EQ(r.options.app_value("--greeting"), "hi");
  // The second argument is what comes back for a flag that was not given.
  EXPECT_EQ(r.options.app_value("--other", "none"), "none");
}

// Exit codes by cause: 0 when the script ran through or quit, 1 when a command failed or start
// returned false, 2 when the command line itself was wrong.
TEST(RunApp, ExitsZeroAfterTheScriptAndNonZeroWithAReason) {
  test::TempDir dir;
  auto run = [&](const std::string& script, std::vector<const char*> extra = {}) {
    test::write_text(dir / "s.txt", script);
    // Named strings, because argv holds bare pointers into them until run_app returns.
    std::string script_path = (dir / "s.txt").string(), docs = dir.path().string();
    std::vector<const char*> argv{"app",         "--headless", "--resources", LUMORA_RESOURCE_DIR,
                                  "--documents", docs.c_str(), "--script",    script_path.c_str()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    AppSetup setup;
    setup.flags = {"--greeting"};
    setup.configure = [](EngineOptions& o) { o.content_w = 320, o.content_h = 512; };
    setup.start = [](Engine& e) {
      test::register_fonts(e);
      e.scenes().register_scene<HomeScene>("home");
      e.scenes().gotoScene("home");
      if (e.options().app_value("greeting") == "fail") return false;
      return true;
    };
    return run_app(static_cast<int>(argv.size()), argv.data(), setup);
  };
  std::string dump = (dir / "d.json").string();
  EXPECT_EQ(run("wait 5\ntap-name ok\ndump " + dump + "\n"), 0);
  std::ifstream in(dump);
  json d = json::parse(in);
  EXPECT_EQ(d["content"]["height"], 512);  // chosen by configure
  // The 5 ms of the wait; the tap adds nothing.
  EXPECT_EQ(d["time_ms"], 5);
  EXPECT_EQ(run("tap-name nobody\n"), 1);
  EXPECT_EQ(run("quit\n", {"--greeting", "fail"}), 1);
  EXPECT_EQ(run("quit\n", {"--greeting", "hello"}), 0);
  EXPECT_EQ(run("quit\n", {"--screen", "wide"}), 2);
}

// A script that is no regular file, or larger than any file is read whole, is a bad command
// line: one line on stderr and exit 2 before anything starts (a directory ran nothing and
// exited 0; /dev/zero grew until the process aborted).
TEST(RunApp, AScriptThatCannotBeReadWholeIsABadCommandLine) {
  test::TempDir dir;
  test::write_text(dir / "huge.txt", "quit\n");
  // 2 GiB, far over the limit of 33554432 bytes (32 MiB). The shift is done in uintmax_t because
  // the result does not fit a 32-bit int. The file still begins with a valid quit, so reading just
  // its front would look like success.
  std::filesystem::resize_file(dir / "huge.txt", std::uintmax_t{2} << 30);  // sparse
  const struct {
    std::string script;
    const char* said;
  } cases[] = {
      {dir.path().string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {(dir / "missing.txt").string(), "cannot be opened"},
      {(dir / "huge.txt").string(), "is larger than 33554432 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const char* argv[] = {"app", "--headless", "--script", c.script.c_str()};
    AppSetup setup;
    bool started = false;
    // Sets the flag and returns true, so a start that did happen shows in the check below and is
    // not mistaken for a refusal.
    setup.start = [&started](Engine&) { return started = true; };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_app(4, argv, setup), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read script " + c.script + ": it " + c.said), std::string::npos)
        << err;
    EXPECT_FALSE(started);
  }
}

}  // namespace
}  // namespace lumora::platform
