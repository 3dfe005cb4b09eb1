#pragma once
// The advertising service as the app drives it: started with the application identifier and
// test mode off; when it is ready it is asked for a banner and an interstitial, and a banner
// that has loaded is shown at the top. Every other event is ignored. Screens reach the
// interstitial through the screens::Ads calls.

#include <string>
#include <vector>

#include "core/myapp.h"
#include "screens/common/screen_context.h"

namespace lumora::app {

class AdsController : public screens::Ads {
 public:
  explicit AdsController(const MyApp& myapp) : myapp_(myapp) {}

  // Step 14 of start-up.
  void start();
  // The service's events.
  void on_ready();
  void on_banner_loaded();

  bool interstitial_ready() override;
  void load_interstitial(const std::string& unit) override;
  void show_interstitial() override;

  // What was asked of the service, for tests.
  const std::vector<std::string>& calls() const { return calls_; }
  // A test double's readiness: the default service is never ready.
  void set_interstitial_ready(bool ready) { ready_ = ready; }

 private:
  const MyApp& myapp_;
  std::vector<std::string> calls_;
  bool ready_ = false;
};

}  // namespace lumora::app
