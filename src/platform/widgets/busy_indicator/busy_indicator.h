#pragma once

#include "platform/clock/timer.h"
#include "platform/display/group.h"

namespace lumora::platform {

class Engine;

// A spinner: a ring of dots on a dark rounded square, turning while it is shown. Its
// anchor is its centre.
class BusyIndicator : public Group {
 public:
  // Spins on `engine`'s clock.
  explicit BusyIndicator(Engine& engine);

  int phase() const { return phase_; }  // the brightest dot, 0..11

  std::string_view kind() const override { return "busy"; }
  void paint(Painter& painter, Vec2 origin, float alpha) const override;

 private:
  Timer spin_;
  int phase_ = 0;
};

// The device's busy indicator: a spinner in the middle of the screen above everything.
// While it is on, the app takes no touches at all.
void set_busy(Engine& engine, bool on);
bool busy(Engine& engine);

}  // namespace lumora::platform
