#include "platform/loop/engine.h"

namespace lumora::platform {

// The native window loop: each turn sleeps until the next event, timer or transfer.
int Engine::run() {
  if (options_.headless) return 0;
  while (!quit_) turn(true);
  return 0;
}

}  // namespace lumora::platform
