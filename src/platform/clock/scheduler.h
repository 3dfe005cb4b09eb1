#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock/timer.h"

namespace lumora::platform {

namespace detail {
struct TimerEntry {
  uint64_t due = 0;
  uint64_t period = 0;  // 0 = one-shot
  uint64_t seq = 0;     // creation order breaks ties between events due together
  std::function<void()> fn;
  bool cancelled = false;
  bool running = false;
};
struct TransitionEntry {
  uint64_t start = 0;
  uint64_t duration = 0;
  uint64_t seq = 0;
  std::function<void(float)> step;
  std::function<void()> done;
  bool cancelled = false;
  bool running = false;
  bool finished = false;
  // Paced: stepped at most every `pace` ms by itself (other events may step it sooner),
  // and its steps report what they change instead of asking for a whole frame.
  uint64_t pace = 0;
  uint64_t last_step = 0;
};
}  // namespace detail

// Timers and transitions in time order. run_until(t) handles every event due up to t,
// one after another, each at its own time: a timer due at 3000 runs with now() == 3000
// even when the clock jumps from 0 to 5000, and transitions are stepped at each of
// those times before the timers due then. Callbacks may start or cancel timers.
class Scheduler {
 public:
  // Called around each callback (the engine defers destruction to the end of it).
  // `whole_frame` is false for the steps of a paced transition, which report their own
  // damage.
  using Wrapper = std::function<void(const std::function<void()>&, bool whole_frame)>;

  explicit Scheduler(uint64_t start_ms = 0) : now_(start_ms) {}
  void set_wrapper(Wrapper wrapper) { wrapper_ = std::move(wrapper); }

  uint64_t now() const { return now_; }

  Timer after(int ms, std::function<void()> fn);
  Timer every(int ms, std::function<void()> fn);
  Transition tween(int ms, std::function<void(float)> step, std::function<void()> done = {});
  // A transition that needs a step only every pace_ms (a slow opacity change): between
  // steps the loop may sleep. Its values are those of its time whenever it is stepped.
  Transition tween_paced(int ms, int pace_ms, std::function<void(float)> step,
                         std::function<void()> done = {});

  // Returns true when anything ran that may change the whole frame (a timer fired or an
  // unpaced transition stepped); paced steps report their own damage.
  bool run_until(uint64_t t);

  // The time of the next timer, transition end or paced step, if any.
  std::optional<uint64_t> next_event() const;
  bool animating() const;  // an unpaced transition is running (needs every frame)
  size_t pending_timers() const;

 private:
  void call(const std::function<void()>& fn, bool whole_frame = true);
  bool step_transitions();
  bool fire_timers_due();
  void prune();

  uint64_t now_;
  uint64_t seq_ = 0;
  Wrapper wrapper_;
  std::vector<std::shared_ptr<detail::TimerEntry>> timers_;
  std::vector<std::shared_ptr<detail::TransitionEntry>> transitions_;
};

}  // namespace lumora::platform
