#include "app/ads_controller.h"

namespace lumora::app {

AdsController::AdsController(const MyApp& myapp, platform::AdService& service)
    : myapp_(myapp), service_(service) {}

AdsController::~AdsController() { service_.on_event = nullptr; }

void AdsController::start() {
  service_.on_event = [this](platform::AdEvent e) { on_event(e); };
  service_.start(myapp_.appID, /*test_mode=*/false);
}

void AdsController::on_event(platform::AdEvent e) {
  switch (e) {
    case platform::AdEvent::ready:
      service_.load_banner(myapp_.bannerUnitID);
      service_.load_interstitial(myapp_.interstitialUnitID);
      break;
    case platform::AdEvent::banner_loaded:
      service_.show_banner();
      break;
    default:
      break;  // failures are not retried; interstitials are shown only by the tab rule
  }
}

}  // namespace lumora::app
