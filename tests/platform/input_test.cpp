// Touch routing: hit testing, capture, and what modal overlays and the blocking layer stop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/rect.h"
#include "platform/engine_fixture.h"

namespace lumora::platform {
namespace {

std::vector<std::string> touches;

// A touchable box that writes "name:phase@x,y" for every event it gets and takes
// presses unless told not to.
class Probe : public Rect {
 public:
  Probe(std::string probe_name, RectF r, bool takes = true)
      : Rect(r.w, r.h, colors::black), takes_(takes) {
    name = std::move(probe_name);
    touchable = true;
    set_anchor(0, 0);
    set_position(r.x, r.y);
  }
  bool on_touch(const TouchEvent& e) override {
    static const char* phases[] = {"press", "move", "release", "cancel"};
    touches.push_back(name + ":" + phases[static_cast<int>(e.phase)] + "@" +
                      std::to_string(static_cast<int>(e.pos.x)) + "," +
                      std::to_string(static_cast<int>(e.pos.y)) +
                      (e.inside(*this) ? "" : " outside"));
    return takes_;
  }

 private:
  bool takes_;
};

// A scene with one probe, 250 high across the content area, at the top or at param y.
class ProbeScene : public Scene {
 public:
  void build(const SceneParams& p) override {
    float y = static_cast<float>(p.get_int("y", 0));
    root().add<Probe>(name(), RectF{0, y, 320, 250});
  }
};

class InputTest : public test::EngineTest {
 protected:
  void SetUp() override {
    touches.clear();
    engine().scenes().register_scene<ProbeScene>("screen");
    engine().scenes().register_scene<ProbeScene>("box");
    engine().scenes().gotoScene("screen");
  }
  void tap(float x, float y) {
    engine().press({x, y});
    engine().release({x, y});
  }
};

TEST_F(InputTest, PressedNodeCapturesTheMovesAndTheReleaseWhereverTheFingerGoes) {
  Group& top = engine().top_layer();
  top.add<Probe>("left", RectF{0, 400, 100, 100});
  top.add<Probe>("right", RectF{200, 400, 100, 100});
  engine().press({50, 450});
  engine().move({250, 450});
  engine().release({250, 450});
  EXPECT_EQ(touches, (std::vector<std::string>{"left:press@50,450", "left:move@250,450 outside",
                                               "left:release@250,450 outside"}));
  touches.clear();
  engine().move({50, 450});  // no finger down: nobody hears it
  engine().release({50, 450});
  EXPECT_TRUE(touches.empty());
}

TEST_F(InputTest, TopMostTakerGetsThePressAndHiddenOrRefusingNodesAreSkipped) {
  Group& top = engine().top_layer();
  top.add<Probe>("under", RectF{0, 400, 100, 100});
  top.add<Probe>("refuses", RectF{0, 400, 100, 100}, false);
  Probe& hidden = top.add<Probe>("hidden", RectF{0, 400, 100, 100});
  hidden.visible = false;
  Probe& clear = top.add<Probe>("clear", RectF{0, 400, 100, 100});
  clear.alpha = 0;
  tap(10, 410);
  EXPECT_EQ(touches, (std::vector<std::string>{"refuses:press@10,410", "under:press@10,410",
                                               "under:release@10,410"}));
  touches.clear();
  tap(100, 410);  // the right edge is outside
  EXPECT_TRUE(touches.empty());
}

TEST_F(InputTest, ModalOverlayBlocksTheScreenButNotTheTopLayer) {
  // The screen's probe is in the lower half, the overlay's in the upper half: a touch in
  // the lower half lands where the overlay shows nothing.
  engine().scenes().gotoScene("screen", SceneParams().set("y", 250));
  engine().top_layer().add<Probe>("tab", RectF{0, 500, 320, 68});
  for (bool modal : {true, false}) {
    SCOPED_TRACE(modal ? "modal" : "not modal");
    engine().scenes().showOverlay("box", {.modal = modal});
    touches.clear();
    tap(10, 10);
    tap(10, 260);
    tap(10, 510);
    std::vector<std::string> expected{"box:press@10,10", "box:release@10,10"};
    if (!modal) expected.insert(expected.end(), {"screen:press@10,260", "screen:release@10,260"});
    expected.insert(expected.end(), {"tab:press@10,510", "tab:release@10,510"});
    EXPECT_EQ(touches, expected);
    engine().scenes().hideOverlay();
  }
}

TEST_F(InputTest, BlockingLayerStopsEverythingUnderItWhileItShowsSomething) {
  engine().top_layer().add<Probe>("tab", RectF{0, 500, 320, 68});
  Rect& veil =
      engine().blocking_layer().add<Rect>(1.f, 1.f, colors::black);  // shows, not touchable
  tap(10, 10);
  tap(10, 510);
  EXPECT_TRUE(touches.empty());
  veil.visible = false;
  tap(10, 510);
  EXPECT_EQ(touches, (std::vector<std::string>{"tab:press@10,510", "tab:release@10,510"}));
}

TEST_F(InputTest, NodeRemovedWhileCapturingGetsNothingMore) {
  Probe& p = engine().top_layer().add<Probe>("gone", RectF{0, 400, 100, 100});
  engine().press({10, 410});
  engine().top_layer().remove(p);
  engine().move({20, 420});
  engine().release({20, 420});
  EXPECT_EQ(touches, (std::vector<std::string>{"gone:press@10,410"}));
}

}  // namespace
}  // namespace lumora::platform
