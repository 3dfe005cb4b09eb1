/*
 * Tests a vertical scroll view with a fixed strip on top: telling taps from drags, gliding after a
 * flick, giving way at the ends, the wheel and clipping. The tests move a finger over a set time,
 * let time pass with wait, and read scroll_y, which grows as the content moves up. A button in the
 * content counts its releases, to show whether a touch went to it or to the page. Nearly every
 * number follows from the geometry set up in the fixture.
 */
#include "platform/display/rect.h"
#include "platform/display/text.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/scroll_view/scroll_view.h"
#include "widget_fixture.h"

namespace lumora::platform::testing {
namespace {

// A 320 × 400 page at y 100 with a fixed 40-unit legend; 2000 units of content (20 bands
// of 100), with a button in the first band.
class ScrollViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Of the 400 units the legend takes 40, leaving 360 for the content. With 2000 units of
    // content the scroll range is 0..1640.
    view_ = &page().add<ScrollView>(320, 400, 40);
    view_->set_position(0, 100);
    view_->fixed_area().add<Text>("legend", "Droid Sans Bold", 14).set_position(160, 20);
    for (int i = 0; i < 20; ++i) {
      auto& band = view_->content().add<Rect>(320, 100, Color{uint8_t(i * 10), 0, 0, 255});
      band.set_anchor(0, 0);
      band.set_position(0, 100.f * static_cast<float>(i));
    }
    button_ = &view_->content().add<ImageButton>("button/btn_check.png");
    // The content starts below the legend, so screen y is 100 + 40 + 50 = 190, less the current
    // scroll.
    button_->set_position(160, 50);  // at content y 50: screen y 190
    button_->on_release = [this] { ++actions_; };
  }
  double scroll() const { return view_->scroll_y(); }

  ScrollView* view_ = nullptr;
  ImageButton* button_ = nullptr;
  int actions_ = 0;
};

TEST_F(ScrollViewTest, ATapReachesTheButtonAndDoesNotScroll) {
  tap(160, 190);
  EXPECT_EQ(actions_, 1);
  EXPECT_EQ(scroll(), 0);
  // A finger that trembles a little is still a tap.
  drag(160, 190, 161, 186, 100);
  EXPECT_EQ(actions_, 2);
  EXPECT_EQ(scroll(), 0);
}

TEST_F(ScrollViewTest, ADragMovesThePageWithTheFingerAndItStaysWhereTheFingerRested) {
  // The last argument keeps the finger down, so the page can be checked before the release.
  drag(160, 450, 160, 250, 1000, false);
  EXPECT_NEAR(scroll(), 200, 7) << "the page follows the finger (less the few units before a drag starts)";
  wait(200);  // the finger rests before it is lifted
  release(160, 250);
  double left_at = scroll();
  wait(2000);
  EXPECT_EQ(scroll(), left_at) << "no glide after the finger came to rest";
  // The button's bounds are in screen units and move up by exactly the amount scrolled.
  EXPECT_NEAR(button_->content_bounds().centre().y, 190 - scroll(), 0.01);
}

TEST_F(ScrollViewTest, ADragThatBeginsOnAButtonScrollsAndTheButtonDoesNothing) {
  // The touch starts on the button and moves 70 units up. Once the page takes it over, the button
  // has to let go and show its normal picture.
  drag(160, 190, 160, 120, 300);
  EXPECT_EQ(actions_, 0);
  EXPECT_GT(scroll(), 50);
  EXPECT_FALSE(button_->held());
  EXPECT_EQ(button_->image(), "button/btn_check.png");
}

TEST_F(ScrollViewTest, AFlickGlidesOnAfterTheFingerLeavesAndComesToRest) {
  // 100 units in 80 ms and lifted at once, unlike the rested finger above, so the speed carries on
  // into a glide.
  drag(160, 450, 160, 350, 80);
  double at_release = scroll();
  wait(300);
  EXPECT_GT(scroll(), at_release + 50) << "momentum";
  wait(5000);
  double rest = scroll();
  wait(1000);
  // Exact equality: the glide has to end, not creep on by ever smaller steps.
  EXPECT_EQ(scroll(), rest) << "at rest";
  EXPECT_FALSE(view_->moving());
  EXPECT_LE(rest, view_->max_scroll());
}

TEST_F(ScrollViewTest, ATouchStopsAGlideAndDoesNotPressTheButtonUnderIt) {
  // Buttons the size of the bands: wherever the finger lands, it is on one.
  int band_actions = 0;
  for (int i = 0; i < 20; ++i) {
    auto& b = view_->content().add<ImageButton>("button/btn_check.png", "", 320, 100);
    b.set_anchor(0, 0);
    b.set_position(0, 100.f * static_cast<float>(i));
    b.on_release = [&] { ++band_actions; };
  }
  // Far enough from both ends that the fling glides freely instead of springing back.
  view_->scroll_to(1000);
  drag(160, 200, 160, 400, 80);  // fling back towards the top
  wait(50);
  // Stops the test here if nothing glides, since the tap below would then prove nothing about
  // catching a glide.
  ASSERT_TRUE(view_->gliding());
  tap(160, 300);
  EXPECT_EQ(band_actions, 0) << "the touch only caught the page";
  EXPECT_FALSE(view_->gliding());
  double caught = scroll();
  wait(1000);
  EXPECT_EQ(scroll(), caught);
  tap(160, 300);
  EXPECT_EQ(band_actions, 1) << "once at rest, a tap is a tap";
}

TEST_F(ScrollViewTest, PastEitherEndThePageGivesWaySoftlyAndSpringsBack) {
  struct Case {
    const char* end;
    double start;
    float from, to;
  } cases[] = {
      {"top", 0, 200, 450},                // pulls the page down 250 units
      {"bottom", 1640, 450, 200},          // 2000 - 360 visible: pushes it up past the end
  };
  for (const Case& c : cases) {
    view_->scroll_to(c.start);
    drag(160, c.from, 160, c.to, 500, false);
    double past = std::abs(scroll() - c.start);
    EXPECT_GT(past, 20) << c.end;
    // 125 is half of the 250 units the finger travels.
    EXPECT_LT(past, 125) << c.end << ": resists, moving far less than the finger";
    release(160, c.to);
    // The page was still held past its end until the release; this gives it time to spring back.
    wait(1500);
    EXPECT_NEAR(scroll(), c.start, 0.01) << c.end << ": back at the end";
    EXPECT_FALSE(view_->moving()) << c.end;
  }
  EXPECT_EQ(view_->max_scroll(), 1640);
}

TEST_F(ScrollViewTest, AFlickIntoAnEndRunsOnALittlePastItAndSettlesThere) {
  view_->scroll_to(1500);
  // The finger covers 150 units in 60 ms with 140 left to scroll, so the page reaches the end at
  // speed.
  drag(160, 450, 160, 300, 60);  // fast, towards the bottom end 140 units away
  double furthest = 0;
  // Samples 1.6 seconds in steps of 16 ms, because the overshoot is brief and a single long wait
  // would miss its peak.
  for (int t = 0; t < 100; ++t) {
    wait(16);
    furthest = std::max(furthest, scroll());
  }
  EXPECT_GT(furthest, 1640) << "a soft stop, not a wall";
  EXPECT_LT(furthest, 1640 + 60);
  EXPECT_EQ(scroll(), 1640);
  EXPECT_FALSE(view_->moving());
}

TEST_F(ScrollViewTest, TheWheelScrollsWithinTheEnds) {
  engine().wheel({160, 300}, 0, 120);
  EXPECT_EQ(scroll(), 120);
  // 120 - 500 would be -380, so the scroll stops at 0. No wait is needed: the wheel takes effect
  // at once.
  engine().wheel({160, 300}, 0, -500);
  EXPECT_EQ(scroll(), 0);
  engine().wheel({160, 300}, 0, 1e6f);
  EXPECT_EQ(scroll(), 1640);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfViewIsClippedAndTakesNoTaps) {
  // The button, 34 units high, is now centred at y 145 and spans 128..162, while the visible
  // content starts at 140. The tap at 132 hits its hidden part and the one at 150 its visible
  // part.
  view_->scroll_to(45);  // the button's top half now lies under the fixed legend
  tap(160, 132);
  EXPECT_EQ(actions_, 0);
  tap(160, 150);
  EXPECT_EQ(actions_, 1) << "its part still in view is live";
  actions_ = 0;
  EXPECT_EQ(actions_, 0);
  // Still 100 + 20, the place it was given, although the content has scrolled by 45.
  EXPECT_EQ(view_->fixed_area().children().front()->content_bounds().centre().y, 120)
      << "the legend does not move";
  EXPECT_TRUE(view_->content().clip);
  EXPECT_TRUE(find_listed("legend"));
}

TEST_F(ScrollViewTest, ThereIsNoHorizontalScrolling) {
  // The finger moves 280 units sideways at a constant height, so neither the scroll nor the
  // content's x offset may change.
  drag(300, 300, 20, 300, 200);
  EXPECT_EQ(scroll(), 0);
  EXPECT_EQ(view_->content().offset.x, 0);
}

}  // namespace
}  // namespace lumora::platform::testing
