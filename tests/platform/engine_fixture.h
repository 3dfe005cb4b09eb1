#pragma once

// A headless engine for tests: virtual clock, the build's resource directory, a fresh
// documents directory, and the bundled fonts under their registered names. Any test
// folder can include it as "platform/engine_fixture.h".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "log/log.h"
#include "platform/driver/script_runner.h"
#include "platform/loop/engine.h"
#include "support/temp_dir.h"

namespace lumora::test {

// The options of a headless run on a 640x1136 pixel device with a 320x568 content area.
inline platform::EngineOptions headless_options(int screen_w = 640, int screen_h = 1136,
                                                int content_w = 320, int content_h = 568) {
  platform::EngineOptions o;
  o.headless = true;
  o.resources = LUMORA_RESOURCE_DIR;
  o.screen_w = screen_w;
  o.screen_h = screen_h;
  o.content_w = content_w;
  o.content_h = content_h;
  o.seed = 1;
  return o;
}

// The bundled fonts from the build's resource directory (also when a test gives the
// engine a resource directory of its own).
inline void register_fonts(platform::Engine& engine) {
  const std::filesystem::path res = LUMORA_RESOURCE_DIR;
  engine.fonts().add("Droid Sans", res / "fonts/lumora-regular.otf");
  engine.fonts().add("Droid Sans Bold", res / "fonts/lumora-bold.otf");
}

// Owns the documents directory and the engine (in that order, so the engine goes first).
class TestEngine {
 public:
  explicit TestEngine(platform::EngineOptions options = headless_options()) {
    if (options.documents.empty()) options.documents = documents_.path();
    engine_ = std::make_unique<platform::Engine>(std::move(options));
    register_fonts(*engine_);
  }
  platform::Engine& operator*() { return *engine_; }
  platform::Engine* operator->() { return engine_.get(); }
  platform::Engine& get() { return *engine_; }
  const TempDir& documents() const { return documents_; }

 private:
  TempDir documents_;
  std::unique_ptr<platform::Engine> engine_;
};

// The gtest fixture: engine() is a fresh headless engine for each test.
class EngineTest : public ::testing::Test {
 protected:
  platform::Engine& engine() { return *engine_; }
  // Runs driver commands; returns the one-line reason of a failure, empty on success.
  std::string run_script(std::string_view script) {
    platform::ScriptRunner runner(engine());
    return runner.run_text(script).error;
  }

  TestEngine engine_;
};

}  // namespace lumora::test
