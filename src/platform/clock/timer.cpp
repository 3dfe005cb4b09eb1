/*
 * Cancels and reassigns the two handles over entries held by shared pointer. Cancelling marks the
 * entry, frees its callbacks unless they are running, then drops this handle's reference, so a
 * second cancel does nothing.
 */
#include "platform/clock/timer.h"

#include "platform/clock/scheduler.h"

namespace lumora::platform {

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    // Overwriting entry_ alone would drop the reference without ever marking the old entry
    // cancelled.
    cancel();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void Timer::cancel() {
  if (!entry_) return;
  entry_->cancelled = true;
  // A callback that cancels its own timer is still running: the scheduler drops it after.
  if (!entry_->running) entry_->fn = nullptr;
  entry_.reset();
}

bool Timer::active() const { return entry_ && !entry_->cancelled; }

Transition& Transition::operator=(Transition&& other) noexcept {
  if (this != &other) {
    cancel();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void Transition::cancel() {
  if (!entry_) return;
  entry_->cancelled = true;
  if (!entry_->running) {
    entry_->step = nullptr;
    entry_->done = nullptr;
  }
  entry_.reset();
}

bool Transition::active() const { return entry_ && !entry_->cancelled && !entry_->finished; }

}  // namespace lumora::platform
