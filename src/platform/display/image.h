#pragma once

#include <string>

#include "platform/display/node.h"

namespace lumora::platform {

// An image from the resource directory by name ("images/red.png"). The painter picks
// the "@2x"/"@4x" file for the content scale; a missing file draws a placeholder.
class Image : public Node {
 public:
  // Sized from the image's logical size.
  explicit Image(std::string image_name);
  Image(std::string image_name, float w, float h);

  std::string_view image() const override { return name_; }
  // Changes the picture; keeps the size unless `resize`.
  void set_image(std::string image_name, bool resize = false);
  // Wider than its proportions, the picture keeps its ends and centre and widens between
  // them (Painter::image_keep_centre) instead of stretching whole.
  void set_keep_centre(bool keep) {
    keep_centre_ = keep;
    invalidate();
  }

  std::string_view kind() const override { return "image"; }
  void paint(Painter& painter, Vec2 origin, float alpha) const override;

 private:
  std::string name_;
  bool keep_centre_ = false;
};

}  // namespace lumora::platform
