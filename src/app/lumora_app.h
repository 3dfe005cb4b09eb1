#pragma once
// The app: the start-up sequence and everything that lives for the whole run (myapp, the
// application-wide values, the store, the feed, the advertising service, ShowAlert).

#include <memory>
#include <optional>
#include <string>

#include "core/myapp.h"
#include "core/utility.h"
#include "feed/feed_client.h"
#include "platform/ads/ad_service.h"
#include "platform/http/http_client.h"
#include "platform/loop/engine.h"
#include "screens/common/screen_context.h"

namespace lumora::app {

class AdsController;

class LumoraApp {
 public:
  // `results_server`: empty takes the build setting. `ads`: the advertising service; none
  // gives the default one, which never reports ready.
  explicit LumoraApp(std::string results_server = {},
                     std::unique_ptr<platform::AdService> ads = nullptr);
  ~LumoraApp();
  LumoraApp(const LumoraApp&) = delete;
  LumoraApp& operator=(const LumoraApp&) = delete;

  // Steps 2 to 17 of start-up with the engine (which has applied the display profile): ends
  // on the launch screen. False when the app cannot start (logged). The engine must outlive
  // the run; the app may outlive the engine.
  bool start(platform::Engine& engine);
  // start's two halves around the first frame (bench_launch times the first alone):
  // everything up to the launch screen, its lists still empty, and then seeding the missing
  // data files and loading every list into myapp.
  bool open_launch_screen(platform::Engine& engine);
  void load_data();

  MyApp& myapp() { return myapp_; }
  const AppValues& values() const { return values_; }
  screens::ScreenContext& context() { return *ctx_; }
  feed::FeedClient& feed() { return *feed_; }
  platform::AdService& ad_service() { return *ad_service_; }

 private:
  void on_back();
  void show_alert(const std::string& title, const std::string& message);

  std::string results_server_;
  platform::Engine* engine_ = nullptr;
  MyApp myapp_;
  AppValues values_;
  std::optional<Utility> utility_;
  std::unique_ptr<platform::HttpClient> http_;
  std::unique_ptr<feed::FeedClient> feed_;
  std::unique_ptr<platform::AdService> ad_service_;
  std::unique_ptr<AdsController> ads_;
  std::unique_ptr<screens::ScreenContext> ctx_;
  platform::NodeRef exit_alert_;
};

}  // namespace lumora::app
