#pragma once
// Texts that come from data (a draw number, a date, a prize, a total): the server decides their
// length, so each is cut short with "…" at the room its screen gives it and never runs over
// the balls beside it or off the screen.

#include <string>

#include "platform/display/group.h"
#include "platform/display/text.h"

namespace lumora::screens {

// Adds `text` to `parent`, drawn at most `max_width` wide (at least 1 unit); the caller places
// it.
platform::Text& add_field_text(platform::Group& parent, std::string text, const std::string& font,
                               float size, platform::Color colour, platform::TextAlign align,
                               float max_width);

}  // namespace lumora::screens
