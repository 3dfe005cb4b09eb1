// What a frame repaints: a paced pulse lets the loop sleep between its steps and repaints
// only its own area, exactly as a whole frame would draw it; nothing is repainted or
// painted under a full-screen opaque overlay.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dialogs/system_alert.h"
#include "platform/display/image.h"
#include "platform/display/rect.h"
#include "platform/display/round_rect.h"
#include "platform/display/text.h"
#include "platform/engine_fixture.h"
#include "platform/pixels.h"

namespace lumora::platform {
namespace {

// A scene of several kinds of node, with a pulsing button-like group in the middle.
class PulseScene : public Scene {
 public:
  void build(const SceneParams&) override {
    root().set_anchor(0, 0);
    auto& bg = root().add<Rect>(320.f, 568.f, Color{230, 240, 250, 255});
    bg.set_anchor(0, 0);
    auto& band = root().add<Rect>(320.f, 60.f, Color{200, 30, 30, 128});
    band.set_anchor(0, 0);
    band.set_position(0, 90);
    auto& box = root().add<RoundRect>(Color{40, 120, 200, 255}, colors::black, 12.f, 1.f);
    box.set_anchor(0, 0);
    box.set_position(10, 200);
    box.set_size(300, 80);
    pulsing = &root().add<Group>();
    pulsing->set_anchor(0, 0);
    pulsing->set_position(20, 100);
    pulsing->set_size(200, 40);
    auto& face = pulsing->add<Rect>(200.f, 40.f, Color{250, 200, 0, 255});
    face.set_anchor(0, 0);
    auto& caption = pulsing->add<Text>("Lucky 7", "Droid Sans", 16.f);
    caption.set_anchor(0, 0);
    caption.set_position(60, 10);
  }
  Group* pulsing = nullptr;
};

// A full-screen opaque overlay.
class CoverScene : public Scene {
 public:
  void build(const SceneParams&) override {
    root().set_anchor(0, 0);
    auto& bg = root().add<Rect>(320.f, 568.f, colors::white);
    bg.set_anchor(0, 0);
  }
};

std::vector<uint8_t> pixels(SDL_Surface* s) {
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  return {p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
}

class RepaintTest : public test::EngineTest {
 protected:
  void SetUp() override {
    engine().scenes().register_scene<PulseScene>("pulse");
    engine().scenes().register_scene<CoverScene>("cover");
    engine().scenes().gotoScene("pulse");
    scene = dynamic_cast<PulseScene*>(engine().scenes().current_scene());
    ASSERT_NE(scene, nullptr);
    scene->pulsing->pulse(0.01f, 1.f, 1000);
    engine().render();
  }
  PulseScene* scene = nullptr;
};

TEST(PacedTransition, WakesTheLoopOnlyAtItsPaceAndAsksForNoWholeFrame) {
  Scheduler s(1000);
  std::vector<float> steps;
  Transition t = s.tween_paced(1000, 100, [&](float v) { steps.push_back(v); });
  EXPECT_FALSE(s.animating());  // no frame-rate wake-ups
  EXPECT_EQ(s.next_event(), 1100u);
  EXPECT_FALSE(s.run_until(1100));  // stepped, but its step reports its own damage
  ASSERT_FALSE(steps.empty());
  EXPECT_FLOAT_EQ(steps.back(), 0.1f);
  EXPECT_EQ(s.next_event(), 1200u);
  Transition every_frame = s.tween(50, [](float) {});
  EXPECT_TRUE(s.animating());
}

TEST_F(RepaintTest, APulseStepDamagesOnlyItsOwnArea) {
  EXPECT_FALSE(engine().dirty());
  engine().advance(Node::kPulseStepMs);
  EXPECT_FALSE(engine().dirty());
  ASSERT_TRUE(engine().damage());
  const RectF d = *engine().damage();
  EXPECT_EQ(d, (RectF{20, 100, 200, 40}));
  // Values are those of the time the step runs at, whatever the pace.
  engine().advance(500 - Node::kPulseStepMs);
  EXPECT_NEAR(scene->pulsing->alpha, 1.f - 0.99f * 0.5f, 1e-4);
}

TEST_F(RepaintTest, APartialRepaintDrawsWhatAWholeFrameDraws) {
  for (int ms : {100, 433, 1000, 1700}) {
    SCOPED_TRACE(ms);
    engine().advance(ms);
    ASSERT_FALSE(engine().dirty());
    ASSERT_TRUE(engine().damage());
    const uint64_t partial = engine().partial_frames();
    const std::vector<uint8_t> after_partial = pixels(engine().render_to_surface());
    EXPECT_EQ(engine().partial_frames(), partial + 1);
    engine().invalidate();
    const std::vector<uint8_t> whole = pixels(engine().render_to_surface());
    EXPECT_TRUE(after_partial == whole) << "the partial repaint left different pixels";
  }
}

TEST_F(RepaintTest, NothingIsRepaintedOrPaintedUnderAFullScreenOpaqueOverlay) {
  engine().scenes().showOverlay("cover", {.modal = true});
  engine().render();
  engine().advance(200);
  EXPECT_FALSE(engine().dirty());
  EXPECT_FALSE(engine().damage()) << "the pulse under the cover asked for a repaint";
  // The scene under it is not drawn: a screenshot is the cover's white only.
  SDL_Surface* s = engine().render_to_surface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(test::pixel_at(s, 200, 240), colors::white);
}

// Under a dialog's see-through backdrop the screen is painted once into a texture and copied
// while it paints the same: the copy shows exactly what painting it shows, and any change under
// the dialog (a plain field, set outside any event) is painted again.
TEST_F(RepaintTest, WhatLiesUnderADialogsBackdropIsCopiedWhileUnchangedAndPaintedAgainOnceChanged) {
  show_system_alert(engine(), "Exit", "Really?", {"OK", "Cancel"}, [](int) {});
  const auto whole_frame = [&] {
    engine().invalidate();
    return pixels(engine().render_to_surface());
  };
  const std::vector<uint8_t> painted = whole_frame();
  whole_frame();  // the same twice running: now kept
  const uint64_t copies = engine().backdrop_copies();
  EXPECT_GT(copies, 0u);
  EXPECT_TRUE(whole_frame() == painted) << "the copy differs from the painted screen";
  EXPECT_EQ(engine().backdrop_copies(), copies + 1);

  auto& band = static_cast<Rect&>(*scene->root().children()[1]);
  band.set_position(0, 300);  // no event: only what it paints tells
  const std::vector<uint8_t> moved = whole_frame();
  EXPECT_EQ(engine().backdrop_copies(), copies + 1) << "a changed screen was copied";
  EXPECT_FALSE(moved == painted);
  whole_frame();
  EXPECT_TRUE(whole_frame() == moved);
  EXPECT_EQ(engine().backdrop_copies(), copies + 3);
}

}  // namespace
}  // namespace lumora::platform
