#pragma once
// The tab bar: built once by the launch screen into the engine's top layer, it stays above
// every screen and overlay for the rest of the run.

#include "screens/common/screen_context.h"

namespace lumora::screens {

// Builds the bar (once: a second call finds it and does nothing). Named "tab_bar".
void build_tab_bar(ScreenContext& ctx);

// A press on tab `index` (from 0): the interstitial rule, then a plain change to its screen.
void press_tab(ScreenContext& ctx, int index);

}  // namespace lumora::screens
