/*
 * Lays out a row of image buttons and shows the selected one by opacity. A lifted finger arrives
 * in chosen(), which either reports a reselection or moves the selection.
 */
#include "platform/widgets/game_selector/game_selector.h"

#include "platform/widgets/image_button/image_button.h"

namespace lumora::platform {

GameSelector::GameSelector(const std::vector<std::string>& images, float w, float h,
                           float unselected_opacity)
    : unselected_opacity_(unselected_opacity) {
  set_size(w, h);
  const float n = static_cast<float>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    auto& b = add<ImageButton>(images[i]);
    // Centres each button in its share: three images over a width of 300 land at 50, 150 and 250.
    b.set_position(w * (2.f * static_cast<float>(i) + 1.f) / (2.f * n), h / 2);
    const int index = static_cast<int>(i);
    b.id = index;
    b.on_release = [this, index] { chosen(index); };
    buttons_.push_back(&b);
  }
  // With no images this is ignored as out of range.
  select(0);
}

void GameSelector::select(int index) {
  if (index < 0 || index >= count()) return;
  selected_ = index;
  for (int i = 0; i < count(); ++i) {
    buttons_[static_cast<std::size_t>(i)]->alpha = i == index ? 1.f : unselected_opacity_;
  }
}

ImageButton& GameSelector::button(int index) const {
  return *buttons_.at(static_cast<std::size_t>(index));
}

void GameSelector::chosen(int index) {
  if (index == selected_) {
    if (on_reselect) on_reselect(index);
    return;
  }
  // Selects first, so on_select already sees the new selected().
  select(index);
  if (on_select) on_select(index);
}

}  // namespace lumora::platform
