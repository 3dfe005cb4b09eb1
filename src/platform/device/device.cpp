/*
 * Carries out the app's requests to the device. The haptic device is opened on the first vibration
 * and kept until the destructor closes it; the other requests end in a log line, a hint or a
 * callback.
 */
#include "platform/device/device.h"

#include <SDL.h>

#include "log/log.h"

namespace lumora::platform {

Device::Device(std::string model, int pixel_w, int pixel_h, bool headless)
    : model_(std::move(model)), pixel_w_(pixel_w), pixel_h_(pixel_h), headless_(headless) {}

Device::~Device() {
  if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
}

void Device::hide_status_bar() { log_debug("status bar: none to hide on this platform"); }

void Device::vibrate() {
  ++vibrations_;
  // Opening is tried once, even when it fails. haptic_ is set only if rumble could be initialised
  // too, so a null pointer sends each later call to the log line.
  if (!headless_ && !haptic_tried_) {
    haptic_tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
      SDL_Haptic* h = SDL_HapticOpen(0);
      if (h && SDL_HapticRumbleInit(h) == 0)
        haptic_ = h;
      else if (h)
        SDL_HapticClose(h);
    }
  }
  if (haptic_ && SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.5f, 150) == 0) return;
  log_info("vibrate");
}

void Device::set_ambient_audio() {
  // Only some platforms let an app choose; elsewhere the hint is harmless.
  SDL_SetHint(SDL_HINT_AUDIO_CATEGORY, "ambient");
  log_debug("audio: ambient mixing");
}

void Device::quit() {
  if (quit_) quit_();
}

}  // namespace lumora::platform
