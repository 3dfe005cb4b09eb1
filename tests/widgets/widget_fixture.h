#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver/dump.h"
#include "platform/engine_fixture.h"
#include "platform/loop/engine.h"

namespace lumora::platform::testing {

// The platform's headless test engine (640 × 1136 pixels showing a 320 × 568 content
// area, two pixels per unit, with the app's fonts) and an empty scene named "page" to
// build on. Touches
// are given in content units, like a finger on the screen.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<test::TestEngine>();
    engine().scenes().register_scene<Scene>("page");
    engine().scenes().gotoScene("page");
  }
  void TearDown() override { engine_.reset(); }

  Engine& engine() { return engine_->get(); }
  Group& page() { return engine().scenes().current_scene()->root(); }

  void press(float x, float y) { engine().press({x, y}); }
  void move(float x, float y) { engine().move({x, y}); }
  void release(float x, float y) { engine().release({x, y}); }
  void tap(float x, float y) {
    press(x, y);
    release(x, y);
  }
  void wait(int ms) { engine().advance(ms); }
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
  std::vector<DumpObject> listed() { return collect_objects(engine()); }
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
  std::unique_ptr<test::TestEngine> engine_;
  std::vector<DumpObject> listed_cache_;
};

}  // namespace lumora::platform::testing
