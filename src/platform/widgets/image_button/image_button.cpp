/*
 * Draws a button as one of two pictures, chosen by the held state that Button maintains. The
 * picture goes down first, then Group paints the children over it.
 */
#include "platform/widgets/image_button/image_button.h"

#include "platform/display/display_services.h"

namespace lumora::platform {

ImageButton::ImageButton(std::string normal_image, std::string pressed_image) {
  set_images(std::move(normal_image), std::move(pressed_image));
  // Without display services the size is not set from the picture.
  if (DisplayServices* s = display_services()) {
    Vec2 size = s->image_size(normal_);
    set_size(size.x, size.y);
  }
}

ImageButton::ImageButton(std::string normal_image, std::string pressed_image, float w, float h) {
  set_images(std::move(normal_image), std::move(pressed_image));
  set_size(w, h);
}

void ImageButton::set_images(std::string normal_image, std::string pressed_image) {
  normal_ = std::move(normal_image);
  // Reads normal_ after its assignment above, so an empty pressed name picks up the new picture.
  // The button's size is not touched here.
  pressed_ = pressed_image.empty() ? normal_ : std::move(pressed_image);
  invalidate();
}

std::string_view ImageButton::image() const {
  // The view points into this button's own strings, so set_images may leave an earlier result
  // dangling.
  return held() ? pressed_ : normal_;
}

void ImageButton::held_changed() {
  invalidate();
}

void ImageButton::set_keep_centre(bool keep) {
  keep_centre_ = keep;
  invalidate();
}

void ImageButton::paint(Painter& painter, Vec2 origin, float a) const {
  RectF b = bounds();
  const RectF r{origin.x + b.x, origin.y + b.y, b.w, b.h};
  if (keep_centre_)
    painter.image_keep_centre(image(), r, a);
  else
    painter.image(image(), r, a);
  Group::paint(painter, origin, a);
}

}  // namespace lumora::platform
