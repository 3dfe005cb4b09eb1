#include "app/ads_controller.h"

namespace lumora::app {

void AdsController::start() { calls_.push_back("start " + myapp_.appID + " test=off"); }

void AdsController::on_ready() {
  calls_.push_back("load_banner " + myapp_.bannerUnitID);
  calls_.push_back("load_interstitial " + myapp_.interstitialUnitID);
}

void AdsController::on_banner_loaded() { calls_.push_back("show_banner top"); }

bool AdsController::interstitial_ready() { return ready_; }

void AdsController::load_interstitial(const std::string& unit) {
  calls_.push_back("load_interstitial " + unit);
}

void AdsController::show_interstitial() {
  calls_.push_back("show_interstitial");
  ready_ = false;
}

}  // namespace lumora::app
