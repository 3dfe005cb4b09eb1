#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/group.h"

namespace lumora::platform {

class Image;
class Rect;
class Text;
class TabButton;

// One tab: its caption, its icon and the icon it shows while it is the selected tab.
struct Tab {
  std::string caption;
  std::string icon;
  std::string selected_icon;
  std::function<void()> on_press;  // the tab was pressed (acts on release, like a button)
};

// The look of the bar: a light bar with a thin rule along its top, captions under
// 32 × 32 icons, the selected tab's caption in the tint colour.
struct TabBarStyle {
  std::string font = "Droid Sans";
  float caption_size = 10;
  float icon_size = 32;
  Color bar{247, 247, 247, 250};
  Color rule{178, 178, 178, 255};
  float rule_width = 0.5f;
  // Pixels per content unit of the screen the bar is on: the rule is then a whole number of
  // pixels (at least one), so it never vanishes. 0: the rule as wide as given.
  float pixel_scale = 0;
  Color caption{142, 142, 147, 255};
  Color tint{0, 122, 255, 255};
};

// Labelled icon buttons side by side, equally wide, across the bar. No tab is selected
// when the bar is made; a pressed tab shows its selected icon and tinted caption until
// another tab is pressed. The bar's anchor is its top-left corner.
class TabBar : public Group {
 public:
  TabBar(float w, float h, std::vector<Tab> tabs, TabBarStyle style = {});

  // Any tab was pressed, with its index from 0 (after the tab's own on_press).
  std::function<void(int)> on_press;

  int tab_count() const { return static_cast<int>(buttons_.size()); }
  // The selected tab's index, or -1 before any tab was pressed.
  int selected() const { return selected_; }
  // Marks a tab as selected (-1: none) without calling anything.
  void select(int index);
  TabButton& tab(int index) { return *buttons_.at(static_cast<size_t>(index)); }
  // Draws the bar and its rule `margin` further on each side (over a letterboxed
  // screen's side margins) while the tabs stay where they are.
  void extend_sides(float margin);

  std::string_view kind() const override { return "tabbar"; }
  bool on_touch(const TouchEvent& e) override;

 private:
  void pressed(int index);

  TabBarStyle style_;
  std::vector<Tab> tabs_;
  std::vector<TabButton*> buttons_;
  Rect* bar_ = nullptr;
  Rect* rule_ = nullptr;
  int selected_ = -1;
};

}  // namespace lumora::platform
