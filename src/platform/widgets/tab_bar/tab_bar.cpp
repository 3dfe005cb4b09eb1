/*
 * Builds a bar from a background, a rule and one equally wide button per tab. Each button's
 * release leads to pressed(), which moves the selection and then runs the tab's handler and the
 * bar's.
 */
#include "platform/widgets/tab_bar/tab_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/display/rect.h"
#include "platform/loop/engine.h"
#include "platform/widgets/tab_bar/tab_button.h"

namespace lumora::platform {

TabBar::TabBar(float w, float h, std::vector<Tab> tabs, TabBarStyle style)
    : style_(std::move(style)), tabs_(std::move(tabs)) {
  set_anchor(0, 0);
  set_size(w, h);
  // The bar itself takes the touches between its tabs, so a press on it never reaches
  // the screen beneath.
  touchable = true;
  auto& bar = add<Rect>(w, h, style_.bar);
  bar.set_anchor(0, 0);
  bar_ = &bar;
  float rule_h = style_.rule_width;
  if (const float px = style_.pixel_scale; px > 0) {
    // Rounds to whole pixels, then converts back to units: 0.5 at scale 3 is 1.5 pixels, rounded
    // to 2, giving about 0.67.
    rule_h = std::max(1.f, std::round(style_.rule_width * px)) / px;
  }
  auto& rule = add<Rect>(w, rule_h, style_.rule);
  rule.set_anchor(0, 0);
  rule_ = &rule;
  float tab_w = tabs_.empty() ? w : w / static_cast<float>(tabs_.size());
  for (size_t i = 0; i < tabs_.size(); ++i) {
    auto& b = add<TabButton>(tabs_[i], style_, tab_w, h);
    b.set_anchor(0, 0);
    b.set_position(tab_w * static_cast<float>(i), 0);
    b.id = static_cast<int>(i);
    b.on_release = [this, i] { pressed(static_cast<int>(i)); };
    buttons_.push_back(&b);
  }
}

void TabBar::extend_sides(float margin) {
  margin = std::max(0.f, margin);
  for (Rect* r : {bar_, rule_}) {
    // Worked out from the bar's own width, so repeated calls replace the margin instead of adding
    // up: 320 with margin 20 starts at -20 and spans 360.
    r->set_position(-margin, 0);
    r->set_size(width + 2 * margin, r->height);
  }
  invalidate();
}

bool TabBar::on_touch(const TouchEvent& e) {
  return e.is(TouchEvent::Phase::press);
}

void TabBar::select(int index) {
  if (index < -1 || index >= tab_count()) return;
  selected_ = index;
  // An index of -1 matches no button, so it clears them all.
  for (int i = 0; i < tab_count(); ++i) buttons_[static_cast<size_t>(i)]->set_selected(i == index);
}

void TabBar::pressed(int index) {
  select(index);
  // Copies: a handler may change the scene, and with it whatever it captured.
  auto tab_handler = tabs_[static_cast<size_t>(index)].on_press;
  auto bar_handler = on_press;
  if (tab_handler) tab_handler();
  if (bar_handler) bar_handler(index);
}

}  // namespace lumora::platform
