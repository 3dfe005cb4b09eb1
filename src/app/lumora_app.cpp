#include "app/lumora_app.h"

#include <filesystem>
#include <system_error>

#include "app/ads_controller.h"
#include "app/build_settings.h"
#include "app/exit_prompt.h"
#include "app/scene_registry.h"
#include "feed/results_server_setting.h"
#include "feed/transfer_settings.h"
#include "core/log.h"
#include "core/startup_data.h"
#include "platform/dialogs/alert_box.h"
#include "platform/dialogs/system_alert.h"
#include "screens/common/scene_names.h"

namespace lumora::app {

LumoraApp::LumoraApp(std::string results_server, std::unique_ptr<platform::AdService> ads)
    : results_server_(results_server.empty() ? std::string(feed::kDefaultResultsServer)
                                             : std::move(results_server)),
      ad_service_(ads ? std::move(ads) : std::make_unique<platform::NullAdService>()) {}

LumoraApp::~LumoraApp() = default;

bool LumoraApp::start(platform::Engine& engine) {
  engine_ = &engine;
  // 1: the engine has applied the display profile (apply_display_profile).
  // 2
  engine.device().hide_status_bar();

  // 3: the store, the feed over the engine's HTTP loop, the advertising service.
  const platform::Files& files = engine.files();
  std::error_code ec;
  std::filesystem::create_directories(files.documents(), ec);
  if (ec) {
    log_line("documents directory cannot be made: " + files.documents().string() + ": " +
             ec.message());
  }
  utility_.emplace(files.resources(), files.documents());
  platform::HttpOptions http_options;
  http_options.deadline_ms = feed::kTransferDeadlineMs;
  http_ = std::make_unique<platform::HttpClient>(http_options);
  engine.add_io_source(*http_);
  feed_ = std::make_unique<feed::FeedClient>(myapp_, *utility_, *http_, results_server_);
  ads_ = std::make_unique<AdsController>(myapp_, *ad_service_);
  if (!engine.fonts().add(myapp_.font, files.resources() / "fonts/lumora-regular.otf") ||
      !engine.fonts().add(myapp_.fontBold, files.resources() / "fonts/lumora-bold.otf")) {
    log_line("the bundled fonts are missing from " + files.resources().string());
  }

  // 4, 6, 7, 9: content size, the actual screen in content units, tablet, GUIScale, header.
  // The engine has letterboxed the display profile's content size into its window already:
  // its figures are the ones everything is drawn with.
  const platform::Metrics& m = engine.metrics();
  apply_letterbox(myapp_, values_, ContentSize{m.content_w, m.content_h},
                  Letterbox{m.scale, m.ox, m.oy, m.W, m.H});
  // 5: lists empty until step 16 (a fresh MyApp holds empty lists).

  // 8
  myapp_.font = "Droid Sans";
  myapp_.fontBold = "Droid Sans Bold";
  myapp_.appID = build::kAdAppId;
  myapp_.bannerUnitID = build::kAdBannerUnit;
  myapp_.interstitialUnitID = build::kAdInterstitialUnit;

  // 10, 11, 12, 13
  engine.device().set_ambient_audio();
  engine.on_back([this] { on_back(); });
  engine.set_background(platform::colors::white);
  values_.lang = "zh-Hant";

  ctx_ = std::make_unique<screens::ScreenContext>(screens::ScreenContext{
      engine, myapp_, values_, *utility_, *feed_, *ads_,
      [this](const std::string& title, const std::string& message) { show_alert(title, message); },
      engine.random()});
  register_scenes(engine.scenes(), *ctx_);

  // 14
  ads_->start();

  // 15, 16
  seed_and_load(*utility_, myapp_);

  // 17
  engine.scenes().gotoScene(std::string(screens::names::scene_play));
  return true;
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
