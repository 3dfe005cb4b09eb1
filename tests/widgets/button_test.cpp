/*
 * Tests how an image button turns a finger's path into a press, an action and a choice of picture.
 * The fixture puts one button with two pictures on the page and counts on_press and on_release
 * separately, so a test can tell a touch that began from one that acted. Further tests cover what
 * keeps a button from taking touches and what happens when its handler removes it.
 */
#include "platform/widgets/image_button/image_button.h"
#include "widget_fixture.h"

namespace lumora::platform::testing {
namespace {

class ImageButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    button_ = &page().add<ImageButton>("button/btn_check.png", "button/btn_check_ovr.png");
    button_->set_position(160, 100);  // 72 × 34: x 124..196, y 83..117
    button_->on_press = [this] { ++presses_; };
    button_->on_release = [this] { ++actions_; };
  }
  ImageButton* button_ = nullptr;
  int presses_ = 0, actions_ = 0;
};

TEST_F(ImageButtonTest, ActsWhenTheFingerIsLiftedInsideAndNotBefore) {
  press(160, 100);
  EXPECT_EQ(presses_, 1);
  EXPECT_EQ(actions_, 0) << "a press alone does nothing";
  EXPECT_EQ(button_->image(), "button/btn_check_ovr.png") << "held: the pressed picture";
  release(160, 100);
  EXPECT_EQ(actions_, 1);
  EXPECT_EQ(button_->image(), "button/btn_check.png");
}

TEST_F(ImageButtonTest, FingerPathsDecideWhetherItActs) {
  struct Case {
    const char* what;
    // The button spans x 124..196 and y 83..117: x 100, 230 and 260 are outside it, while (170,
    // 104) is inside. Where the finger starts and where it is lifted decide the result, not what
    // lies between.
    std::vector<Vec2> path;  // press, moves..., release
    int actions;
  } cases[] = {
      {"leaves and is lifted outside", {{160, 100}, {230, 100}, {260, 100}}, 0},
      {"leaves, comes back and is lifted inside", {{160, 100}, {260, 100}, {170, 104}}, 1},
      {"slides within the button", {{130, 90}, {150, 100}, {190, 110}}, 1},
      {"pressed beside it and lifted on it", {{100, 100}, {160, 100}}, 0},
  };
  for (const Case& c : cases) {
    // The cases share one button and one counter, so each starts from zero.
    actions_ = 0;
    press(c.path.front().x, c.path.front().y);
    // Covers the points between the first and the last. A path of two points has none, so the
    // finger goes straight from press to release.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i].x, c.path[i].y);
    release(c.path.back().x, c.path.back().y);
    EXPECT_EQ(actions_, c.actions) << c.what;
    EXPECT_FALSE(button_->held()) << c.what;
  }
}

TEST_F(ImageButtonTest, ShowsTheNormalPictureOnceTheFingerLeaves) {
  press(160, 100);
  move(260, 100);
  EXPECT_EQ(button_->image(), "button/btn_check.png");
  // The finger is still down, so coming back shows the pressed picture again without a new press.
  move(160, 100);
  EXPECT_EQ(button_->image(), "button/btn_check_ovr.png");
}

TEST_F(ImageButtonTest, OnePictureServesBothStates) {
  // Neither a pressed picture nor a size is given, so the button has to fall back on its one
  // picture for both.
  auto& single = page().add<ImageButton>("button/btn_reset.png");
  single.set_position(160, 300);
  EXPECT_EQ(single.width, 72);
  EXPECT_EQ(single.height, 34) << "sized from its picture";
  press(160, 300);
  EXPECT_EQ(single.image(), "button/btn_reset.png");
  release(160, 300);
}

TEST_F(ImageButtonTest, DisabledOrHiddenItTakesNoTouch) {
  button_->set_enabled(false);
  tap(160, 100);
  EXPECT_EQ(presses_ + actions_, 0);
  button_->set_enabled(true);
  button_->visible = false;
  tap(160, 100);
  EXPECT_EQ(presses_ + actions_, 0);
  button_->visible = true;
  // Visibility decides whether a button can be touched; opacity does not.
  button_->alpha = 0.01f;  // faded almost out, as a pulsing button is: still a button
  tap(160, 100);
  EXPECT_EQ(actions_, 1);
}

TEST_F(ImageButtonTest, DisabledButtonLetsTheTouchThroughToWhatLiesBelow) {
  auto& below = page().add<ImageButton>("button/btn_save.png");
  below.set_position(160, 100);
  // Moves the new button under button_, so that a touch can reach it only by passing through the
  // disabled one.
  page().to_back(below);
  int below_actions = 0;
  below.on_release = [&] { ++below_actions; };
  button_->set_enabled(false);
  tap(160, 100);
  EXPECT_EQ(below_actions, 1);
  EXPECT_EQ(actions_, 0);
}

TEST_F(ImageButtonTest, AHandlerMayRemoveItsOwnButton) {
  // The running handler is stored in the very button it takes off the page, so handling the
  // release has to cope with the button going away during the call. button_ must not be used after
  // the first tap.
  button_->on_release = [this] { page().remove(*button_); };
  tap(160, 100);
  EXPECT_EQ(page().children().size(), 0u);
  tap(160, 100);  // nothing there any more, nothing breaks
}

}  // namespace
}  // namespace lumora::platform::testing
