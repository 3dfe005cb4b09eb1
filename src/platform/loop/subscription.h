#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace lumora::platform {

namespace detail {
struct ListenerEntry {
  std::function<void()> fn;
  bool removed = false;
};
}  // namespace detail

// RAII handle of a listener (shake): destroying or resetting it stops the listening.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<detail::ListenerEntry> e) : entry_(std::move(e)) {}
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }
  void reset();
  bool active() const { return entry_ && !entry_->removed; }

 private:
  std::shared_ptr<detail::ListenerEntry> entry_;
};

// Listeners called in the order they were added; a listener may add or remove others.
class Signal {
 public:
  Subscription connect(std::function<void()> fn);
  void emit();
  size_t size() const;

 private:
  std::vector<std::shared_ptr<detail::ListenerEntry>> listeners_;
};

}  // namespace lumora::platform
