/*
 * Puts one tab bar into the engine's top layer and turns its presses into scene changes. The bar's
 * tabs are copied from kTabs in order, so the index a press reports is also the index press_tab
 * looks up there. A press on a valid tab may first show or load an interstitial, then changes the
 * scene.
 */
#include "screens/scene_play/tab_shell.h"

#include <string>
#include <vector>

#include "platform/device/random.h"
#include "platform/loop/engine.h"
#include "platform/widgets/tab_bar/tab_bar.h"
#include "screens/common/layout.h"
#include "screens/scene_play/scene_play_rules.h"

namespace lumora::screens {

void build_tab_bar(ScreenContext& ctx) {
  platform::Group& top = ctx.engine.top_layer();
  if (top.find("tab_bar") != nullptr) return;
  std::vector<platform::Tab> tabs;
  for (const TabEntry& tab : kTabs) {
    tabs.push_back({std::string(ctx.text(tab.caption_id)),
                    std::string(tab.icon),
                    std::string(tab.selected_icon),
                    {}});
  }
  platform::TabBarStyle style;
  style.font = ctx.myapp.fontBold;  // captions are bold, like every caption of the app
  style.icon_size = theme::kTabIconSize;
  style.bar = theme::kTabBar;
  style.pixel_scale = ctx.engine.metrics().scale;
  style.caption = theme::kTabCaption;
  style.tint = theme::kTabSelected;
  auto& bar = top.add<platform::TabBar>(static_cast<float>(ctx.content_w()), theme::kTabBarHeight,
                                        std::move(tabs), style);
  bar.name = "tab_bar";
  bar.set_position(0, layout::tab_bar_top(ctx));
  bar.extend_sides(static_cast<float>(ctx.ox()));  // one bar from edge to edge
  // The bar outlives the scene that built it, so the callback holds only ctx, which must live as
  // long as the bar.
  bar.on_press = [&ctx](int index) { press_tab(ctx, index); };
}

void press_tab(ScreenContext& ctx, int index) {
  if (index < 0 || index >= static_cast<int>(kTabs.size())) return;
  const int draw = ctx.random.uniform_int(1, kInterstitialDrawMax);
  // Only a draw of 1 acts: about one press in three shows a ready interstitial or, with none
  // ready, asks for one to be loaded.
  switch (interstitial_action(draw, ctx.ads.interstitial_ready())) {
    case InterstitialAction::show:
      ctx.ads.show_interstitial();
      break;
    case InterstitialAction::load:
      ctx.ads.load_interstitial(ctx.myapp.interstitialUnitID);
      break;
    case InterstitialAction::none:
      break;
  }
  // Never waits for the advert: the screen changes at once, under it if one is shown.
  ctx.engine.scenes().gotoScene(std::string(kTabs[static_cast<std::size_t>(index)].scene));
}

}  // namespace lumora::screens
