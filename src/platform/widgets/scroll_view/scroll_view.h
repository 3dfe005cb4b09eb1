#pragma once

#include <deque>
#include <functional>

#include "platform/clock/timer.h"
#include "platform/display/group.h"

namespace lumora::platform {

// A page that scrolls vertically only. Put what scrolls in content(); it is clipped to
// the view. A drag moves the page and lets it glide on with momentum when the finger
// leaves; past either end the page gives way softly and springs back. The mouse wheel
// scrolls on desktop. A tap that does not move reaches the buttons inside; a drag that
// begins on a button is taken over by the view, and the button does nothing.
// An optional fixed area across the top (a legend) stays put while the page scrolls
// under it. The view's anchor is its top-left corner.
class ScrollView : public Group {
 public:
  // `fixed_height`: the height of the fixed area at the top (0: none).
  ScrollView(float w, float h, float fixed_height = 0);
  ~ScrollView() override;

  Group& content() { return *viewport_; }
  Group& fixed_area() { return *fixed_; }

  // Room kept clear under the content (e.g. for a tab bar over the view's bottom): at the
  // end of the page the content's bottom edge rests that far above the view's.
  void set_bottom_inset(float inset);
  // The content's height; by default the lowest bottom edge of content()'s children.
  void set_content_height(float h);
  void resize(float w, float h);

  double scroll_y() const { return scroll_; }
  double max_scroll() const;
  // Jumps to `target` (kept within the ends) and stops any glide.
  void scroll_to(double target);
  // A finger drags the page or it is gliding or springing back.
  bool moving() const { return dragging_ || gliding(); }
  bool gliding() const { return glide_.active(); }

  std::function<void()> on_scroll;  // the scroll position changed

  std::string_view kind() const override { return "scrollview"; }
  bool on_touch(const TouchEvent& e) override;
  bool on_wheel(const WheelEvent& e) override;

  // For touchables inside a view: hands the finger to the closest enclosing scroll
  // view once it has moved far enough up or down to be a drag. True when taken (the
  // touchable then gets a cancel).
  static bool offer_drag(Node& from, const TouchEvent& e);
  // Whether `n` lies inside a scroll view that is moving: a press on it then only
  // stops the page.
  static bool inside_moving(const Node& n);

  static constexpr float kDragSlop = 6;  // content units a finger moves before it drags

 protected:
  // The height that scrolls (content plus the bottom inset).
  virtual double extent() const;
  // Places the content for scroll_y(); the default shifts content() by it.
  virtual void scrolled();
  float viewport_height() const { return viewport_->height; }
  float bottom_inset() const { return bottom_inset_; }
  float viewport_width() const { return viewport_->width; }

 private:
  void layout();
  void set_scroll(double to);
  void begin_drag(const TouchEvent& e);
  void start_glide(double velocity);
  void glide_step(double dt);
  void stop_glide();
  double velocity() const;

  Group* fixed_ = nullptr;
  Group* viewport_ = nullptr;
  float fixed_height_ = 0;
  float bottom_inset_ = 0;
  float content_height_ = -1;
  double scroll_ = 0;

  bool tracking_ = false;
  bool dragging_ = false;
  float drag_y_ = 0;         // finger y when the drag began
  double drag_scroll_ = 0;   // unbounded scroll position when the drag began
  struct Sample {
    uint64_t t;
    float y;
  };
  std::deque<Sample> samples_;

  Timer glide_;
  double velocity_ = 0;  // content units per ms, positive scrolls down the page
  uint64_t last_step_ms_ = 0;
};

}  // namespace lumora::platform
