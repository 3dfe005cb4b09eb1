#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver/dump.h"
#include "platform/loop/engine.h"

namespace lumora::platform::testing {

// A headless engine at 640 × 1136 pixels showing a 320 × 568 content area (two pixels
// per unit), with the app's fonts and an empty scene named "page" to build on. Touches
// are given in content units, like a finger on the screen.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineOptions o;
    o.headless = true;
    o.resources = LUMORA_RESOURCE_DIR;
    o.documents = std::filesystem::temp_directory_path() / "lumora_widget_tests";
    o.screen_w = 640;
    o.screen_h = 1136;
    o.content_w = 320;
    o.content_h = 568;
    o.seed = 1;
    engine_ = std::make_unique<Engine>(o);
    engine_->fonts().add("Droid Sans", o.resources / "fonts/lumora-regular.otf");
    engine_->fonts().add("Droid Sans Bold", o.resources / "fonts/lumora-bold.otf");
    engine_->scenes().register_scene<Scene>("page");
    engine_->scenes().gotoScene("page");
  }
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  Group& page() { return engine_->scenes().current_scene()->root(); }

  void press(float x, float y) { engine_->press({x, y}); }
  void move(float x, float y) { engine_->move({x, y}); }
  void release(float x, float y) { engine_->release({x, y}); }
  void tap(float x, float y) {
    press(x, y);
    release(x, y);
  }
  void wait(int ms) { engine_->advance(ms); }
  // A finger moving from one point to another over `ms`, one step a frame, then lifted.
  void drag(float x1, float y1, float x2, float y2, int ms, bool lift = true) {
    press(x1, y1);
    int steps = std::max(1, ms / 16);
    for (int i = 1; i <= steps; ++i) {
      wait(ms / steps);
      float t = static_cast<float>(i) / static_cast<float>(steps);
      move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    if (lift) release(x2, y2);
  }

  // What the driver would list.
  std::vector<DumpObject> listed() { return collect_objects(*engine_); }
  std::vector<std::string> listed_texts() {
    std::vector<std::string> out;
    for (const DumpObject& o : listed())
      if (!o.text.empty()) out.push_back(o.text);
    return out;
  }
  const DumpObject* find_listed(const std::string& name) {
    listed_cache_ = listed();
    for (const DumpObject& o : listed_cache_)
      if (o.name == name || o.text == name) return &o;
    return nullptr;
  }

 private:
  std::unique_ptr<Engine> engine_;
  std::vector<DumpObject> listed_cache_;
};

}  // namespace lumora::platform::testing
