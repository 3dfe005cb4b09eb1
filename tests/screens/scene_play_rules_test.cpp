/*
 * Checks two small rules of the play scene: whether a drawn number shows, loads or skips an
 * interstitial, and which captions and position the tab bar has. Whether an advert is ready
 * matters only when the draw is 1.
 */
#include "screens/scene_play/scene_play_rules.h"

#include <gtest/gtest.h>

#include "core/translations.h"
#include "screens/common/layout.h"

namespace lumora::screens {
namespace {

TEST(InterstitialRule, OnlyADrawOfOneActs) {
  using A = InterstitialAction;
  struct Case {
    int draw;
    bool ready;
    A action;
  };
  const Case cases[] = {{1, true, A::show}, {1, false, A::load}, {2, true, A::none},
                        {2, false, A::none}, {3, true, A::none}, {3, false, A::none}};
  for (const Case& c : cases) {
    EXPECT_EQ(interstitial_action(c.draw, c.ready), c.action) << c.draw << " " << c.ready;
  }
}

TEST(TabBar, CaptionsInTheRunsLanguageAndTheBarOnTheBottomEdge) {
  const char* shown[] = {"最新派彩", "過往派彩", "核對", "結果分析", "心水組合", "熱門號碼"};
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    EXPECT_EQ(lookup_text(kTabs[i].caption_id, "zh-Hant"), shown[i]);
  }
  // 320x480 content letterboxed into a taller screen: the bar sits on the screen's bottom edge.
  EXPECT_EQ(layout::tab_bar_top(480, 44), 474);
  // Both results are the height plus the second argument less 50: 480 + 44 - 50 = 474 and 568 + 0
  // - 50 = 518.
  EXPECT_EQ(layout::tab_bar_top(568, 0), 518);
}

}  // namespace
}  // namespace lumora::screens
