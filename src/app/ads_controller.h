#pragma once
// The advertising service as the app drives it: started with the application identifier and
// test mode off; once it is ready it is asked for a banner and an interstitial, and a banner
// that has loaded is shown at the top. Every other event is ignored: a banner that fails is
// not asked for again. Screens reach the interstitial through the screens::Ads calls.

#include <string>

#include "core/myapp.h"
#include "platform/ads/ad_service.h"
#include "screens/common/screen_context.h"

namespace lumora::app {

class AdsController : public screens::Ads {
 public:
  // Both must outlive the controller.
  AdsController(const MyApp& myapp, platform::AdService& service);
  ~AdsController() override;
  AdsController(const AdsController&) = delete;
  AdsController& operator=(const AdsController&) = delete;

  // Starts the advertising service with myapp.appID (start-up's last step before the launch
  // screen) and listens to its events from then on.
  void start();

  bool interstitial_ready() override { return service_.is_ready(); }
  void load_interstitial(const std::string& unit) override { service_.load_interstitial(unit); }
  void show_interstitial() override { service_.show_interstitial(); }

 private:
  void on_event(platform::AdEvent e);

  const MyApp& myapp_;
  platform::AdService& service_;
};

}  // namespace lumora::app
