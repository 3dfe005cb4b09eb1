#pragma once

#include <functional>
#include <string>

namespace lumora::platform {

// The device the app runs on: its model name and pixel size (from --device/--screen),
// and the few services the app asks of it.
class Device {
 public:
  Device(std::string model, int pixel_w, int pixel_h, bool headless);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const std::string& model() const { return model_; }
  int pixel_width() const { return pixel_w_; }
  int pixel_height() const { return pixel_h_; }

  // No status bar on desktop: a debug log line.
  void hide_status_bar();
  // A short vibration: SDL haptics where present, else the log line "vibrate".
  void vibrate();
  int vibrations() const { return vibrations_; }  // how many so far (tests)
  // The app's sounds mix with other audio and never interrupt it.
  void set_ambient_audio();
  // Ends the app (the engine stops its loop or script).
  void quit();
  void set_quit_handler(std::function<void()> handler) { quit_ = std::move(handler); }

 private:
  std::string model_;
  int pixel_w_, pixel_h_;
  bool headless_;
  int vibrations_ = 0;
  void* haptic_ = nullptr;
  bool haptic_tried_ = false;
  std::function<void()> quit_;
};

}  // namespace lumora::platform
