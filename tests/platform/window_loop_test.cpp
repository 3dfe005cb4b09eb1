// The window loop with a real clock, on SDL's offscreen "dummy" video driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/display/rect.h"
#include "platform/engine_fixture.h"
#include "platform/pixels.h"

namespace lumora::platform {
namespace {

// Starts a 1000 ms timer when pressed.
class TimerButton : public Rect {
 public:
  // The ball is 320 by 568 with its anchor at the corner, the same size as the window the first
  // test opens, so a press at (100, 100) is sure to land on it.
  explicit TimerButton(bool& fired) : Rect(320.f, 568.f, colors::black), fired_(fired) {
    touchable = true;
    set_anchor(0, 0);
  }
  bool on_touch(const TouchEvent& e) override {
    // Other phases of the same touch must not restart the countdown, because assigning to timer_
    // drops the earlier handle and a dropped handle cancels its timer.
    if (e.is(TouchEvent::Phase::press))
      timer_ = Engine::current()->after(1000, [this] { fired_ = true; });
    return true;
  }

 private:
  bool& fired_;
  // Kept as a member so the countdown survives the return from on_touch; a local handle would
  // cancel it at the end of the call.
  Timer timer_;
};

// SDL's offscreen video driver while it lives.
struct DummyVideo {
  // SDL reads this variable when its video subsystem starts, so a DummyVideo has to be constructed
  // before the engine. Declared first, it is also destroyed last.
  DummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  ~DummyVideo() { unsetenv("SDL_VIDEODRIVER"); }
};

// The press comes about 1200 ms after the first turn. If the 1000 ms were counted from that
// earlier turn, the timer would already be overdue when created and would fire in the same turn as
// the press.
TEST(WindowLoop, ATimerStartedByATouchAfterALongIdleWaitIsTimedFromTheTouch) {
  DummyVideo video;
  auto options = test::headless_options(320, 568);
  options.headless = false;
  test::TestEngine engine(options);
  bool fired = false;
  engine->top_layer().add<TimerButton>(fired);
  engine->turn(false);
  // The loop sleeps; meanwhile real time goes on.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 100;
  SDL_PushEvent(&e);
  engine->turn(false);
  EXPECT_FALSE(fired);
  // 1100 ms after the press is past the 1000 ms delay, with 100 ms to spare.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  engine->turn(false);
  EXPECT_TRUE(fired);
}


// Content 320 wide in a window 640 wide leaves (640 - 320) / 2 = 160 pixels on each side, so x =
// 100 reads the background and x = 320 the middle of the white box.
TEST(WindowLoop, TheWindowDrawsTheLetterboxedContentAndCanBeCapturedAsAScreenshot) {
  DummyVideo video;
  auto options = test::headless_options(640, 568);  // wider than the content: side margins
  options.headless = false;
  test::TestEngine engine(options);
  engine->set_background({0, 0, 255, 255});
  Rect& box = engine->top_layer().add<Rect>(320.f, 568.f, colors::white);
  box.set_anchor(0, 0);
  engine->turn(false);
  EXPECT_EQ(engine->frames(), 1u);
  engine->turn(false);
  EXPECT_EQ(engine->frames(), 1u);  // nothing changed: no new frame

  test::TempDir dir;
  ASSERT_TRUE(engine->screenshot(dir / "w.png"));
  SDL_Surface* png = IMG_Load((dir / "w.png").string().c_str());
  ASSERT_NE(png, nullptr);
  // A decoded PNG can have various pixel layouts; converting gives the pixel reads one known
  // layout. The result is a separate surface, so both have to be freed.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(png);
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(test::pixel_at(shot, 100, 300), (Color{0, 0, 255, 255}));  // margin: 160 px
  EXPECT_EQ(test::pixel_at(shot, 320, 300), colors::white);
  SDL_FreeSurface(shot);
}


// Counts the presses that reach it.
class PressCounter : public Rect {
 public:
  explicit PressCounter(int& presses) : Rect(320.f, 568.f, colors::black), presses_(presses) {
    touchable = true;
    set_anchor(0, 0);
  }
  bool on_touch(const TouchEvent& e) override {
    if (e.is(TouchEvent::Phase::press)) ++presses_;
    return true;
  }

 private:
  int& presses_;
};

TEST(WindowLoop, TheFirstFrameIsShownBeforeAnythingIsHandledAndOnlyOnce) {
  DummyVideo video;
  auto options = test::headless_options(320, 568);
  options.headless = false;
  test::TestEngine engine(options);
  int presses = 0, fired = 0;
  engine->top_layer().add<PressCounter>(presses);
  // A delay of 0 makes the timer due at once, so a count still at zero after the first frame shows
  // that timers were held back, not that it was too early.
  Timer due = engine->after(0, [&fired] { ++fired; });
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 100;
  SDL_PushEvent(&e);

  engine->show_first_frame();
  EXPECT_EQ(engine->frames(), 1u);
  EXPECT_EQ(presses, 0);  // the queued touch and the due timer wait for the loop
  EXPECT_EQ(fired, 0);
  engine->show_first_frame();
  EXPECT_EQ(engine->frames(), 1u);

  // One turn then delivers both the queued press and the due timer, so showing the first frame
  // early has lost neither.
  engine->turn(false);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(fired, 1);
}

TEST(WindowLoop, HeadlessTheFirstFrameWaitsForTheDriver) {
  test::TestEngine engine(test::headless_options(320, 568));
  engine->show_first_frame();
  EXPECT_EQ(engine->frames(), 0u);
}

}  // namespace
}  // namespace lumora::platform
