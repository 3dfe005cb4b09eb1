/*
 * Creates the text with its width limit already set, leaving only the position to the caller.
 */
#include "screens/common/field_text.h"

#include <algorithm>
#include <utility>

namespace lumora::screens {

platform::Text& add_field_text(platform::Group& parent, std::string text, const std::string& font,
                               float size, platform::Color colour, platform::TextAlign align,
                               float max_width) {
  auto& t = parent.add<platform::Text>(std::move(text), font, size, colour, align);
  // A box 3 wide less 2 of padding each side leaves -1, which becomes 1.
  t.set_max_width(std::max(max_width, 1.f));
  return t;
}

}  // namespace lumora::screens
