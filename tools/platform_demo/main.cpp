// A small scene on the engine, for trying the platform layer in a window and for the
// end-to-end test through the headless driver.

#include "demo_scenes.h"
#include "platform/driver/run_app.h"
#include "platform/files/files.h"

int main(int argc, char** argv) {
  lumora::platform::AppSetup setup;
  // "--pulse off" keeps the screen still (an idle window, for measuring its CPU use).
  setup.flags = {"--pulse"};
  setup.configure = [](lumora::platform::EngineOptions& o) {
    o.window_title = "Platform demo";
    // Its own resources beside the executable, unless --resources says otherwise.
    if (o.resources.empty())
      o.resources =
          lumora::platform::Files::default_resources().parent_path() / "platform_demo_resources";
  };
  setup.start = [](lumora::platform::Engine& engine) {
    demo::start(engine);
    return true;
  };
  return lumora::platform::run_app(argc, argv, setup);
}
