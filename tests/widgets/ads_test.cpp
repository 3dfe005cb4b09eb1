/*
 * Exercises the silent and the recording ad service over a page with one button, whose release
 * count shows whether touches still reach the app. Events are collected by name in the order they
 * arrive. The recording service is played by hand: the test calls finish_banner or
 * finish_interstitial where a load would end, and a show before that has no effect.
 */
#include "platform/ads/recording_ad_service.h"
#include "platform/driver/script_runner.h"
#include "platform/widgets/image_button/image_button.h"
#include "widget_fixture.h"

namespace lumora::platform::testing {
namespace {

class AdsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    auto& b = page().add<ImageButton>("button/btn_lucky.png", "", 320, 40);
    b.set_position(160, 300);
    b.on_release = [this] { ++screen_actions_; };
  }
  // A template, so the same helper serves both service types. The callback captures the fixture,
  // which outlives the services local to each test.
  template <class Service>
  void listen(Service& ads) {
    ads.on_event = [this](AdEvent e) { events_.emplace_back(to_string(e)); };
  }
  int screen_actions_ = 0;
  std::vector<std::string> events_;
};

TEST_F(AdsTest, TheDefaultServiceNeverReportsAnything) {
  NullAdService ads;
  listen(ads);
  ads.start("ca-app-pub-0000000000000000~0000000000", false);
  ads.load_banner("ca-app-pub-0000000000000000/0000000000");
  ads.load_interstitial("ca-app-pub-0000000000000000/0000000001");
  // Gives a late report a minute to arrive before the list is checked.
  wait(60000);
  ads.show_banner();
  ads.show_interstitial();
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(ads.is_ready());
  tap(160, 300);
  EXPECT_EQ(screen_actions_, 1) << "nothing covers the app";
}

TEST_F(AdsTest, TheRecordingServiceRecordsCallsAndReportsOnlyWhenTold) {
  RecordingAdService ads(&engine());
  listen(ads);
  ads.start("app~1", false);
  EXPECT_TRUE(events_.empty());
  // Starting reported nothing; this call produces the one event. It is not itself recorded among
  // the calls, as the exact list below shows.
  ads.report_ready();
  ads.load_banner("app/2");
  ads.load_interstitial("app/3");
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"start app~1 test=0", "load_banner app/2", "load_interstitial app/3"}));
  EXPECT_EQ(events_, std::vector<std::string>{"ready"});
  EXPECT_TRUE(ads.called("load_banner app/2"));
}

TEST_F(AdsTest, ALoadedBannerShowsAcrossTheTopAboveEveryScene) {
  RecordingAdService ads(&engine());
  ads.show_banner();
  EXPECT_FALSE(find_listed("ad_banner")) << "nothing to show before a banner has loaded";
  // A failed load must leave the service as if nothing had been loaded.
  ads.finish_banner(false);
  ads.show_banner();
  EXPECT_FALSE(ads.banner_shown());
  ads.finish_banner(true);
  ads.show_banner();
  const DumpObject* banner = find_listed("ad_banner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->layer, "top");
  EXPECT_EQ(banner->rect.y, 0);
  EXPECT_EQ(banner->rect.w, 320);
  // The banner sits in the top layer rather than in the page, so going to a scene must not take it
  // away.
  engine().scenes().gotoScene("page");
  EXPECT_TRUE(find_listed("ad_banner")) << "it outlives the scene";
}

TEST_F(AdsTest, AnInterstitialCoversTheAppUntilTheUserClosesIt) {
  RecordingAdService ads(&engine());
  listen(ads);
  EXPECT_FALSE(ads.is_ready());
  ads.show_interstitial();
  EXPECT_FALSE(ads.interstitial_shown()) << "none loaded";
  ads.finish_interstitial();
  EXPECT_TRUE(ads.is_ready());
  ads.show_interstitial();
  EXPECT_TRUE(ads.interstitial_shown());
  EXPECT_FALSE(ads.is_ready()) << "a shown interstitial is used up";
  // Lands where the page's button is. The same tap counts once the interstitial has closed, so it
  // is the cover that stops it here.
  tap(160, 300);
  EXPECT_EQ(screen_actions_, 0);
  // Closes it through the control on screen, as a user would. An empty error means the script ran.
  EXPECT_EQ(ScriptRunner(engine()).run_text("tap-name ad_close").error, "");
  EXPECT_FALSE(ads.interstitial_shown());
  EXPECT_EQ(events_, (std::vector<std::string>{"interstitial_loaded", "interstitial_closed"}));
  tap(160, 300);
  EXPECT_EQ(screen_actions_, 1);
}

}  // namespace
}  // namespace lumora::platform::testing
