/*
 * Checks a three-tab bar by touching it as a finger would and reading back its icons, captions and
 * callbacks. SetUp builds a new bar for each test and records presses in two vectors, one filled
 * by the tabs' own actions and one by the bar's on_press, so a test can see that both fire for the
 * same touch. Touch points come mostly from the tabs' laid-out bounds, so these tests follow the
 * layout instead of repeating it.
 */
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/tab_bar/tab_bar.h"
#include "platform/widgets/tab_bar/tab_button.h"
#include "widget_fixture.h"

namespace lumora::platform::testing {
namespace {

class TabBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::vector<Tab> tabs;
    const char* icons[] = {"tabhome", "tabInfo", "tabFee"};
    for (int i = 0; i < 3; ++i) {
      std::string icon = std::string("assets/") + icons[i];
      // The "-down" file is the selected look: "assets/tabInfo.png" pairs with
      // "assets/tabInfo-down.png". The index is captured by value because the loop variable is
      // gone when a tab is pressed.
      tabs.push_back({"分頁" + std::to_string(i + 1), icon + ".png", icon + "-down.png",
                      [this, i] { tab_presses_.push_back(i); }});
    }
    bar_ = &engine().top_layer().add<TabBar>(320, 50, std::move(tabs));
    // 518 + 50 = 568, so the bar ends exactly at the bottom of the content area.
    bar_->set_position(0, 518);
    bar_->on_press = [this](int i) { bar_presses_.push_back(i); };
  }
  // The icon each tab shows now.
  std::vector<std::string> icons() {
    std::vector<std::string> out;
    for (int i = 0; i < bar_->tab_count(); ++i) out.emplace_back(bar_->tab(i).icon().image());
    return out;
  }
  Vec2 centre_of(int tab) { return bar_->tab(tab).content_bounds().centre(); }

  TabBar* bar_ = nullptr;
  std::vector<int> tab_presses_, bar_presses_;
};

TEST_F(TabBarTest, NoTabIsSelectedWhenBuilt) {
  EXPECT_EQ(bar_->selected(), -1);
  EXPECT_EQ(icons(), (std::vector<std::string>{"assets/tabhome.png", "assets/tabInfo.png", "assets/tabFee.png"}));
}

TEST_F(TabBarTest, APressedTabKeepsItsSelectedIconUntilAnotherIsPressed) {
  Vec2 second = centre_of(1);
  press(second.x, second.y);
  EXPECT_TRUE(bar_presses_.empty()) << "like a button, a tab acts when the finger is lifted";
  release(second.x, second.y);
  EXPECT_EQ(icons(), (std::vector<std::string>{"assets/tabhome.png", "assets/tabInfo-down.png", "assets/tabFee.png"}));
  // Five seconds pass without a touch, to show that the selected state does not lapse with time.
  wait(5000);
  EXPECT_EQ(bar_->selected(), 1);

  Vec2 third = centre_of(2);
  tap(third.x, third.y);
  EXPECT_EQ(icons(), (std::vector<std::string>{"assets/tabhome.png", "assets/tabInfo.png", "assets/tabFee-down.png"}));
  tap(third.x, third.y);  // the selected one again: still selected, and it still calls back
  EXPECT_EQ(bar_->selected(), 2);
  EXPECT_EQ(tab_presses_, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(bar_presses_, (std::vector<int>{1, 2, 2}));
}

TEST_F(TabBarTest, TheSelectedCaptionIsTintedAndTheOthersGrey) {
  Vec2 first = centre_of(0);
  tap(first.x, first.y);
  // The bar was given no style of its own, so a default one holds the colours to expect.
  TabBarStyle style;
  EXPECT_EQ(bar_->tab(0).caption().color(), style.tint);
  EXPECT_EQ(bar_->tab(1).caption().color(), style.caption);
  EXPECT_EQ(bar_->tab(0).caption().text(), "分頁1");
}

TEST_F(TabBarTest, IconsAre32UnitsAndTheTabsShareTheWidth) {
  for (int i = 0; i < 3; ++i) {
    RectF icon = bar_->tab(i).icon().content_bounds();
    EXPECT_EQ(icon.w, 32);
    EXPECT_EQ(icon.h, 32);
    // Each tab is 106.67 units wide, which puts the icon centres at about 53.33, 160 and 266.67.
    EXPECT_NEAR(icon.centre().x, 320.f / 3 * (static_cast<float>(i) + 0.5f), 0.01);
    RectF caption = bar_->tab(i).caption().content_bounds();
    // The caption may overlap the bottom of the icon by up to one unit.
    EXPECT_GE(caption.y, icon.y + icon.h - 1) << "caption under its icon";
    EXPECT_LE(caption.y + caption.h, 568) << "inside the bar";
  }
}

TEST_F(TabBarTest, TheBarTakesTouchesThatWouldOtherwiseReachTheScreenUnderIt) {
  // The button goes on the page and the bar on the top layer, so the two overlap at this spot and
  // only their layers decide which gets the touch.
  auto& under = page().add<ImageButton>("button/btn_check.png");
  under.set_position(160, 540);
  int under_actions = 0;
  under.on_release = [&] { ++under_actions; };
  tap(160, 540);  // between icons, on the bar
  // Six units above the bar's lower edge, to cover the strip near the end of the bar too.
  tap(160, 562);
  EXPECT_EQ(under_actions, 0);
}

}  // namespace
}  // namespace lumora::platform::testing
