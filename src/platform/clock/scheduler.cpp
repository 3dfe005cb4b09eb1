/*
 * Drives timers and transitions from one time, now_: run_until moves it to the next event, steps
 * the transitions, fires the timers due, prunes and repeats. Entries are shared with the returned
 * Timer and Transition handles; a cancelled entry is skipped by its flag until prune erases it.
 * Callbacks go through call, so an installed wrapper surrounds each of them.
 */
#include "platform/clock/scheduler.h"

#include <algorithm>

namespace lumora::platform {

Timer Scheduler::after(int ms, std::function<void()> fn) {
  auto e = std::make_shared<detail::TimerEntry>();
  e->due = now_ + static_cast<uint64_t>(std::max(ms, 0));
  e->seq = ++seq_;
  e->fn = std::move(fn);
  timers_.push_back(e);
  return Timer(std::move(e));
}

Timer Scheduler::every(int ms, std::function<void()> fn) {
  // A period of 0 would fire forever at one instant.
  uint64_t period = static_cast<uint64_t>(std::max(ms, 1));
  auto e = std::make_shared<detail::TimerEntry>();
  e->due = now_ + period;
  e->period = period;
  e->seq = ++seq_;
  e->fn = std::move(fn);
  timers_.push_back(e);
  return Timer(std::move(e));
}

Transition Scheduler::tween(int ms, std::function<void(float)> step, std::function<void()> done) {
  auto e = std::make_shared<detail::TransitionEntry>();
  e->start = now_;
  e->duration = static_cast<uint64_t>(std::max(ms, 0));
  e->seq = ++seq_;
  e->step = std::move(step);
  e->done = std::move(done);
  transitions_.push_back(e);
  return Transition(std::move(e));
}

Transition Scheduler::tween_paced(int ms, int pace_ms, std::function<void(float)> step,
                                  std::function<void()> done) {
  Transition t = tween(ms, std::move(step), std::move(done));
  // tween has just appended its entry, so back() is this transition. With ms 1000 and pace_ms 300
  // from time 0, and no other events, steps fall at 300, 600, 900 and 1000.
  const auto& e = transitions_.back();
  e->pace = static_cast<uint64_t>(std::max(pace_ms, 1));
  e->last_step = now_;
  return t;
}

void Scheduler::call(const std::function<void()>& fn, bool whole_frame) {
  if (wrapper_)
    wrapper_(fn, whole_frame);
  else
    fn();
}

std::optional<uint64_t> Scheduler::next_event() const {
  std::optional<uint64_t> next;
  for (const auto& t : timers_)
    if (!t->cancelled && (!next || t->due < *next)) next = t->due;
  for (const auto& t : transitions_) {
    if (t->cancelled || t->finished) continue;
    // An unpaced transition counts only by its end; the steps before that come from whatever calls
    // run_until for each frame.
    uint64_t at = t->start + t->duration;
    if (t->pace) at = std::min(at, t->last_step + t->pace);
    if (!next || at < *next) next = at;
  }
  return next;
}

bool Scheduler::animating() const {
  return std::any_of(transitions_.begin(), transitions_.end(),
                     [](const auto& t) { return !t->cancelled && !t->finished && !t->pace; });
}

size_t Scheduler::pending_timers() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(),
                                           [](const auto& t) { return !t->cancelled; }));
}

bool Scheduler::step_transitions() {
  bool any = false;
  // Callbacks may start new transitions; those begin at the next pass.
  auto current = transitions_;
  std::sort(current.begin(), current.end(), [](const auto& a, const auto& b) { return a->seq < b->seq; });
  for (auto& e : current) {
    if (e->cancelled || e->finished) continue;
    // Progress is the elapsed share: start 100, duration 400 and now 200 give 0.25. A duration of
    // 0 keeps 1 and so avoids dividing by zero.
    float t = 1.f;
    if (e->duration > 0 && now_ < e->start + e->duration)
      t = static_cast<float>(now_ - e->start) / static_cast<float>(e->duration);
    const bool whole_frame = e->pace == 0;
    any |= whole_frame;
    // Noted for every step, so a paced transition stepped early by another event waits a full pace
    // from here.
    e->last_step = now_;
    if (e->step) {
      e->running = true;
      call([&] { e->step(t); }, whole_frame);
      e->running = false;
    }
    // A step may cancel its own transition; `done` is then dropped without being called. Releasing
    // the functions only now keeps their captures alive while the step runs.
    if (e->cancelled) {
      e->step = nullptr;
      e->done = nullptr;
      continue;
    }
    if (t >= 1.f) {
      e->finished = true;
      e->step = nullptr;
      auto done = std::move(e->done);
      e->done = nullptr;
      if (done) call(done, whole_frame);
    }
  }
  return any;
}

bool Scheduler::fire_timers_due() {
  // A separate list, since callbacks may append to timers_. A timer started here with delay 0
  // waits for the next pass, still within the same run_until.
  std::vector<std::shared_ptr<detail::TimerEntry>> due;
  for (auto& t : timers_)
    if (!t->cancelled && t->due <= now_) due.push_back(t);
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a->due != b->due ? a->due < b->due : a->seq < b->seq;
  });
  for (auto& e : due) {
    if (e->cancelled) continue;  // cancelled by an earlier callback of this pass
    if (e->period == 0) {
      // Marked before the callback, so pending_timers() no longer counts this one-shot while it
      // runs, and prune will erase it.
      e->cancelled = true;
      auto fn = std::move(e->fn);
      e->fn = nullptr;
      if (fn) call(fn);
    } else {
      e->due += e->period;
      // A late real clock skips missed beats instead of firing them in a burst.
      if (e->due <= now_) e->due = now_ + e->period;
      e->running = true;
      if (e->fn) call(e->fn);
      e->running = false;
      if (e->cancelled) e->fn = nullptr;
    }
  }
  return !due.empty();
}

void Scheduler::prune() {
  std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
  std::erase_if(transitions_, [](const auto& t) { return t->cancelled || t->finished; });
}

bool Scheduler::run_until(uint64_t t) {
  bool any = false;
  for (;;) {
    auto next = next_event();
    if (!next || *next > t) break;
    if (*next > now_) now_ = *next;
    // Each pass uses up its event: an ended transition is finished, a paced one gets a new
    // last_step, and a timer is retired or moved on.
    any |= step_transitions();
    any |= fire_timers_due();
    prune();
  }
  if (t > now_) now_ = t;
  // Brings running transitions to t itself even when no event was due: a 400 ms tween started at 0
  // has no event by 100, yet is stepped here with 0.25.
  any |= step_transitions();
  prune();
  return any;
}

}  // namespace lumora::platform
