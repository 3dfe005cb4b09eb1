#pragma once

#include <functional>
#include <memory>

namespace lumora::platform {

// While an event is being handled (a touch, a timer, a key...), objects that the
// handler removes may still be on the call stack: a button whose release handler
// changes the scene, a timer whose callback discards its own scene. Their
// destruction waits until the outermost handler returns.
class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

  static bool active();
};

// Runs `destroy` now when no event is being handled, else when the outermost one ends.
void defer(std::function<void()> destroy);

template <class T>
void defer_destroy(std::unique_ptr<T> p) {
  if (!p) return;
  if (!DispatchScope::active()) return;  // p dies here
  auto* raw = p.release();
  defer([raw] { delete raw; });
}

}  // namespace lumora::platform
