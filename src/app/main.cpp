// Lumora: start-up through the platform's driver (a window, or headless with a script).

#include <csignal>
#include <memory>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/config.h"
#include "app/lumora_app.h"
#include "feed/results_server_setting.h"
#include "platform/driver/run_app.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Large blocks (draw lists, answer bodies, their copies while a list is replaced) are mapped
  // and given back when freed. By default glibc raises this threshold to the size of every
  // large block freed, after which such blocks come from the heap, which keeps the run's
  // high-water mark for good.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // A write past the file size limit (ulimit -f) then fails with EFBIG like a full disk, and
  // is reported as one ("心水組合未能保存！"), instead of the signal ending the app mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  // Outlives the engine: the screens it registers hold its context until the engine ends.
  std::unique_ptr<lumora::app::LumoraApp> app;
  lumora::platform::AppSetup setup;
  setup.configure = [](lumora::platform::EngineOptions& options) {
    lumora::app::apply_display_profile(options);
  };
  setup.help_notes = std::string("The results server defaults to ") +
                     lumora::feed::kDefaultResultsServer +
                     " (the build setting LUMORA_RESULTS_SERVER).\n";
  setup.start = [&app](lumora::platform::Engine& engine) {
    app = std::make_unique<lumora::app::LumoraApp>(engine.options().results_server);
    return app->start(engine);
  };
  return lumora::platform::run_app(argc, argv, setup);
}
