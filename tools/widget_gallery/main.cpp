/*
 * Starts the widget gallery as an app of its own: run_app gets the content size and title through
 * configure, and start's result from start_gallery.
 */
#include "platform/driver/run_app.h"
#include "widget_gallery/gallery.h"

int main(int argc, char** argv) {
  lumora::platform::AppSetup setup;
  setup.configure = [](lumora::platform::EngineOptions& o) {
    o.content_w = lumora::gallery::kContentW;
    o.content_h = lumora::gallery::kContentH;
    o.window_title = "Widget gallery";
  };
  setup.start = [](lumora::platform::Engine& engine) { return lumora::gallery::start_gallery(engine); };
  return lumora::platform::run_app(argc, argv, setup);
}
