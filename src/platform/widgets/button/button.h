#pragma once

#include <functional>

#include "platform/display/group.h"

namespace lumora::platform {

// The touch behaviour every button shares: it takes the press, shows itself held while
// the finger stays over it, and acts only when the finger is lifted inside it. A finger
// that leaves before it is lifted, or a drag that an enclosing scroll view takes over,
// does nothing. What it looks like is its own paint and its children.
//
//   auto& b = parent.add<ImageButton>("button/btn_check.png", "button/btn_check_ovr.png");
//   b.on_release = [this] { check(); };
class Button : public Group {
 public:
  Button();
  Button(float w, float h);

  int id = 0;                        // what the button stands for, for its owner
  std::function<void()> on_press;    // the finger went down on it
  std::function<void()> on_release;  // lifted inside it: the button's action

  // A disabled button takes no touches; they go to whatever lies under it.
  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // The finger is down on it and over it now.
  bool held() const { return held_; }

  std::string_view kind() const override { return "button"; }
  bool on_touch(const TouchEvent& e) override;

 protected:
  // Event hooks; the defaults call on_press and on_release.
  virtual void pressed(const TouchEvent& e);
  virtual void released(const TouchEvent& e);
  // Called whenever held() changes, so the look can follow.
  virtual void held_changed() {}

 private:
  void set_held(bool h);
  bool enabled_ = true;
  bool held_ = false;
  bool tracking_ = false;
};

}  // namespace lumora::platform
