#pragma once

#include <functional>
#include <string>

#include "platform/display/group.h"

namespace lumora::platform {

class Engine;
struct DialogTheme;

// What a themed modal message box shows.
struct AlertBoxContent {
  std::string title;
  std::string message;
  std::string button_caption = "Okay";
  int title_icon = 14;
  int button_icon = 15;
  float gui_scale = 1;  // the whole box is scaled by it (smaller on tablets)
  std::string theme = "WIN_ALERT1";
};

// The box: centred on the screen, the theme's share of the screen's width times the
// scale, its title with an icon in a title bar, the message centred under it and one
// button with an icon and a caption. A backdrop over the whole screen takes every touch
// under it. Releasing the button closes the box and calls on_close.
class AlertBox : public Group {
 public:
  // screen: the whole screen in content coordinates (margins included).
  AlertBox(const AlertBoxContent& content, RectF screen);

  const AlertBoxContent& content() const { return content_; }
  const RectF& box() const { return box_; }  // the card, in the layer's coordinates
  std::function<void()> on_close;
  void close();

  std::string_view kind() const override { return "alertbox"; }

 private:
  AlertBoxContent content_;
  RectF box_;
};

// Opens the box above everything in the engine (its blocking layer): while it is open
// nothing under it takes a touch. Releasing its button closes it; nothing else happens.
AlertBox& ShowAlert(Engine& engine, const AlertBoxContent& content);

}  // namespace lumora::platform
