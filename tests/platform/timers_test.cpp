// Timed behaviour on the virtual clock: one-shot and repeating timers, opacity
// transitions and pulses, and timers dying with what owns them.

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/rect.h"
#include "platform/engine_fixture.h"

namespace lumora::platform {
namespace {

using test::EngineTest;

class TimersTest : public EngineTest {};

TEST_F(TimersTest, OneShotFiresOnceAtItsTimeEvenWhenTheClockJumpsPastIt) {
  std::vector<uint64_t> fired;
  Timer t = engine().after(3000, [&] { fired.push_back(engine().now_ms()); });
  engine().advance(2999);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(t.active());
  engine().advance(5000);  // to 7999 in one jump
  engine().advance(10000);
  EXPECT_EQ(fired, (std::vector<uint64_t>{3000}));
  EXPECT_FALSE(t.active());
}

TEST_F(TimersTest, RepeatingTimerFiresOnEveryBeatUntilCancelled) {
  std::vector<uint64_t> fired;
  Timer t = engine().every(400, [&] { fired.push_back(engine().now_ms()); });
  engine().advance(1000);
  EXPECT_EQ(fired, (std::vector<uint64_t>{400, 800}));
  t.cancel();
  engine().advance(1000);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimersTest, DroppingTheHandleCancelsAndATimerMayCancelItselfOrStartAnother) {
  int dropped = 0;
  {
    Timer t = engine().after(100, [&] { ++dropped; });
  }

  std::vector<uint64_t> chain;
  Timer self;
  Timer next;
  self = engine().every(100, [&] {
    chain.push_back(engine().now_ms());
    self.cancel();
    next = engine().after(50, [&] { chain.push_back(engine().now_ms()); });
  });
  engine().advance(1000);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(chain, (std::vector<uint64_t>{100, 150}));
}

TEST_F(TimersTest, PulseReachesItsLowAtOneSecondAndIsBackAtTwo) {
  Rect& box = engine().top_layer().add<Rect>(10.f, 10.f, colors::black);
  box.pulse(0.01f, 1.f, 1000);
  struct Probe {
    int at_ms;
    float alpha;
  };
  const Probe probes[] = {{0, 1.f},       {500, 0.505f}, {1000, 0.01f},
                          {1500, 0.505f}, {2000, 1.f},   {3000, 0.01f}};
  int now = 0;
  for (const Probe& p : probes) {
    engine().advance(p.at_ms - now);
    now = p.at_ms;
    EXPECT_NEAR(box.alpha, p.alpha, 1e-4) << "at " << p.at_ms << " ms";
  }
  // A jump over several beats lands where stepping would.
  engine().advance(10000);  // 13000: half a period past a high point
  EXPECT_NEAR(box.alpha, 0.01f, 1e-4);
}

TEST_F(TimersTest, FadeCallsItsCompletionOnceAtTheEndAndNotWhenItsNodeDies) {
  Rect& box = engine().top_layer().add<Rect>(10.f, 10.f, colors::black);
  std::vector<uint64_t> done;
  box.fade_to(0.f, 250, [&] { done.push_back(engine().now_ms()); });
  engine().advance(125);
  EXPECT_NEAR(box.alpha, 0.5f, 1e-4);
  EXPECT_TRUE(done.empty());
  engine().advance(500);
  EXPECT_EQ(box.alpha, 0.f);
  EXPECT_EQ(done, (std::vector<uint64_t>{250}));

  Rect& doomed = engine().top_layer().add<Rect>(10.f, 10.f, colors::black);
  bool doomed_done = false;
  doomed.fade_to(0.f, 250, [&] { doomed_done = true; });
  engine().top_layer().remove(doomed);
  engine().advance(1000);
  EXPECT_FALSE(doomed_done);
}

// A scene that starts a 1000 ms one-shot and a repeating timer when built.
class TimedScene : public Scene {
 public:
  static inline int fired = 0;
  void build(const SceneParams&) override {
    once_ = engine().after(1000, [] { ++fired; });
    beat_ = engine().every(300, [] { ++fired; });
    root().add<Rect>(20.f, 20.f, colors::black).pulse(0.01f, 1.f, 1000);
  }

 private:
  Timer once_, beat_;
};

class EmptyScene : public Scene {};

TEST_F(TimersTest, DiscardedSceneTimersNeverFire) {
  TimedScene::fired = 0;
  engine().scenes().register_scene<TimedScene>("timed");
  engine().scenes().register_scene<EmptyScene>("empty");
  engine().scenes().gotoScene("timed");
  engine().advance(200);
  engine().scenes().gotoScene("empty");
  engine().advance(5000);
  EXPECT_EQ(TimedScene::fired, 0);

  // Left by a timer due at the same instant as the scene's one-shot, and started before
  // it (so it runs first): the one-shot does not run after its scene has gone.
  TimedScene::fired = 0;
  Timer leave = engine().after(1000, [&] { engine().scenes().gotoScene("empty"); });
  engine().scenes().gotoScene("timed");
  engine().advance(5000);
  EXPECT_EQ(TimedScene::fired, 3);  // the beats at 300, 600 and 900 ms only
}

}  // namespace
}  // namespace lumora::platform
