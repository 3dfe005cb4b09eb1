// bench_launch's app side: the app's start-up up to the launch screen and its first frame,
// headless (or in a window with --window), then one byte on the file descriptor given, and
// out at once (teardown is not part of the measure). Linked as the app is, so it loads the
// same libraries.
//
//   launch_app_first_frame [--window] DOCUMENTS FD

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "app/config.h"
#include "app/lumora_app.h"
#include "platform/loop/engine.h"

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  if (window) --argc, ++argv;
  if (argc != 3) return 2;
  // As bench_support.h's headless_app_options (not included: it brings Google Benchmark).
  lumora::platform::EngineOptions options;
  options.headless = !window;
  options.resources = LUMORA_RESOURCE_DIR;
  options.documents = argv[1];
  options.results_server = "http://127.0.0.1:9";
  options.seed = 1;
  lumora::app::apply_display_profile(options);
  lumora::platform::Engine engine(options);
  lumora::app::LumoraApp app(options.results_server);
  // What LumoraApp::start does before its first frame (the data files are loaded after it);
  // headless, the frame is drawn here as show_first_frame draws it in a window.
  if (!app.open_launch_screen(engine)) return 1;
  if (window)
    engine.show_first_frame();
  else
    engine.render();
  const char done = 'f';
  if (write(std::atoi(argv[2]), &done, 1) != 1) std::_Exit(3);
  std::_Exit(0);
}
