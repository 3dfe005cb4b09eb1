#pragma once

#include <string>

#include "platform/widgets/button/button.h"

namespace lumora::platform {

// A button drawn as an image: the normal picture, or the pressed one while the finger
// is held on it (the same picture when no pressed one is named). It is sized from the
// normal picture unless a size is given; children (a caption) are drawn over it.
// Opacity is the node's `alpha`.
class ImageButton : public Button {
 public:
  explicit ImageButton(std::string normal_image, std::string pressed_image = {});
  ImageButton(std::string normal_image, std::string pressed_image, float w, float h);

  void set_images(std::string normal_image, std::string pressed_image = {});
  const std::string& normal_image() const { return normal_; }
  const std::string& pressed_image() const { return pressed_; }
  // Wider than its pictures' proportions, the button keeps their ends and caption and
  // widens between them (a full-width pill) instead of stretching the caption.
  void set_keep_centre(bool keep);

  // The picture shown now.
  std::string_view image() const override;
  void paint(Painter& painter, Vec2 origin, float alpha) const override;

 protected:
  void held_changed() override;

 private:
  std::string normal_, pressed_;
  bool keep_centre_ = false;
};

}  // namespace lumora::platform
