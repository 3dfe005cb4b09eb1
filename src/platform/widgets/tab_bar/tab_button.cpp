#include "platform/widgets/tab_bar/tab_button.h"

#include "platform/display/image.h"
#include "platform/display/text.h"

namespace lumora::platform {
namespace {
constexpr float kIconTop = 2;
constexpr float kCaptionBottom = 1.5f;  // the caption sits just above the bar's bottom edge
}  // namespace

TabButton::TabButton(const Tab& tab, const TabBarStyle& style, float w, float h)
    : Button(w, h), icon_name_(tab.icon), selected_icon_(tab.selected_icon), style_(style) {
  if (selected_icon_.empty()) selected_icon_ = icon_name_;
  icon_ = &add<Image>(icon_name_, style.icon_size, style.icon_size);
  icon_->set_anchor(0.5f, 0);
  icon_->set_position(w / 2, kIconTop);
  caption_ = &add<Text>(tab.caption, style.font, style.caption_size, style.caption, TextAlign::center);
  caption_->set_anchor(0.5f, 1);
  caption_->set_position(w / 2, h - kCaptionBottom);
  restyle();
}

void TabButton::set_selected(bool on) {
  if (selected_ == on) return;
  selected_ = on;
  restyle();
}

void TabButton::held_changed() { restyle(); }

void TabButton::restyle() {
  icon_->set_image(selected_ ? selected_icon_ : icon_name_);
  caption_->set_color(selected_ ? style_.tint : style_.caption);
  // A held tab dims a little, as a phone's tab does under the finger.
  icon_->alpha = held() ? 0.6f : 1.f;
  caption_->alpha = icon_->alpha;
}

}  // namespace lumora::platform
