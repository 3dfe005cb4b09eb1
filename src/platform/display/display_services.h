#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock/timer.h"
#include "platform/display/geometry.h"
#include "platform/display/painter.h"

namespace lumora::platform {

class Node;

// What display objects need from the engine without knowing it: sizes of images and
// texts, a way to ask for a new frame, and transitions. The engine installs itself
// while it exists; with none installed, sizes are 0 and fades jump to their end.
class DisplayServices {
 public:
  virtual ~DisplayServices() = default;
  virtual Vec2 image_size(std::string_view name) = 0;  // logical size; {0,0} when missing
  virtual Vec2 measure_text(std::string_view text, const TextStyle& style) = 0;
  // The text cut at a character boundary and ended with "…" so that it is at most
  // `max_width` wide (just "…" when nothing more fits). Without fonts: the text as it is.
  virtual std::string elide_text(std::string_view text, const TextStyle& style, float max_width) {
    (void)style, (void)max_width;
    return std::string(text);
  }
  virtual void invalidate() = 0;
  virtual Transition tween(int ms, std::function<void(float)> step, std::function<void()> done) = 0;
  // A transition stepped only every pace_ms whose steps change no more than `node`'s
  // own painting (see invalidate_area); by default an ordinary one.
  virtual Transition tween_paced(int ms, int /*pace_ms*/, std::function<void(float)> step,
                                 std::function<void()> done) {
    return tween(ms, std::move(step), std::move(done));
  }
  // Only what `node` and its children paint changed (a new opacity): the next frame may
  // repaint just that. By default the whole frame.
  virtual void invalidate_area(const Node& /*node*/) { invalidate(); }
};

DisplayServices* display_services();
void set_display_services(DisplayServices* services);

}  // namespace lumora::platform
