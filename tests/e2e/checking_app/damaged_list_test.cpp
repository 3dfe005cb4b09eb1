// A damaged 大樂透 list file in the documents directory: start-up puts the seed copy in its
// place, so the check results overlay, which reads the file itself, shows the same draws as
// the home screen; where it cannot be replaced, the overlay reads the seed copy as start-up did.

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/checking_app/checking_run.h"

namespace lumora::e2e {
namespace {

bool has_text(const json& dump, const std::string& layer, const std::string& text) {
  for (const json& o : dump["objects"]) {
    if (o.value("layer", "") == layer && o.value("text", "") == text) return true;
  }
  return false;
}

TEST(DamagedListE2E, CheckOverlayShowsTheSeedDrawsLikeHome) {
  const fs::path seed = fs::path(LUMORA_RESOURCE_DIR) / "big_lotto_list.json";
  const json list = json::parse(read_file(seed));
  ASSERT_FALSE(list.empty());
  const std::string newest = list[0]["draw_no"].get<std::string>();
  using Damage = void (*)(const fs::path&);
  const std::pair<const char*, Damage> damages[] = {
      {"cut short", [](const fs::path& p) { std::ofstream(p) << R"([{"draw_no":"1","no1":"07")"; }},
      {"garbage", [](const fs::path& p) { std::ofstream(p) << "\x1f\x8b not json"; }},
      {"directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }},
      {"garbage in a read-only directory",
       [](const fs::path& p) { std::ofstream(p) << "garbage"; }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    AppRun app;
    damage(app.documents() / "big_lotto_list.json");
    const bool read_only = std::string_view(what).find("read-only") != std::string_view::npos;
    // Nothing can replace the file there: every reader of it falls back to the seed copy alike.
    if (read_only) app.read_only_documents();
    ASSERT_EQ(app.run({"wait 3100", "dump home.json", "tap-text 核對", "tap-name game_2",
                       "tap-image images/num1to49/1.png", "tap-image images/num1to49/2.png",
                       "tap-image images/num1to49/3.png", "tap-image images/num1to49/4.png",
                       "tap-image images/num1to49/5.png", "tap-image images/num1to49/6.png",
                       "tap-image button/btn_check.png", "wait 300", "dump overlay.json"}),
              0)
        << app.log();
    if (!read_only) {
      EXPECT_EQ(read_file(app.documents() / "big_lotto_list.json"), read_file(seed));
    }
    EXPECT_NE(app.log().find("big_lotto_list.json"), std::string::npos) << app.log();
    EXPECT_TRUE(has_text(app.dump("home.json"), "scr_home_scroll", "期 別:" + newest));
    const json overlay = app.dump("overlay.json");
    EXPECT_EQ(overlay["overlay"], "check_biglotto_draw");
    EXPECT_TRUE(has_text(overlay, "check_biglotto_draw", newest)) << app.log();
  }
}

}  // namespace
}  // namespace lumora::e2e
