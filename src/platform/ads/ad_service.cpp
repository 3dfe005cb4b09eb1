/*
 * Names the ad events for text output and implements the null service, whose start only writes a
 * debug line and whose loads do nothing.
 */
#include "platform/ads/ad_service.h"

#include "log/log.h"

namespace lumora::platform {

std::string_view to_string(AdEvent e) {
  switch (e) {
    case AdEvent::ready: return "ready";
    case AdEvent::banner_loaded: return "banner_loaded";
    case AdEvent::banner_failed: return "banner_failed";
    case AdEvent::interstitial_loaded: return "interstitial_loaded";
    case AdEvent::interstitial_failed: return "interstitial_failed";
    case AdEvent::interstitial_closed: return "interstitial_closed";
  }
  // Serves values outside the enumerators; without a default case, compilers can warn of an
  // unnamed new one.
  return "unknown";
}

void NullAdService::start(const std::string& app_id, bool test_mode) {
  log_debug("ads: no advertising service (start " + app_id + (test_mode ? ", test mode)" : ")"));
}

void NullAdService::load_banner(const std::string&) {}

void NullAdService::load_interstitial(const std::string&) {}

}  // namespace lumora::platform
