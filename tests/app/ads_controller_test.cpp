/*
 * Drives one AdsController against a recording service and checks the ordered call log: start
 * comes first, the loads wait for readiness, and a banner is shown once its load succeeds.
 */
#include "app/ads_controller.h"

#include <gtest/gtest.h>

#include "platform/ads/recording_ad_service.h"

namespace lumora::app {
namespace {

TEST(AdsController, AsksForAdvertsOnlyOnceReadyShowsALoadedBannerAndIgnoresTheRest) {
  MyApp app;
  app.appID = "ca-app-pub-1~2";
  app.bannerUnitID = "ca-app-pub-1/3";
  app.interstitialUnitID = "ca-app-pub-1/4";
  platform::RecordingAdService service;
  AdsController ads(app, service);
  ads.start();
  EXPECT_EQ(service.calls, std::vector<std::string>{"start ca-app-pub-1~2 test=0"});

  service.report_ready();
  const std::vector<std::string> after_ready = {"start ca-app-pub-1~2 test=0",
                                                "load_banner ca-app-pub-1/3",
                                                "load_interstitial ca-app-pub-1/4"};
  EXPECT_EQ(service.calls, after_ready);

  // A failed banner is not asked for again; a loaded interstitial waits for the tab rule.
  service.finish_banner(false);
  // Both results are reported before the log is compared, so an unchanged list proves that neither
  // led to a call.
  service.finish_interstitial(true);
  EXPECT_EQ(service.calls, after_ready);
  EXPECT_TRUE(ads.interstitial_ready());

  // A success after the earlier failure still counts.
  service.finish_banner(true);
  EXPECT_EQ(service.calls.back(), "show_banner");
}

}  // namespace
}  // namespace lumora::app
