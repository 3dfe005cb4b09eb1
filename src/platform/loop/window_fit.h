#pragma once

struct SDL_Window;

namespace lumora::platform {

// The window's size for a device of w × h pixels. On a desktop: halved until it fits the
// display. In the browser the canvas is the device's viewport in device pixels already: kept.
void fit_window(int& w, int& h);

// After the window is made: in the browser SDL sizes a new window to the canvas's CSS box, so
// it is set back to w × h device pixels before anything is laid out at the wrong scale. A
// desktop window is kept as made.
void hold_window_size(SDL_Window* window, int w, int h);

}  // namespace lumora::platform
