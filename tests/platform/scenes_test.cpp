// Scene changes, overlays and their cross-fade, and removeHidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/rect.h"
#include "platform/engine_fixture.h"

namespace lumora::platform {
namespace {

// Drives the scene manager and checks which lifecycle steps scenes go through, and in what order.
// JournalScene, registered under several names, appends its steps to this shared journal; tests
// compare it whole, or use steps() for the order without destructor entries and destroyed() for
// those alone. SetUp empties it before each test, and tests clear it again to look at one phase by
// itself. Fades and timers move on through engine().advance(), in milliseconds.
std::vector<std::string> journal;

// Writes its lifecycle steps to the journal as "name:step".
class JournalScene : public Scene {
 public:
  void build(const SceneParams& p) override {
    // The parameter shows in the entry only when it was passed: n = 2 gives "build(2)", no n gives
    // plain "build".
    note("build" + (p.has("n") ? "(" + std::to_string(p.get_int("n")) + ")" : std::string()));
    root().add<Rect>(10.f, 10.f, colors::black);
  }
  void will_show() override { note("will_show"); }
  void did_show() override { note("did_show"); }
  void hide() override { note("hide"); }
  void discard() override { note("discard"); }
  // The Scene base is still whole while this body runs, so name() can be used here.
  ~JournalScene() override { journal.push_back(name() + ":destroyed"); }

 private:
  void note(const std::string& step) { journal.push_back(name() + ":" + step); }
};

class ScenesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    journal.clear();
    for (const char* n : {"a", "b", "c", "box"}) engine().scenes().register_scene<JournalScene>(n);
  }
  SceneManager& scenes() { return engine().scenes(); }
};

// The journal without the destructor entries, and whether `scene` has been destroyed.
std::vector<std::string> steps() {
  std::vector<std::string> out;
  for (const auto& j : journal)
    if (!j.ends_with(":destroyed")) out.push_back(j);
  return out;
}
// Looks back only as far as the last journal.clear(), and by name: once "a" has been built again,
// the entry of its earlier instance still counts.
bool destroyed(const std::string& scene) {
  return std::find(journal.begin(), journal.end(), scene + ":destroyed") != journal.end();
}

TEST_F(ScenesTest, GotoSceneDiscardsTheSceneLeftAndBuildsTheNextAnew) {
  scenes().gotoScene("a");
  scenes().gotoScene("b", SceneParams().set("n", 2));
  EXPECT_TRUE(destroyed("a"));  // by the time gotoScene returns
  scenes().gotoScene("a");
  EXPECT_TRUE(destroyed("b"));
  // "a" is discarded before "b" is built, and the return to "a" starts with a build because
  // nothing of it was kept.
  EXPECT_EQ(steps(),
            (std::vector<std::string>{"a:build", "a:will_show", "a:did_show", "a:hide", "a:discard",
                                      "b:build(2)", "b:will_show", "b:did_show", "b:hide",
                                      "b:discard", "a:build", "a:will_show", "a:did_show"}));
  EXPECT_EQ(scenes().current_scene_name(), "a");

  journal.clear();
  scenes().gotoScene("nowhere");  // unknown: logged, nothing changes
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(scenes().current_scene_name(), "a");
}

TEST_F(ScenesTest, CrossFadedOverlayIsFullyShownAt250MsAndDidShowComesThen) {
  scenes().gotoScene("a");
  journal.clear();
  scenes().showOverlay("box",
                       {.modal = true, .cross_fade_ms = 250, .params = SceneParams().set("n", 7)});
  // The reference is good only while this overlay lives, so it is not used after the next
  // showOverlay.
  Group& root = scenes().overlay()->root();
  EXPECT_EQ(root.alpha, 0.f);
  EXPECT_EQ(journal, (std::vector<std::string>{"box:build(7)", "box:will_show"}));
  engine().advance(100);
  // The fade is linear: 100 of 250 ms gives 0.4.
  EXPECT_NEAR(root.alpha, 0.4f, 1e-4);
  // 249 ms in all, one short of the end: not yet opaque, and the journal still holds just the
  // build and will_show.
  engine().advance(149);
  EXPECT_LT(root.alpha, 1.f);
  EXPECT_EQ(journal.size(), 2u);
  engine().advance(1);
  EXPECT_EQ(root.alpha, 1.f);
  EXPECT_EQ(journal.back(), "box:did_show");

  // Hidden halfway through a fade: discarded, and did_show never comes.
  scenes().showOverlay("box", {.cross_fade_ms = 250});
  engine().advance(100);
  journal.clear();
  scenes().hideOverlay();
  // Runs far past the 250 ms the fade would have taken, so a fade still alive would betray itself
  // with a did_show.
  engine().advance(1000);
  EXPECT_EQ(steps(), (std::vector<std::string>{"box:hide", "box:discard"}));
  EXPECT_TRUE(destroyed("box"));
  EXPECT_EQ(scenes().overlay(), nullptr);
  EXPECT_EQ(scenes().current_scene_name(), "a");
}

TEST_F(ScenesTest, RemoveHiddenDiscardsOnlyWhatIsNotOnDisplay) {
  // Without this, leaving a scene discards it, and there would be no hidden scenes to remove.
  scenes().set_keep_left_scenes(true);
  scenes().gotoScene("a");
  scenes().gotoScene("b");
  scenes().gotoScene("c");
  scenes().showOverlay("box");
  // "c" is the current scene and "box" the overlay, so neither counts as hidden.
  EXPECT_EQ(scenes().hidden_scene_names(), (std::vector<std::string>{"a", "b"}));
  journal.clear();
  scenes().removeHidden();
  EXPECT_EQ(steps(), (std::vector<std::string>{"a:discard", "b:discard"}));
  EXPECT_TRUE(destroyed("a") && destroyed("b"));
  EXPECT_TRUE(scenes().hidden_scene_names().empty());
  EXPECT_EQ(scenes().current_scene_name(), "c");
  EXPECT_EQ(scenes().overlay_name(), "box");

  // A kept scene comes back as it was, without a new build.
  scenes().gotoScene("a");
  // removeHidden discarded "a", so the goto above built it anew; clearing drops that build and
  // leaves only moves between kept scenes.
  journal.clear();
  scenes().gotoScene("c");
  scenes().gotoScene("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:hide", "c:will_show", "c:did_show", "c:hide",
                                               "a:will_show", "a:did_show"}));
}

// A scene whose own handlers change the scene while they are on the call stack.
class LeavingScene : public Scene {
 public:
  void build(const SceneParams&) override {
    Rect& r = root().add<Rect>(10.f, 10.f, colors::black);
    // The handler uses this and r, which both belong to the scene it leaves, so it relies on
    // destruction waiting until it has returned.
    leave_ = engine().after(100, [this, &r] {
      engine().scenes().gotoScene("a");
      r.alpha = 0.5f;  // still alive until the handler returns
      (void)name();
    });
  }

 private:
  Timer leave_;
};

TEST_F(ScenesTest, ASceneMayLeaveItselfFromItsOwnTimer) {
  scenes().register_scene<LeavingScene>("leaving");
  scenes().gotoScene("leaving");
  // Goes past the 100 ms timer, so the handler runs inside this call.
  engine().advance(200);
  EXPECT_EQ(scenes().current_scene_name(), "a");
}

}  // namespace
}  // namespace lumora::platform
