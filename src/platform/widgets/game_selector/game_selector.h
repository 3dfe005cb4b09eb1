#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/group.h"

namespace lumora::platform {

class ImageButton;

// A row of image buttons of which one is selected: the selected one fully opaque, the others
// at `unselected_opacity`. A button acts when the finger is lifted on it; lifting it on the
// selected one changes nothing unless on_reselect is set. The buttons are spread evenly over the row's width, each
// centred in its share, and centred on the row's height.
//
//   auto& games = parent.add<GameSelector>(images, width, 34.f, 0.5f);
//   games.on_select = [this](int index) { show_game(index); };
class GameSelector : public Group {
 public:
  GameSelector(const std::vector<std::string>& images, float w, float h,
               float unselected_opacity = 0.5f);

  int count() const { return static_cast<int>(buttons_.size()); }
  int selected() const { return selected_; }
  // Selects `index` without calling on_select; an index out of range is ignored.
  void select(int index);
  ImageButton& button(int index) const;

  // The user chose another button.
  std::function<void(int index)> on_select;
  // The user lifted the finger on the selected button (for screens where that starts over).
  std::function<void(int index)> on_reselect;

  std::string_view kind() const override { return "selector"; }

 private:
  void chosen(int index);
  std::vector<ImageButton*> buttons_;
  float unselected_opacity_;
  int selected_ = 0;
};

}  // namespace lumora::platform
