#pragma once

#include <string>
#include <vector>

namespace lumora::platform {
class Engine;
}

namespace lumora::gallery {

inline constexpr int kContentW = 320;
inline constexpr int kContentH = 568;

// The gallery's pages by scene name, in the order of its tab bar.
const std::vector<std::string>& page_names();

// Registers the fonts the widgets use ("Droid Sans", "Droid Sans Bold" from the
// resource directory) and the pages, puts the tab bar in the top layer and shows the
// first page. False (logged) when the fonts cannot be opened.
bool start_gallery(platform::Engine& engine);

}  // namespace lumora::gallery
