/*
 * Tests a row of logo buttons of which one is selected, shown at full opacity while the others are
 * dimmed. Taps that change the selection are logged through on_select, and the opacities are read
 * back to see that the highlight moved with it. Selecting from code takes the same visible effect
 * but stays out of the log.
 */
#include "platform/widgets/game_selector/game_selector.h"

#include "platform/widgets/image_button/image_button.h"
#include "widget_fixture.h"

namespace lumora::platform::testing {
namespace {

// Five logos across the 320-unit page at y 60: each button's centre at 32 + 64 i.
class GameSelectorTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    selector_ = &page().add<GameSelector>(
        std::vector<std::string>{"logo/power_ball_logo.png", "logo/big_lottery_logo.png",
                                 "logo/539_lottery.png", "logo/4_star_lottery.png",
                                 "logo/doublewin_logo.png"},
        320.f, 40.f, 0.5f);
    selector_->set_position(160, 60);
    selector_->on_select = [this](int i) { chosen_.push_back(i); };
  }
  // 320 units shared by five logos gives 64 each, so the first centre is at 32 and logo 2 is at 32
  // + 128 = 160.
  static float centre_x(int i) { return 32.f + 64.f * static_cast<float>(i); }
  std::vector<float> opacities() const {
    std::vector<float> out;
    for (int i = 0; i < selector_->count(); ++i) out.push_back(selector_->button(i).alpha);
    return out;
  }
  GameSelector* selector_ = nullptr;
  std::vector<int> chosen_;
};

TEST_F(GameSelectorTest, TheFirstIsSelectedAndATapSelectsAnotherOnRelease) {
  // Exact comparison of floats works here because 1 and 0.5 have exact binary values.
  EXPECT_EQ(opacities(), (std::vector<float>{1, .5f, .5f, .5f, .5f}));
  press(centre_x(2), 60);
  EXPECT_TRUE(chosen_.empty()) << "nothing happens while the finger is down";
  release(centre_x(2), 60);
  EXPECT_EQ(chosen_, std::vector<int>{2});
  EXPECT_EQ(selector_->selected(), 2);
  EXPECT_EQ(opacities(), (std::vector<float>{.5f, .5f, 1, .5f, .5f}));
}

TEST_F(GameSelectorTest, TheSelectedOneOrAFingerThatSlidesOffDoesNothing) {
  tap(centre_x(0), 60);
  EXPECT_TRUE(chosen_.empty()) << "already selected";
  press(centre_x(3), 60);
  move(centre_x(3), 200);
  release(centre_x(3), 200);
  EXPECT_TRUE(chosen_.empty()) << "lifted outside the button";
  EXPECT_EQ(selector_->selected(), 0);

  // A screen where pressing the current game again starts over is told so.
  int again = -1;
  selector_->on_reselect = [&](int i) { again = i; };
  tap(centre_x(0), 60);
  EXPECT_EQ(again, 0);
  // A reselect goes to its own callback and must not be reported as a selection too.
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(GameSelectorTest, SelectingFromCodeMovesTheOpacityWithoutACallback) {
  selector_->select(4);
  EXPECT_EQ(opacities(), (std::vector<float>{.5f, .5f, .5f, .5f, 1}));
  // With five logos the last index is 4, so the selection made just before has to survive.
  selector_->select(9);  // out of range: ignored
  EXPECT_EQ(selector_->selected(), 4);
  EXPECT_TRUE(chosen_.empty());
}

}  // namespace
}  // namespace lumora::platform::testing
