/*
 * Shows a picture known by name alone: the painter is given the name at each paint, and display
 * services are asked just for its logical size. Without services a node built from a name keeps
 * the default size of 0 by 0.
 */
#include "platform/display/image.h"

#include "platform/display/display_services.h"

namespace lumora::platform {

Image::Image(std::string image_name) : name_(std::move(image_name)) {
  if (DisplayServices* s = display_services()) {
    Vec2 size = s->image_size(name_);
    set_size(size.x, size.y);
  }
}

Image::Image(std::string image_name, float w, float h) : name_(std::move(image_name)) {
  set_size(w, h);
}

void Image::set_image(std::string image_name, bool resize) {
  name_ = std::move(image_name);
  if (resize)
    if (DisplayServices* s = display_services()) {
      Vec2 size = s->image_size(name_);
      set_size(size.x, size.y);
    }
  // Needed even when the size stays, as the new name alone changes what is drawn.
  invalidate();
}

void Image::paint(Painter& painter, Vec2 origin, float a) const {
  RectF b = bounds();
  const RectF r{origin.x + b.x, origin.y + b.y, b.w, b.h};
  if (keep_centre_)
    painter.image_keep_centre(name_, r, a);
  else
    painter.image(name_, r, a);
}

}  // namespace lumora::platform
