#pragma once
// The whole app in the test process: a headless engine with a virtual clock, the app started
// on it and the driver's commands.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/lumora_app.h"
#include "platform/ads/recording_ad_service.h"
#include "platform/driver/dump.h"
#include "platform/driver/script_runner.h"
#include "platform/loop/engine.h"
#include "support/feed_server_process.h"

namespace lumora::test {

// The file's text, "" when missing.
inline std::string read_file(const std::filesystem::path& p) { return read_text(p).value_or(""); }

// A draw list of one record per draw number, newest first, with `count` numbers each.
std::string draw_list_json(const std::vector<std::string>& draw_nos, int draw_type, int count);

class AppHarness {
 public:
  // Starts the app (up to the launch screen) against `server` with the documents in `docs`.
  AppHarness(const std::filesystem::path& docs, const std::string& server, uint64_t seed = 7,
             const std::string& model = "Desktop", int screen_w = 640, int screen_h = 1136);
  ~AppHarness();

  platform::Engine& engine() { return *engine_; }
  app::LumoraApp& app() { return *app_; }
  platform::RecordingAdService& ads() { return *ads_; }
  MyApp& myapp() { return app_->myapp(); }

  // A driver command ("tap-name prize_2"); fails the test with the driver's reason.
  void run(std::string_view command);
  void wait(int ms) { engine_->advance(ms); }
  // Lets every answer in flight arrive.
  void idle();

  std::string scene() const;
  std::string overlay() const;
  std::vector<platform::DumpObject> objects();
  // Texts shown by the scene or overlay `layer`, in paint order.
  std::vector<std::string> texts(std::string_view layer);
  bool shows_text(std::string_view layer, std::string_view text);
  bool shows_name(std::string_view name);

 private:
  std::unique_ptr<app::LumoraApp> app_;  // outlives the engine, as in main()
  std::unique_ptr<platform::Engine> engine_;
  platform::RecordingAdService* ads_ = nullptr;
  std::unique_ptr<platform::ScriptRunner> runner_;
};

}  // namespace lumora::test
