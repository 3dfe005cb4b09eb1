#pragma once

#include <string>
#include <string_view>

#include "platform/display/geometry.h"

namespace lumora::platform {

// The look of a themed dialog box, in units at a scale of 1.
struct DialogTheme {
  std::string name;
  std::string font = "Droid Sans";
  std::string bold_font = "Droid Sans Bold";
  Color backdrop{0, 0, 0, 90};       // dims the screen under the box
  Color title_bar{31, 94, 168, 255};
  Color title_text = colors::white;
  Color body = colors::white;
  Color border{20, 62, 112, 255};
  Color message_text{51, 51, 51, 255};
  Color button{31, 94, 168, 255};
  Color button_held{18, 62, 115, 255};
  Color button_text = colors::white;
  Color icon_accent{31, 94, 168, 255};  // the glyph of an icon drawn on white
  float width_share = 0.65f;            // of the screen's width
  float corner = 10;
  float title_height = 40;
  float title_size = 17;
  float message_size = 15;
  float button_size = 15;
  float button_height = 36;
  float icon_size = 22;
  float padding = 16;
};

// A theme by name; "WIN_ALERT1" is the dialog kit's own. An unknown name gives that
// one too (logged once).
const DialogTheme& dialog_theme(std::string_view name);

}  // namespace lumora::platform
