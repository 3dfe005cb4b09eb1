#pragma once
// The pictures the screens draw as they are entered, for the engine to decode ahead of the
// others while the app is idle (Engine::preload_first).

#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace lumora::app {

// The header strip, the ball faces, the picker's numbered balls and the catalogue's logos
// (every list screen draws them), the buttons and legends the screens show as they open (in
// `lang`), the hot and cold page's titles and the number pictures its boxes show from
// `hot_cold`, then the favourites' banner; each once, most shared first (the picture budget
// holds about two thirds of them).
std::vector<std::string> pictures_first(const std::vector<HotColdRecord>& hot_cold,
                                        std::string_view lang);

}  // namespace lumora::app
