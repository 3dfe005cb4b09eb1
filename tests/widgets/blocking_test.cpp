/*
 * Checks that the busy indicator, the alert box and the system alert keep touches from the page
 * and from the tab bar above it. Two counters record what got through: one for the page's buttons,
 * one for the tab. The tests tap while something blocks and expect both to stay at zero; some then
 * remove the blocker and tap again, which shows that the targets were live and the zeros meant
 * something.
 */
#include "platform/dialogs/alert_box.h"
#include "platform/dialogs/system_alert.h"
#include "platform/driver/script_runner.h"
#include "platform/widgets/busy_indicator/busy_indicator.h"
#include "platform/widgets/image_button/image_button.h"
#include "platform/widgets/tab_bar/tab_bar.h"
#include "widget_fixture.h"

namespace lumora::platform::testing {
namespace {

// A screen button, a tab bar in the top layer and a modal overlay's worth of blocking:
// the busy indicator and both alerts must stop every one of them.
class BlockingTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A button under where each box's own button will be, and one far from the boxes.
    for (float y : {100.f, 284.f, 310.f, 330.f}) {
      auto& b = page().add<ImageButton>("button/btn_lucky.png", "", 320, 40);
      b.set_position(160, y);
      b.on_release = [this] { ++screen_actions_; };
    }
    std::vector<Tab> tabs{{"甲", "assets/tabhome.png", "assets/tabhome-down.png", [this] { ++tab_actions_; }}};
    // The bar is 50 units high from y 518, so it ends at 568, the bottom of the tapped area, and y
    // 543 is its middle.
    engine().top_layer().add<TabBar>(320, 50, std::move(tabs)).set_position(0, 518);
  }
  // Taps all over the screen, tab bar included, except on `spared` (a box's own button).
  void tap_everywhere(RectF spared = {}) {
    // A grid of 29 rows (5, 25 .. 565) by 8 columns (5, 45 .. 285). Rows are 20 units apart and
    // the buttons 40 high, so none slips between two rows.
    for (float y = 5; y < 568; y += 20)
      for (float x = 5; x < 320; x += 40)
        if (!spared.contains({x, y})) tap(x, y);
  }
  std::string run(const std::string& script) { return ScriptRunner(engine()).run_text(script).error; }

  int screen_actions_ = 0, tab_actions_ = 0;
};

TEST_F(BlockingTest, WhileBusyNothingTakesATouch) {
  set_busy(engine(), true);
  EXPECT_TRUE(busy(engine()));
  tap_everywhere();
  // Neither counter ever goes down, so a sum of zero means both are zero.
  EXPECT_EQ(screen_actions_ + tab_actions_, 0);
  wait(1000);  // it spins
  set_busy(engine(), false);
  EXPECT_FALSE(busy(engine()));
  // One tap on the button at y 100 and one on the tab bar, each expected to count once now that
  // the indicator is gone.
  tap(160, 100);
  tap(160, 543);
  EXPECT_EQ(screen_actions_, 1);
  EXPECT_EQ(tab_actions_, 1);
}

TEST_F(BlockingTest, TheAlertBoxBlocksEverythingUntilItsButtonIsReleased) {
  int closed = 0;
  AlertBox& box = ShowAlert(engine(), {.title = "Lumora", .message = "未能核對，請再輸入!"});
  box.on_close = [&] { ++closed; };
  EXPECT_EQ(listed_texts(), (std::vector<std::string>{"甲", "Lumora", "未能核對，請再輸入!", "Okay"}));
  const DumpObject* okay = find_listed("alert_button");
  ASSERT_TRUE(okay);
  RectF button = okay->rect;
  // Spares the box's own button, which would close the box halfway through the grid and let the
  // remaining taps reach the page.
  tap_everywhere(button);
  EXPECT_EQ(screen_actions_ + tab_actions_, 0);
  EXPECT_EQ(closed, 0) << "only its button closes it";

  // Pressing the button and sliding off leaves it open.
  Vec2 c = button.centre();
  // The press starts on the button but the finger is lifted at y 20, outside it, so it must not
  // count as a release on the button.
  press(c.x, c.y);
  move(c.x, 20);
  release(c.x, 20);
  EXPECT_EQ(closed, 0);

  EXPECT_EQ(run("tap-text Okay"), "");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(screen_actions_, 0) << "the release that closes the box reaches nothing under it";
  EXPECT_FALSE(find_listed("Okay"));
  tap(160, 100);
  EXPECT_EQ(screen_actions_, 1);
}

TEST_F(BlockingTest, TheAlertBoxIsCentredAndItsShareOfTheWidthFollowsTheScale) {
  struct Case {
    float gui_scale;
    // 0.65 * 320 is 208 units at scale 1, and 0.7 of that is 145.6.
    float width;
  } cases[] = {{1.f, 0.65f * 320}, {0.7f, 0.65f * 320 * 0.7f}};
  for (const Case& c : cases) {
    AlertBox& box = ShowAlert(engine(), {.title = "Lumora", .message = "心水組合已經保存！", .gui_scale = c.gui_scale});
    const DumpObject* card = find_listed("alert_box");
    ASSERT_TRUE(card);
    EXPECT_FLOAT_EQ(card->rect.w, c.width) << c.gui_scale;
    EXPECT_NEAR(card->rect.centre().x, 160, 0.01) << c.gui_scale;
    EXPECT_NEAR(card->rect.centre().y, 284, 0.01) << c.gui_scale;
    const DumpObject* message = find_listed("心水組合已經保存！");
    ASSERT_TRUE(message);
    EXPECT_NEAR(message->rect.centre().x, 160, 0.5) << "message centred";
    // Without this the first box would still be listed in the second round, and the lookup by name
    // could find it instead of the new one.
    box.close();
  }
}

TEST_F(BlockingTest, TheSystemAlertShowsItsButtonsInOrderAndAnswersWithTheOnePressed) {
  struct Case {
    const char* press;
    // The answer is the button's index in the list passed in: 0 for OK, 1 for Cancel.
    int answer;
  } cases[] = {{"OK", 0}, {"Cancel", 1}};
  for (const Case& c : cases) {
    std::vector<int> answers;
    show_system_alert(engine(), "退出應用程序", "真的要退出", {"OK", "Cancel"},
                      [&](int i) { answers.push_back(i); });
    const DumpObject* ok = find_listed("OK");
    ASSERT_TRUE(ok);
    float ok_x = ok->rect.centre().x;
    const DumpObject* cancel = find_listed("Cancel");
    ASSERT_TRUE(cancel);
    EXPECT_LT(ok_x, cancel->rect.centre().x) << "OK first, then Cancel";
    EXPECT_EQ(run(std::string("tap-text ") + c.press), "");
    // Comparing the whole list also catches a callback that runs twice.
    EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.press;
    EXPECT_FALSE(find_listed("真的要退出")) << "closed";
  }
}

TEST_F(BlockingTest, NothingUnderTheSystemAlertReactsToATouch) {
  show_system_alert(engine(), "退出應用程序", "真的要退出", {"OK", "Cancel"}, {});
  // A page button, the tab bar and an empty spot near the top. None of them is a button of the
  // alert, so it must still be open afterwards.
  for (float y : {100.f, 543.f, 20.f}) tap(160, y);
  EXPECT_EQ(screen_actions_ + tab_actions_, 0);
  EXPECT_TRUE(find_listed("真的要退出"));
}

}  // namespace
}  // namespace lumora::platform::testing
