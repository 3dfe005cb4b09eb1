/*
 * A Signal and its Subscription share one entry: reset() only marks it removed and the next emit()
 * erases it, so a handle never touches the signal and may outlive it.
 */
#include "platform/loop/subscription.h"

#include <algorithm>

namespace lumora::platform {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    reset();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void Subscription::reset() {
  if (entry_) entry_->removed = true;
  entry_.reset();
}

Subscription Signal::connect(std::function<void()> fn) {
  auto e = std::make_shared<detail::ListenerEntry>();
  e->fn = std::move(fn);
  listeners_.push_back(e);
  return Subscription(std::move(e));
}

void Signal::emit() {
  std::erase_if(listeners_, [](const auto& e) { return e->removed; });
  // A listener may connect another while this loop runs; the newcomer is first called at the next
  // emit.
  auto copy = listeners_;
  for (auto& e : copy) {
    if (e->removed) continue;
    auto fn = e->fn;  // the listener may drop its own subscription while running
    fn();
  }
}

size_t Signal::size() const {
  return static_cast<size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const auto& e) { return !e->removed; }));
}

}  // namespace lumora::platform
