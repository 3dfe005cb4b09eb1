#pragma once

#include <functional>
#include <utility>

#include "platform/display/group.h"

namespace demo {

// A touchable group that calls on_tap when a finger is lifted inside it.
class TapTarget : public lumora::platform::Group {
 public:
  TapTarget(std::string target_name, float w, float h) {
    name = std::move(target_name);
    touchable = true;
    set_size(w, h);
  }
  std::function<void()> on_tap;

  bool on_touch(const lumora::platform::TouchEvent& e) override {
    using Phase = lumora::platform::TouchEvent::Phase;
    if (e.is(Phase::press)) alpha = 0.6f;
    if (e.is(Phase::release) || e.is(Phase::cancel)) alpha = 1.f;
    if (e.is(Phase::release) && e.inside(*this) && on_tap) on_tap();
    return true;
  }
};

}  // namespace demo
