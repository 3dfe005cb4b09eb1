#include "app/lumora_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/ads_controller.h"
#include "app/build_settings.h"
#include "app/exit_prompt.h"
#include "app/pictures_first.h"
#include "app/scene_registry.h"
#include "core/startup_data.h"
#include "feed/results_server_setting.h"
#include "feed/transfer_settings.h"
#include "log/log.h"
#include "platform/dialogs/alert_box.h"
#include "platform/dialogs/system_alert.h"
#include "platform/files/document_sync.h"
#include "screens/common/scene_names.h"

namespace lumora::app {

LumoraApp::LumoraApp(std::string results_server, std::unique_ptr<platform::AdService> ads)
    : results_server_(results_server.empty() ? std::string(feed::kDefaultResultsServer)
                                             : std::move(results_server)),
      ad_service_(ads ? std::move(ads) : std::make_unique<platform::NullAdService>()) {}

LumoraApp::~LumoraApp() = default;

bool LumoraApp::start(platform::Engine& engine) {
  if (!open_launch_screen(engine)) return false;
  // The launch screen shows only its loading text, the busy indicator and the tab bar: it
  // is on screen while the data files are decoded. Nothing runs in between, so every list
  // is loaded before any event, timer or answer is handled (the launch screen's requests
  // start at the loop's first turn).
  engine.show_first_frame();
  load_data();
  // While the launch screen waits, the loop decodes ahead what the next screens draw first.
  engine.preload_first(pictures_first(*myapp_.hotcoldnumber, values_.lang));
  return true;
}

bool LumoraApp::open_launch_screen(platform::Engine& engine) {
  engine_ = &engine;
  // The engine was made with the display profile's content size (apply_display_profile), so
  // start-up begins with what the device shows.
  engine.device().hide_status_bar();

  // The store, the feed over the engine's HTTP loop and the advertising service come before
  // the screens, which are all made with them.
  const platform::Files& files = engine.files();
  std::error_code ec;
  std::filesystem::create_directories(files.documents(), ec);
  if (ec) {
    log_warning("documents directory cannot be made: " + files.documents().string() + ": " +
                ec.message());
  }
  utility_.emplace(files.resources(), files.documents());
  // A write is kept for good when the platform has stored it (in the browser, in IndexedDB).
  utility_->set_store_step(&platform::sync_documents);
  platform::HttpOptions http_options;
  http_options.deadline_ms = feed::kTransferDeadlineMs;
  http_ = std::make_unique<platform::HttpClient>(http_options);
  engine.add_io_source(*http_);
  feed_ = std::make_unique<feed::FeedClient>(myapp_, *utility_, *http_, results_server_);
  ads_ = std::make_unique<AdsController>(myapp_, *ad_service_);
  if (!engine.fonts().add(myapp_.font, files.resources() / "fonts/lumora-regular.otf") ||
      !engine.fonts().add(myapp_.fontBold, files.resources() / "fonts/lumora-bold.otf")) {
    log_warning("the bundled fonts are missing from " + files.resources().string());
  }

  // Content size, the whole screen in content units, tablet, GUIScale and header height from
  // the engine's letterbox, not worked out again: its figures are the ones everything is
  // drawn with.
  const platform::Metrics& m = engine.metrics();
  apply_letterbox(myapp_, values_, ContentSize{m.content_w, m.content_h},
                  Letterbox{m.scale, m.ox, m.oy, m.W, m.H});
  // The draw lists stay empty (as a fresh MyApp holds them) until the data files are loaded
  // (load_data), after the launch screen's first frame.

  // The font names the screens ask for (registered above) and this build's advertising
  // identifiers.
  myapp_.font = "Droid Sans";
  myapp_.fontBold = "Droid Sans Bold";
  myapp_.appID = build::kAdAppId;
  myapp_.bannerUnitID = build::kAdBannerUnit;
  myapp_.interstitialUnitID = build::kAdInterstitialUnit;

  // Sound mixes with other apps; the back key asks before ending the app.
  engine.device().set_ambient_audio();
  engine.on_back([this] { on_back(); });
  engine.set_background(platform::colors::white);
  values_.lang = "zh-Hant";

  ctx_ = std::make_unique<screens::ScreenContext>(screens::ScreenContext{
      engine, myapp_, values_, *utility_, *feed_, *ads_,
      [this](const std::string& title, const std::string& message) { show_alert(title, message); },
      engine.random()});
  register_scenes(engine.scenes(), *ctx_);

  // Banners and the interstitial load once the service reports ready (AdsController).
  ads_->start();

  engine.scenes().gotoScene(std::string(screens::names::scene_play));
  return true;
}

void LumoraApp::load_data() {
  // Missing data files are copied from their seed copies, then every list is read. Its time is
  // logged: the browser build's benchmark holds it to the native one.
  const auto start = std::chrono::steady_clock::now();
  seed_and_load(*utility_, myapp_);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.2f", took.count());
  log_info(std::string("start-up data read and decoded in ") + ms + " ms");
}

void LumoraApp::on_back() {
  // One confirmation at a time: a second back press while it is open changes nothing.
  if (exit_alert_) return;
  const ExitPrompt prompt = exit_prompt(values_.lang);
  platform::Engine& engine = *engine_;
  platform::SystemAlert& alert = platform::show_system_alert(
      engine, prompt.title, prompt.message,
      {std::string(prompt.buttons[0]), std::string(prompt.buttons[1])}, [&engine](int button) {
        if (button == 0) engine.device().quit();  // "OK" ends the app at once
      });
  exit_alert_ = alert.ref();
}

void LumoraApp::show_alert(const std::string& title, const std::string& message) {
  platform::AlertBoxContent content;
  content.title = title;
  content.message = message;
  content.button_caption = "Okay";
  content.title_icon = 14;
  content.button_icon = 15;
  content.gui_scale = values_.GUIScale;
  content.theme = "WIN_ALERT1";
  platform::ShowAlert(*engine_, content);
}

}  // namespace lumora::app
