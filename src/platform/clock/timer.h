#pragma once

#include <memory>

namespace lumora::platform {

namespace detail {
struct TimerEntry;
struct TransitionEntry;
}  // namespace detail

// RAII handle of a one-shot or repeating timer (Engine::after / Engine::every).
// Move-only; destroying or reassigning it cancels the timer. Keep it as a member of
// the scene or node that started it, so the timer dies with its owner.
class Timer {
 public:
  Timer() = default;
  explicit Timer(std::shared_ptr<detail::TimerEntry> entry) : entry_(std::move(entry)) {}
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { cancel(); }

  void cancel();
  // True until a one-shot timer has fired or the timer was cancelled.
  bool active() const;

 private:
  std::shared_ptr<detail::TimerEntry> entry_;
};

// RAII handle of a transition (Engine::tween): a step called every frame with
// t in 0..1, then a completion callback. Destroying the handle stops it silently.
class Transition {
 public:
  Transition() = default;
  explicit Transition(std::shared_ptr<detail::TransitionEntry> entry) : entry_(std::move(entry)) {}
  Transition(Transition&&) noexcept = default;
  Transition& operator=(Transition&& other) noexcept;
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;
  ~Transition() { cancel(); }

  void cancel();
  bool active() const;

 private:
  std::shared_ptr<detail::TransitionEntry> entry_;
};

}  // namespace lumora::platform
