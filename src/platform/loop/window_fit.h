#pragma once

namespace lumora::platform {

// The window's size for a device of w × h pixels. On a desktop: halved until it fits the
// display. In the browser the canvas is the device's viewport in device pixels already: kept.
void fit_window(int& w, int& h);

}  // namespace lumora::platform
