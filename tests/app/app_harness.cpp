/*
 * Runs the whole app on a headless engine for the tests. The constructor fills in the options,
 * builds the engine from them, starts the app with a recording advert service and attaches the
 * script runner. Commands go through that runner, while the text and name queries take a fresh
 * dump of the engine's objects on each call.
 */
#include "app_harness.h"

#include <gtest/gtest.h>

#include "app/config.h"
#include "platform/engine_fixture.h"

namespace lumora::test {

// Number k is 10 + k, so no1 is "11". Dates run from 115/03/01 to 115/03/09 and start again with
// the tenth record. Draw numbers go in unescaped.
std::string draw_list_json(const std::vector<std::string>& draw_nos, int draw_type, int count) {
  std::string out = "[";
  for (std::size_t i = 0; i < draw_nos.size(); ++i) {
    if (i) out += ",";
    out += R"({"draw_no":")" + draw_nos[i] + R"(","draw_type":")" + std::to_string(draw_type) +
           R"(","draw_date_cn":"115/03/0)" + std::to_string(i % 9 + 1) + R"(")";
    for (int k = 1; k <= count; ++k) {
      out += ",\"no" + std::to_string(k) + "\":\"" + std::to_string(10 + k) + "\"";
    }
    out += "}";
  }
  return out + "]";
}

AppHarness::AppHarness(const std::filesystem::path& docs, const std::string& server,
                       uint64_t seed, const std::string& model, int screen_w, int screen_h) {
  platform::EngineOptions options = headless_options(screen_w, screen_h);
  options.documents = docs;
  options.results_server = server;
  options.seed = seed;
  options.device_model = model;
  // Needs the model and screen size set above, and must come before the engine is built.
  app::apply_display_profile(options);
  engine_ = std::make_unique<platform::Engine>(options);
  auto ads = std::make_unique<platform::RecordingAdService>(engine_.get());
  // The app takes ownership below; this pointer stays for the tests.
  ads_ = ads.get();
  app_ = std::make_unique<app::LumoraApp>(server, std::move(ads));
  EXPECT_TRUE(app_->start(*engine_));
  runner_ = std::make_unique<platform::ScriptRunner>(*engine_);
}

AppHarness::~AppHarness() {
  // The runner works on the engine, so it goes first.
  runner_.reset();
  engine_.reset();
}

void AppHarness::run(std::string_view command) {
  // An empty reason means the command succeeded.
  const std::string why = runner_->run_command(command);
  EXPECT_EQ(why, "") << command;
}

void AppHarness::idle() { EXPECT_TRUE(engine_->pump_io(10000)) << "answers still in flight"; }

std::string AppHarness::scene() const { return engine_->scenes().current_scene_name(); }
std::string AppHarness::overlay() const { return engine_->scenes().overlay_name(); }

std::vector<platform::DumpObject> AppHarness::objects() {
  return platform::collect_objects(*engine_);
}

std::vector<std::string> AppHarness::texts(std::string_view layer) {
  std::vector<std::string> out;
  for (const auto& o : objects()) {
    if (o.layer == layer && o.kind == "text" && !o.text.empty()) out.push_back(o.text);
  }
  return out;
}

bool AppHarness::shows_text(std::string_view layer, std::string_view text) {
  for (const std::string& t : texts(layer)) {
    if (t == text) return true;
  }
  return false;
}

bool AppHarness::shows_name(std::string_view name) {
  for (const auto& o : objects()) {
    if (o.name == name) return true;
  }
  return false;
}

}  // namespace lumora::test
