/*
 * Turns one finger's press, moves and release into a single action. A press starts tracking, moves
 * refresh the held state or give the finger to an enclosing scroll view, and release ends tracking
 * before the action runs.
 */
#include "platform/widgets/button/button.h"

#include "platform/widgets/scroll_view/scroll_view.h"

namespace lumora::platform {

Button::Button() { touchable = true; }

Button::Button(float w, float h) : Button() { set_size(w, h); }

void Button::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!on) {
    // Without tracking, the later moves and release of this touch return false, so enabling the
    // button again mid-touch cannot fire it.
    tracking_ = false;
    set_held(false);
  }
}

void Button::set_held(bool h) {
  if (held_ == h) return;
  held_ = h;
  held_changed();
  invalidate();
}

void Button::pressed(const TouchEvent&) {
  if (on_press) on_press();
}

void Button::released(const TouchEvent&) {
  if (on_release) on_release();
}

bool Button::on_touch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchEvent::Phase::press:
      // A press on a gliding page only stops the page.
      if (!enabled_ || ScrollView::inside_moving(*this)) return false;
      tracking_ = true;
      set_held(true);
      pressed(e);
      return true;
    case TouchEvent::Phase::move:
      if (!tracking_) return false;
      if (ScrollView::offer_drag(*this, e)) return true;  // we get a cancel
      set_held(e.inside(*this));
      return true;
    case TouchEvent::Phase::release: {
      if (!tracking_) return false;
      tracking_ = false;
      bool inside = e.inside(*this);
      set_held(false);
      // Tracking and held are already cleared, so the handler finds the button at rest.
      if (inside && enabled_) released(e);
      return true;
    }
    case TouchEvent::Phase::cancel:
      tracking_ = false;
      set_held(false);
      return true;
  }
  return false;
}

}  // namespace lumora::platform
